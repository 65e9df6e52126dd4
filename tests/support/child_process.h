// tests/support/child_process.h
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace velloran {

// The process's virtual size, from /proc/self/statm; 0 when it cannot be read.
inline long MappedBytes() {
  long pages = 0;
  if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * sysconf(_SC_PAGESIZE);
}

// Limits the process's address space to what it maps now and AHeadroom bytes more; false when
// that cannot be done.
inline bool LimitAddressSpace(long AHeadroom) {
  const long mapped = MappedBytes();
  if (mapped == 0) return false;
  const rlim_t limit = static_cast<rlim_t>(mapped + AHeadroom);
  const rlimit address{limit, limit};
  return setrlimit(RLIMIT_AS, &address) == 0;
}

// Runs AChild in a child process that ends with the status AChild returns, and expects 0: a
// test whose steps spoil the process (an address-space limit) checks them there and returns
// the number of the first that failed.
inline void ExpectSucceedsInChild(const std::function<int()> &AChild) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(AChild());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace velloran
