// The palette window of a tool object: its place, its buttons through real button messages and the
// station callback, the "Face" box and the remembered position.

#include <gtest/gtest.h>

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
  EXPECT_TRUE(tool_->SwitchToDraw(host_.document()));
  Activate(false);
  Activate(true);
  tool_->Shutdown();
  EXPECT_EQ(tool_->palette, nullptr);
}

TEST_F(PaletteWindow, TheModeButtonsSwitchThroughTheStationCallback) {
  ASSERT_TRUE(tool_->Startup());
  Activate(true);
  size_t statusBefore = host_.statusTexts.size();
  Click(IDC_DRAW);
  EXPECT_EQ(host_.stationCallbacks, 1);
  EXPECT_FALSE(tool_->moveMode);
  EXPECT_TRUE(Checked(IDC_DRAW));
  EXPECT_FALSE(Checked(IDC_MOVE));
  EXPECT_EQ(host_.statusTexts.size(), statusBefore + 1);
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(host_.mainWindow()));
  Click(IDC_DRAW);  // the mode's switch runs again
  EXPECT_EQ(host_.stationCallbacks, 2);
  EXPECT_EQ(host_.statusTexts.size(), statusBefore + 2);
  EXPECT_FALSE(tool_->moveMode);
  Click(IDC_MOVE);
  EXPECT_EQ(host_.stationCallbacks, 3);
  EXPECT_TRUE(tool_->moveMode);
  EXPECT_TRUE(Checked(IDC_MOVE));
  EXPECT_FALSE(Checked(IDC_DRAW));
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(host_.mainWindow()));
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
    EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(host_.mainWindow()));
  }
  EXPECT_EQ(host_.stationCallbacks, 0);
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
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(host_.mainWindow()));
  tool_->Shutdown();
  EXPECT_EQ(tool_->palette, nullptr);
  EXPECT_FALSE(IsWindow(palette));
  EXPECT_EQ(ReadFile(host_.settingsPath), "[Plugin.5C07B3E4:2E9A4F71]\r\nwinPosX=420\r\nwinPosY=310\r\n");
}

}  // namespace
