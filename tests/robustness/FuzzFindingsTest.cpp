// What the fuzzers of fuzz/ found, each kept as the case that showed it.

#include <gtest/gtest.h>

#include <string>

#include "platform/Windows.h"
#include "tests/support/Files.h"

namespace {

// The profile fuzzer: a value holding a zero byte was answered with its whole length although the text
// the caller gets ends at the zero. Windows answers the length of that text.
TEST(FuzzFindings, AProfileValueEndsAtAZeroByte) {
  const std::string path = ScratchFolder() + "zero.ini";
  WriteFile(path, std::string("[S]\r\nk=a\0bcdefghij\r\nm=x\r\n", 26));
  char buffer[32];
  const DWORD copied = GetPrivateProfileStringA("S", "k", "", buffer, sizeof buffer, path.c_str());
  EXPECT_EQ(copied, std::string(buffer).size());
  EXPECT_EQ(std::string(buffer), "a");
  EXPECT_EQ(GetPrivateProfileStringA("S", "m", "", buffer, sizeof buffer, path.c_str()), 1u);
}

}  // namespace
