// The readers of the host's files against random text: whatever a user's settings or shortcut file
// holds, reading it must neither overrun (AddressSanitizer) nor convert out of range
// (UndefinedBehaviorSanitizer), and the answers stay in their ranges.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "settings/HostSettings.h"
#include "settings/ShortcutKey.h"

namespace {

const std::string kTag = "p 5c07b3e4 2e9a4f71";

// Random bytes drawn mostly from the characters the readers look at, with NUL, CR and high bytes.
std::string RandomText(std::mt19937& random, size_t maxLength) {
  static const char kAlphabet[] = "0123456789+-.eEcsaCSAKF xX\t\r\x81\xff";
  std::string text(random() % (maxLength + 1), ' ');
  for (char& c : text) {
    const uint32_t pick = random() % 40;
    c = pick == 0   ? '\0'
        : pick == 1 ? static_cast<char>(random() % 256)
                    : kAlphabet[pick % (sizeof(kAlphabet) - 1)];
  }
  return text;
}

TEST(RandomText, ShortcutLinesAreReadInRangeAndOnlyWithTheirTag) {
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    std::string line = RandomText(random, 80);
    std::replace(line.begin(), line.end(), '\n', '\r');  // a line never holds its line end
    const bool tagged = random() % 2 == 0;
    if (tagged) {
      line.insert(random() % (line.size() + 1), kTag);
    }
    const std::optional<ShortcutKey> key = ShortcutFromLine(line);
    if (line.find(kTag) == std::string::npos || line.find('\0') < line.find(kTag)) {
      EXPECT_FALSE(key.has_value()) << "round " << round << ": " << ::testing::PrintToString(line);
      continue;
    }
    ASSERT_TRUE(key.has_value()) << "round " << round;
    EXPECT_TRUE(key->ctrl == 0 || key->ctrl == 1);
    EXPECT_TRUE(key->shift == 0 || key->shift == 1);
    EXPECT_TRUE(key->alt == 0 || key->alt == 1);
    EXPECT_GE(key->keyCode, 0);
  }
}

TEST(RandomText, ColourTextsGiveANumberOrItsBounds) {
  std::mt19937 random(11);
  for (int round = 0; round < 20000; ++round) {
    const std::string text = RandomText(random, 40);
    const uint32_t number = ColorNumberFromText(text.c_str());
    const Color color = ColorFromNumber(number);
    EXPECT_GE(color.red, 0.0f);
    EXPECT_LE(color.red, 1.0f);
    EXPECT_GE(color.green, 0.0f);
    EXPECT_LE(color.green, 1.0f);
    EXPECT_GE(color.blue, 0.0f);
  }
  // Plain decimal integers read as themselves, up to where a float (which the number passes through)
  // still holds every integer.
  for (int round = 0; round < 2000; ++round) {
    const uint32_t value = random() % (1u << 24);
    EXPECT_EQ(ColorNumberFromText(std::to_string(value).c_str()), value) << value;
  }
}

}  // namespace
