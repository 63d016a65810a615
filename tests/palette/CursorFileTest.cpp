// The cursor files made at build time from the pictures in src/palette.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/Files.h"

namespace {

int Word(const std::string& bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
}

// Palette index and mask bit of pixel (x, y), y from the top, of a 32 x 32 4-bit cursor image at image.
struct CursorPixel {
  int colour;
  bool transparent;
};
CursorPixel PixelAt(const std::string& bytes, size_t image, int x, int y) {
  size_t colours = image + 40 + 16 * 4;
  size_t mask = colours + 16 * 32;
  int row = 31 - y;  // bottom-up
  auto byte = static_cast<uint8_t>(bytes[colours + static_cast<size_t>(row * 16 + x / 2)]);
  auto bits = static_cast<uint8_t>(bytes[mask + static_cast<size_t>(row * 4 + x / 8)]);
  return CursorPixel{x % 2 == 0 ? byte >> 4 : byte & 0x0F, (bits & (0x80 >> (x % 8))) != 0};
}

TEST(CursorFiles, Are32By32In16ColoursWithTheArrowTipAtTheHotspot) {
  std::string pictures[2];
  int i = 0;
  for (const char* name : {"draw.cur", "move.cur"}) {
    std::string bytes = ReadFile(std::string(ORVINEL_GENERATED_DIR) + "/" + name);
    ASSERT_EQ(bytes.size(), 22u + 40 + 64 + 512 + 128) << name;
    EXPECT_EQ(Word(bytes, 2), 2) << name;  // a cursor
    EXPECT_EQ(Word(bytes, 4), 1) << name;
    EXPECT_EQ(static_cast<uint8_t>(bytes[6]), 32) << name;
    EXPECT_EQ(static_cast<uint8_t>(bytes[7]), 32) << name;
    EXPECT_EQ(static_cast<uint8_t>(bytes[8]), 16) << name;
    EXPECT_EQ(Word(bytes, 10), 1) << name;  // hotspot
    EXPECT_EQ(Word(bytes, 12), 4) << name;
    size_t image = static_cast<size_t>(Word(bytes, 18));
    EXPECT_EQ(Word(bytes, image + 8), 64) << name;  // colour bitmap and mask
    EXPECT_EQ(Word(bytes, image + 14), 4) << name;  // bits a pixel
    CursorPixel tip = PixelAt(bytes, image, 1, 4);
    EXPECT_FALSE(tip.transparent) << name;
    EXPECT_EQ(tip.colour, 0) << name;  // black
    EXPECT_TRUE(PixelAt(bytes, image, 0, 0).transparent) << name;
    EXPECT_TRUE(PixelAt(bytes, image, 0, 4).transparent) << name;
    EXPECT_FALSE(PixelAt(bytes, image, 2, 6).transparent) << name;  // inside the arrow
    pictures[i++] = bytes;
  }
  EXPECT_NE(pictures[0], pictures[1]);
}

}  // namespace
