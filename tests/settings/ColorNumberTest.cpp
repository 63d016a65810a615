// Colour numbers of the host's settings file: the text, the number, the colour.

#include <gtest/gtest.h>

#include <cstdint>

#include "settings/HostSettings.h"

namespace {

TEST(ColorNumber, TextGivesTheNumberWithoutItsFraction) {
  struct Case {
    const char* text;
    uint32_t number;
  };
  const Case cases[] = {
      {"255", 255},
      {"65280", 255u * 256},
      {"16711680", 255u * 256 * 256},
      {"16777215", 16777215},
      {"2.55e+02", 255},    // exponent notation
      {"2.55E2", 255},      //
      {"12.9", 12},         // the fraction is dropped
      {"0.000000e+00", 0},  // the default text
      {"  +255", 255},      // blanks and a plus sign before the number
      {"255 apples", 255},  // what follows the number is ignored
      {".5e1", 5},          //
      {"7.", 7},            //
      {"1e", 1},            // an exponent without digits is not part of the number
      {"0x1A", 0},          // no hex: the number ends at the x
      {"", 0},              // not a number: black
      {"red", 0},           //
      {"nan", 0},           //
      {"inf", 0},           //
      {"-", 0},             //
      {"-255", 0},          // negative: black
      {"-0.5", 0},          //
      {"4294967040", 4294967040u},
      {"4294967295", UINT32_MAX},  // as a float this is 2^32: beyond the range, the largest value
      {"5e9", UINT32_MAX},         //
      {"1e40", UINT32_MAX},        // beyond a float
      {"1e400", UINT32_MAX},       // beyond a double
      {"1e-50", 0},                // too small for a float
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorNumberFromText(c.text), c.number) << '"' << c.text << '"';
  }
}

TEST(ColorNumber, RedIsTheLowByteAndBlueEveryBitAboveBit15) {
  struct Case {
    uint32_t number;
    double red, green, blue;
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {255, 1, 0, 0},
      {255u * 256, 0, 1, 0},
      {255u * 256 * 256, 0, 0, 1},
      {16777215, 1, 1, 1},
      {12, 12.0 / 255, 0, 0},
      {0x00804020, 0x20 / 255.0, 0x40 / 255.0, 0x80 / 255.0},
      {0x01000000, 0, 0, 256.0 / 255},  // a fourth byte goes into blue
      {UINT32_MAX, 1, 1, 65535.0 / 255},
  };
  for (const Case& c : cases) {
    Color color = ColorFromNumber(c.number);
    EXPECT_EQ(color.red, static_cast<float>(c.red)) << c.number;
    EXPECT_EQ(color.green, static_cast<float>(c.green)) << c.number;
    EXPECT_EQ(color.blue, static_cast<float>(c.blue)) << c.number;
  }
}

}  // namespace
