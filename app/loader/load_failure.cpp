/*
 * Turns a failed load into one line of text for the user. An error that carries a position gets
 * its line and pair count added, and for invalid input the text that failed, shortened and escaped
 * by PrintableExcerpt.
 */
#include "app/loader/load_failure.h"

#include <cstdio>

#include "platform/text_file.h"

namespace velloran {

namespace {

constexpr std::size_t kExcerptBytes = 40;

bool IsUtf8Continuation(char AByte) { return (static_cast<unsigned char>(AByte) & 0xC0) == 0x80; }

std::string PairsText(int64_t ACount) {
  return std::to_string(ACount) + (ACount == 1 ? " pair" : " pairs") + " read before it";
}

} // namespace

std::string PrintableExcerpt(const std::string &AText) {
  std::size_t length = AText.size();
  const bool cut = length > kExcerptBytes;
  if (cut) {
    // A two-byte character at bytes 39 and 40 makes AText[40] a continuation byte, so length drops
    // to 39 and the character goes whole.
    length = kExcerptBytes;
    // Not inside a character of several bytes.
    while (length > 0 && IsUtf8Continuation(AText[length])) --length;
  }
  std::string printable;
  for (std::size_t i = 0; i < length; ++i) {
    // Unsigned, or where char is signed the bytes of UTF-8 characters would be negative and
    // escaped as control bytes.
    const auto byte = static_cast<unsigned char>(AText[i]);
    if (byte == '\t') {
      printable += "\\t";
    } else if (byte == '\\') {
      // Doubled, so that a backslash and a "t" in the file differ from a tab.
      printable += "\\\\";
    } else if (byte < 32 || byte == 127) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      printable += escape;
    } else {
      printable += static_cast<char>(byte);
    }
  }
  if (cut) printable += "...";
  return printable;
}

std::string DescribeLoadFailure(const std::string &AFileName, const Exception &AError) {
  const auto *failure = dynamic_cast<const EDataFileError *>(&AError);
  if (failure == nullptr) return AFileName + ": " + AError.Message();
  std::string what = failure->Message();
  if (failure->ErrorCode() == ioInvalidInput)
    what += failure->Text().empty()
                ? ": the data ends where a number is due"
                : ": \"" + PrintableExcerpt(failure->Text()) + "\" is not a number";
  return AFileName + ", line " + std::to_string(failure->Line()) + ": " + what + " (" +
         PairsText(failure->PairsBefore()) + ")";
}

} // namespace velloran
