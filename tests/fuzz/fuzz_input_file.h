// tests/fuzz/fuzz_input_file.h
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "fuzz_support.h"

namespace velloran::fuzz {

// The one file that a target hands its input to the reader in, in a folder of its own that goes
// when the process ends. In memory where there is one: writing every input to a disk is slow.
class TFuzzInputFile {
public:
  // AStem names the folder ("velloran-fuzz-AStem-..."), AFileName the file in it.
  static void Make(const std::string &AStem, const std::string &AFileName) {
    std::string folder = "/dev/shm/velloran-fuzz-" + AStem + "-XXXXXX";
    std::string diskFolder = "/tmp/velloran-fuzz-" + AStem + "-XXXXXX";
    char *made = ::mkdtemp(folder.data());
    if (made == nullptr) made = ::mkdtemp(diskFolder.data());
    FUZZ_CHECK(made != nullptr, "no temporary folder");
    Folder() = made;
    Name() = Folder() + "/" + AFileName;
    std::atexit([] {
      ::unlink(Name().c_str());
      ::rmdir(Folder().c_str());
    });
  }

  static const std::string &Path() { return Name(); }

  static void Write(const uint8_t *AData, size_t ASize) {
    const int handle = ::open(Name().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FUZZ_CHECK(handle >= 0, Name());
    for (size_t done = 0; done < ASize;) {
      const ssize_t written = ::write(handle, AData + done, ASize - done);
      FUZZ_CHECK(written > 0, "writing " + Name());
      done += static_cast<size_t>(written);
    }
    ::close(handle);
  }

private:
  static std::string &Folder() {
    static std::string folder;
    return folder;
  }
  static std::string &Name() {
    static std::string name;
    return name;
  }
};

} // namespace velloran::fuzz
