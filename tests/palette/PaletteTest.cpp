// The palette window of a tool object: its place, its buttons through real button messages and the
// station callback, the "Face" box and the remembered position.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/plugin/ToolFixture.h"

namespace {

using PaletteWindow = ToolFixture;

TEST_F(PaletteWindow, OpensAtTheSavedPositionKeepingItsSize) {
  ASSERT_TRUE(tool_->Startup());
  RECT first;
  ASSERT_TRUE(GetWindowRect(Palette(), &first));
  tool_->Shutdown();
  Settings("[Plugin.5C07B3E4:2E9A4F71]\r\nwinPosX=300\r\nwinPosY=-20\r\n");
  tool_ = std::make_unique<Orvinel>();
  ASSERT_TRUE(tool_->Startup());
  RECT rect;
  ASSERT_TRUE(GetWindowRect(Palette(), &rect));
  EXPECT_EQ(rect.left, 300);
  EXPECT_EQ(rect.top, -20);
  EXPECT_EQ(rect.right - rect.left, first.right - first.left);
  EXPECT_EQ(rect.bottom - rect.top, first.bottom - first.top);
  EXPECT_GT(rect.right - rect.left, 0);
}

// The saved position is kept exactly while the window placed there shares a pixel with the screen
// (1280 x 1024 under Wine and in the simulated host); otherwise the palette opens at (150, 100), which is
// what the exit saves. The file itself is read as written.
TEST_F(PaletteWindow, OpensAtTheSavedPositionOnlyWhenTheWindowMeetsTheScreen) {
  ASSERT_TRUE(tool_->Startup());
  RECT rect;
  ASSERT_TRUE(GetWindowRect(Palette(), &rect));
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  tool_->Shutdown();
  struct Case {
    long long x, y;  // as saved
    bool kept;
  };
  const Case cases[] = {
      {300, -20, true},             // the caption above the screen
      {-20, 500, true},             //
      {-width + 1, 0, true},        // one column of pixels on the screen
      {1279, 1023, true},           // one pixel
      {150, 100, true},             //
      {-width, 0, false},           // just beside the screen
      {1280, 100, false},           //
      {100, 1024, false},           //
      {5000, 100, false},           //
      {150, 3000, false},           //
      {-5000, -5000, false},        //
      {-32000, -32000, false},      // where Windows puts minimised windows
      {2147483647, 100, false},     // the largest number
      {100, -2147483648LL, false},  // the smallest
      {4294967446LL, 100, false},   // 150 wrapped to 32 bits: read as 150, kept
  };
  for (const Case& c : cases) {
    const std::string saved = "[Plugin.5C07B3E4:2E9A4F71]\r\nwinPosX=" + std::to_string(c.x) +
                              "\r\nwinPosY=" + std::to_string(c.y) + "\r\n";
    Settings(saved);
    tool_ = std::make_unique<Orvinel>();
    ASSERT_TRUE(tool_->Startup()) << saved;
    const int readX = static_cast<int>(static_cast<uint32_t>(c.x));
    const int readY = static_cast<int>(static_cast<uint32_t>(c.y));
    const int expectedX = c.kept ? readX : 150;
    const int expectedY = c.kept ? readY : 100;
    ASSERT_TRUE(GetWindowRect(Palette(), &rect));
    EXPECT_EQ(rect.left, expectedX) << saved;
    EXPECT_EQ(rect.top, expectedY) << saved;
    EXPECT_EQ(rect.right - rect.left, width) << saved;
    EXPECT_EQ(rect.bottom - rect.top, height) << saved;
    tool_->Shutdown();
    EXPECT_EQ(ReadFile(settingsPath()), "[Plugin.5C07B3E4:2E9A4F71]\r\nwinPosX=" + std::to_string(expectedX) +
                                            "\r\nwinPosY=" + std::to_string(expectedY) + "\r\n")
        << saved;
  }
}

// Windows keeps a window's position to 16 bits and its size to 15, so nothing overflows at the edges;
// the palette remembers the position the window really has.
TEST_F(PaletteWindow, MovesAreKeptToTheRangeOfWindowsCoordinates) {
  ASSERT_TRUE(tool_->Startup());
  struct Case {
    int x, y, width, height;
    RECT expected;
  };
  const Case cases[] = {
      {2147483647, 100, 60, 90, {32767, 100, 32827, 190}},
      {-2147483647 - 1, 5, 60, 90, {-32768, 5, -32708, 95}},
      {40000, -40000, 60, 90, {32767, -32768, 32827, -32678}},
      {-32000, -32000, 60, 90, {-32000, -32000, -31940, -31910}},
      {30000, 30000, 10000, 10000, {30000, 30000, 40000, 40000}},
      {0, 0, 2147483647, 2147483647, {0, 0, 32767, 32767}},
      {5, 6, -10, -10, {5, 6, 5, 6}},
  };
  for (const Case& c : cases) {
    MoveWindow(Palette(), 1, 1, 60, 90, TRUE);
    ASSERT_TRUE(MoveWindow(Palette(), c.x, c.y, c.width, c.height, TRUE));
    RECT rect;
    ASSERT_TRUE(GetWindowRect(Palette(), &rect));
    EXPECT_EQ(rect.left, c.expected.left) << c.x << " " << c.y << " " << c.width << " " << c.height;
    EXPECT_EQ(rect.top, c.expected.top) << c.x << " " << c.y;
    EXPECT_EQ(rect.right, c.expected.right) << c.x << " " << c.y << " " << c.width;
    EXPECT_EQ(rect.bottom, c.expected.bottom) << c.x << " " << c.y << " " << c.height;
    EXPECT_EQ(tool_->winPosX, c.expected.left);
    EXPECT_EQ(tool_->winPosY, c.expected.top);
  }
}

// The palette goes with its owner when the host's main window is destroyed before the tool ends; the tool
// must then leave the dead (and perhaps reused) handle alone.
TEST_F(PaletteWindow, AWindowDestroyedFromOutsideIsNeverTouchedAgain) {
  ASSERT_TRUE(tool_->Startup());
  Activate(true);
  HWND window = Palette();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(Palette(), nullptr);
  EXPECT_TRUE(tool_->SwitchToDraw(docHandle()));
  Activate(false);
  Activate(true);
  tool_->Shutdown();
  EXPECT_EQ(tool_->palette, nullptr);
}

TEST_F(PaletteWindow, TheModeButtonsSwitchThroughTheStationCallback) {
  ASSERT_TRUE(tool_->Startup());
  Activate(true);
  int statusBefore = sim_.statusCount;
  Click(IDC_DRAW);
  EXPECT_EQ(Calls("MQ_StationCallback"), 1);
  EXPECT_FALSE(tool_->moveMode);
  EXPECT_TRUE(Checked(IDC_DRAW));
  EXPECT_FALSE(Checked(IDC_MOVE));
  EXPECT_EQ(sim_.statusCount, statusBefore + 1);
  EXPECT_EQ(GetActiveWindow(), MainWindow());
  Click(IDC_DRAW);  // the mode's switch runs again
  EXPECT_EQ(Calls("MQ_StationCallback"), 2);
  EXPECT_EQ(sim_.statusCount, statusBefore + 2);
  EXPECT_FALSE(tool_->moveMode);
  Click(IDC_MOVE);
  EXPECT_EQ(Calls("MQ_StationCallback"), 3);
  EXPECT_TRUE(tool_->moveMode);
  EXPECT_TRUE(Checked(IDC_MOVE));
  EXPECT_FALSE(Checked(IDC_DRAW));
  EXPECT_EQ(GetActiveWindow(), MainWindow());
}

TEST_F(PaletteWindow, FaceFollowsItsBoxAtEveryClickWithoutSwitchingTheMode) {
  ASSERT_TRUE(tool_->Startup());
  Activate(true);
  EXPECT_EQ(tool_->draw.faceOption, 0);
  EXPECT_FALSE(Checked(IDC_FACE));
  for (int expected : {1, 0, 1}) {
    Click(IDC_FACE);
    EXPECT_EQ(tool_->draw.faceOption, expected);
    EXPECT_EQ(Checked(IDC_FACE), expected == 1);
    EXPECT_EQ(GetActiveWindow(), MainWindow());
  }
  EXPECT_EQ(Calls("MQ_StationCallback"), 0);
  EXPECT_TRUE(tool_->moveMode);
  Activate(false);  // deactivation keeps the box and the option, and so do activation and the switches
  EXPECT_EQ(tool_->draw.faceOption, 1);
  EXPECT_TRUE(Checked(IDC_FACE));
  Activate(true);
  Click(IDC_DRAW);
  Click(IDC_MOVE);
  EXPECT_EQ(tool_->draw.faceOption, 1);
  EXPECT_TRUE(Checked(IDC_FACE));
}

TEST_F(PaletteWindow, AMoveIsRememberedAndShutdownWritesIt) {
  ASSERT_TRUE(tool_->Startup());
  Activate(true);
  HWND palette = Palette();
  RECT rect;
  ASSERT_TRUE(GetWindowRect(palette, &rect));
  SetActiveWindow(palette);
  ASSERT_TRUE(MoveWindow(palette, 420, 310, rect.right - rect.left, rect.bottom - rect.top, TRUE));
  EXPECT_EQ(tool_->winPosX, 420);
  EXPECT_EQ(tool_->winPosY, 310);
  EXPECT_EQ(GetActiveWindow(), MainWindow());
  tool_->Shutdown();
  EXPECT_EQ(tool_->palette, nullptr);
  EXPECT_FALSE(IsWindow(palette));
  EXPECT_EQ(ReadFile(settingsPath()), "[Plugin.5C07B3E4:2E9A4F71]\r\nwinPosX=420\r\nwinPosY=310\r\n");
}

}  // namespace
