// The C library forms of the float conversions give what the standard library's give, so that a build
// that has only them (the web page) writes and reads the same text as the native build and the DLL.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/FloatChars.h"

namespace {

// Checks the fallback float conversions against std::to_chars and std::from_chars, which serve as
// the reference. Writing must give identical text, for chosen values and for many random ones.
// Reading must agree on the error code, on the place where it stops and, after success, on the
// value.
std::string StdText(float value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof(buffer), value).ptr);
}

// The buffer gets no terminator that is relied on; the returned end pointer sets the length.
std::string FallbackText(float value) {
  char buffer[64];
  return std::string(buffer, FloatToCharsFallback(buffer, buffer + sizeof(buffer), value));
}

TEST(FloatChars, FallbackWritesTheStandardText) {
  // 16777217 has no float of its own and becomes 16777216, so both rows must give the same text.
  const float kCases[] = {0.0f,
                          -0.0f,
                          1.0f,
                          -1.0f,
                          0.5f,
                          0.1f,
                          1.0f / 3,
                          100.0f,
                          1e7f,
                          1.5e7f,
                          16777216.0f,
                          16777217.0f,
                          123456784.0f,
                          1e10f,
                          3e20f,
                          1e30f,
                          1e-5f,
                          1.25e-4f,
                          0.001f,
                          1e-30f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (float value : kCases) EXPECT_EQ(FallbackText(value), StdText(value)) << StdText(value);
  // Random bit patterns cover every exponent; coordinates of a few units are what documents hold.
  std::mt19937 random(7);
  // The fixed seed repeats the same values in every run, and the bits in the message identify a
  // failing one.
  for (int i = 0; i < 200000; ++i) {
    uint32_t bits = random();
    float value = 0;
    std::memcpy(&value, &bits, sizeof(value));
    // True only for NaN, which is skipped.
    if (value != value) continue;
    ASSERT_EQ(FallbackText(value), StdText(value)) << "bits " << bits;
    float coordinate = std::uniform_real_distribution<float>(-50.0f, 50.0f)(random);
    ASSERT_EQ(FallbackText(coordinate), StdText(coordinate));
  }
}

TEST(FloatChars, FallbackReadsAsTheStandardReader) {
  // Reading may stop early: "12abc" ends after 2 characters and "0x10" after 1. The standard
  // reader refuses a leading plus or space, which strtof accepts, and 3.4028236e38 is just too
  // large for a float.
  const char* const kCases[] = {
      "0",    "1",     "1.5",      "0.1",         ".5",
      "5.",   "1e3",   "1E-3",     "2.5e+2",      "340282350000000000000000000000000000000",
      "1e39", "1e-50", "16777217", "12abc",       "0x10",
      "-2",   "+1",    " 1",       "e5",          "",
      "inf",  "nan",   "1e",       "3.4028236e38"};
  for (const char* text : kCases) {
    const char* end = text + std::strlen(text);
    // No case reads as -7, so a reader that reports success without storing a value is noticed.
    float want = -7.0f, got = -7.0f;
    std::from_chars_result a = std::from_chars(text, end, want, std::chars_format::general);
    std::from_chars_result b = FloatFromCharsFallback(text, end, got);
    EXPECT_EQ(a.ec, b.ec) << text;
    EXPECT_EQ(a.ptr - text, b.ptr - text) << text;
    if (a.ec == std::errc()) {
      // Compared as text because NaN never equals itself and -0 equals 0 as a number.
      EXPECT_EQ(StdText(want), StdText(got)) << text;
    }
  }
}

}  // namespace
