/*
 * Checks what TTerminalProgress writes during a load of over a second: one line on a terminal,
 * wiped at the end, and nothing elsewhere.
 */
#include "app/render/terminal_progress.h"

#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace velloran {
namespace {

TEST(TerminalProgress, ALongLoadShowsOneLineOnATerminalAndWipesIt) {
  for (const bool terminal : {false, true}) {
    SCOPED_TRACE(terminal ? "a terminal" : "no terminal");
    std::ostringstream out;
    {
      TTerminalProgress progress(out, "walk.dat", terminal);
      EXPECT_TRUE(progress.Continue(0, 2'500'000));
      EXPECT_EQ(out.str(), ""); // a short load shows nothing
      std::this_thread::sleep_for(std::chrono::milliseconds(1100));
      EXPECT_TRUE(progress.Continue(1'000'000, 2'500'000));
      EXPECT_TRUE(progress.Continue(1'200'000, 2'500'000)); // too soon for a new line
    }
    // 1,000,000 of 2,500,000 bytes is 40 %. The second wipe is written when progress is destroyed,
    // which is why it lives in an inner block.
    EXPECT_EQ(out.str(), terminal ? "\r\x1b[Kreading walk.dat: 1.0 of 2.5 MB (40 %)\r\x1b[K" : "");
  }
}

} // namespace
} // namespace velloran
