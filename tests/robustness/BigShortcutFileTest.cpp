// A shortcut file made outside the test suite, too big to keep in the repository or to write at every run
// (tools/reliability.sh long makes one-line files of 300 MB and 900 MB, "K ", then x to the end, then
// "s" and the tag): the reader must take it in bounded memory. Skipped unless ORVINEL_BIG_SHORTCUT_FOLDER
// names the folder that holds it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "settings/ShortcutKey.h"
#include "tests/SimulatedHostTest.h"
#include "tests/robustness/ProcessMemory.h"
#include "tests/support/Files.h"

namespace {

using BigShortcutFile = SimulatedHostTest;

TEST_F(BigShortcutFile, IsReadInBoundedMemory) {
  const char* folder = std::getenv("ORVINEL_BIG_SHORTCUT_FOLDER");
  if (folder == nullptr) {
    GTEST_SKIP() << "no ORVINEL_BIG_SHORTCUT_FOLDER";
  }
  sim_.SetShortcutFolder(folder);
  const uint64_t before = PeakProcessMemory();
  const auto start = std::chrono::steady_clock::now();
  const ShortcutKey key = ReadShortcutKey();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const uint64_t grew = PeakProcessMemory() - before;
  std::printf("read in %.2f s, peak memory grew by %llu KB\n", took.count(),
              static_cast<unsigned long long>(grew >> 10));
  EXPECT_EQ(key.keyCode, 'K');
  EXPECT_EQ(key.shift, 1);
  EXPECT_EQ(key.ctrl, 0);
  EXPECT_LT(grew, uint64_t{16} << 20);
}

}  // namespace
