// Start-up, activation and the two modes of a tool object, with its cursor, check marks, hints and
// redraws, and the shortcut toggle.

#include <gtest/gtest.h>

#include <filesystem>

#include "plugin/Hints.h"
#include "tests/plugin/ToolFixture.h"

#if !defined(_WIN32)
#include "sim/platform/WindowTable.h"
#endif

namespace {

// The texts in UTF-8 (this file is UTF-8).
constexpr const char* kDrawText = "Ｌ：仮の辺を作成　Ｒ：終端指定　Ctrl+Ｒ：グリッド面に作成して終了";
// The hints reach the host in CP932, so the tests convert the status bytes to UTF-8 before
// comparing them with this text.
constexpr const char* kMoveText = "Ｌ：選択・移動　Shift＋Ｌ：選択の追加、削除";

using Activation = ToolFixture;

// Startup builds the window but leaves it hidden; only Activate(true) shows it. The host's main
// window must be its owner, since the palette goes when that window is destroyed.
TEST_F(Activation, StartupMakesTheHiddenPaletteOwnedByTheHostAtTheDefaultPosition) {
  ASSERT_TRUE(tool_->Startup());
  EXPECT_TRUE(tool_->moveMode);
  ASSERT_NE(Palette(), nullptr);
  EXPECT_FALSE(IsWindowVisible(Palette()));
  EXPECT_EQ(GetWindow(Palette(), GW_OWNER), MainWindow());
  RECT rect;
  ASSERT_TRUE(GetWindowRect(Palette(), &rect));
  EXPECT_EQ(rect.left, 150);
  EXPECT_EQ(rect.top, 100);
  EXPECT_EQ(tool_->winPosX, 150);
  EXPECT_EQ(tool_->winPosY, 100);
}

TEST_F(Activation, TheHintsAreTheirTextsInCp932) {
  EXPECT_EQ(Cp932ToUtf8(kDrawHint), kDrawText);
  EXPECT_EQ(Cp932ToUtf8(kMoveHint), kMoveText);
  EXPECT_EQ(Cp932ToUtf8(kPlacementHint), "Ｌ：辺を作成　Ctrl＋Ｌ：旧視線スナップ");
  EXPECT_EQ(Cp932ToUtf8(kDragHint), "Ctrl＋Ｌ：旧視線スナップ　Alt＋Ｌ：スクリーン移動");
}

// The mode belongs to the tool and outlives a deactivation, while the half-laid stroke does not.
// The checks follow one tool through MOVE, DRAW, a deactivation and a return.
TEST_F(Activation, EntersMoveThenComesBackInDrawAfterADeactivationInDraw) {
  ASSERT_TRUE(tool_->Startup());
  EXPECT_TRUE(Activate(true));
  EXPECT_TRUE(IsWindowVisible(Palette()));
  EXPECT_TRUE(Checked(IDC_MOVE));
  EXPECT_FALSE(Checked(IDC_DRAW));
  EXPECT_EQ(Cp932ToUtf8(sim_.statusBytes), kMoveText);
  EXPECT_EQ(GetActiveWindow(), MainWindow());
  EXPECT_GT(Calls("MQScene_FloatValue"), 0);
  EXPECT_EQ(sim_.cursorCount, 0);

  tool_->SwitchToDraw(docHandle());
  EXPECT_TRUE(Checked(IDC_DRAW));
  EXPECT_FALSE(Checked(IDC_MOVE));
  EXPECT_EQ(Cp932ToUtf8(sim_.statusBytes), kDrawText);

  // A stroke planted by hand, points and scene both, so that the deactivation has something to
  // drop.
  tool_->draw.strokePoints.push_back(Point3{1, 2, 3});
  tool_->draw.strokeScene = sim_.sceneHandle(1);
  // Activate(false) answers false when it works, so the result tells whether the tool is active
  // and not whether the call succeeded.
  EXPECT_FALSE(Activate(false));
  EXPECT_FALSE(IsWindowVisible(Palette()));
  // Counted after the deactivation, so the check below proves that coming back shows the hint
  // exactly once.
  int statusBefore = sim_.statusCount;
  EXPECT_TRUE(Activate(true));
  EXPECT_FALSE(tool_->moveMode);
  EXPECT_TRUE(tool_->draw.strokePoints.empty());
  EXPECT_EQ(tool_->draw.strokeScene, nullptr);
  EXPECT_TRUE(Checked(IDC_DRAW));
  ASSERT_EQ(sim_.statusCount, statusBefore + 1);
  EXPECT_EQ(Cp932ToUtf8(sim_.statusBytes), kDrawText);
}

TEST_F(Activation, DeactivationDropsTheStrokeMoveStateAndHoverAndAlwaysAsksForARedraw) {
  ASSERT_TRUE(tool_->Startup());
  Activate(true);
  int before = sim_.redrawAllRequests;
  EXPECT_FALSE(Activate(false));
  EXPECT_EQ(sim_.redrawAllRequests, before + 1);  // also when nothing was drawn
  // Leftovers of both modes and a hover hit are set together, because a deactivation clears them
  // all whatever the current mode.
  tool_->draw.strokePoints.push_back(Point3{});
  tool_->move.selectedVertices.push_back(VertexRef{0, 1});
  tool_->hoverHighlight.hitType = 4;
  // No activation lies between the two deactivations: the clearing and the redraw do not depend on
  // the tool being active.
  EXPECT_FALSE(Activate(false));
  EXPECT_EQ(sim_.redrawAllRequests, before + 2);
  EXPECT_TRUE(tool_->draw.strokePoints.empty());
  EXPECT_TRUE(tool_->move.selectedVertices.empty());
  EXPECT_EQ(tool_->hoverHighlight.hitType, 0);
}

TEST_F(Activation, TheCursorChangesOnlyWhenChangeCursorIsExactlyOne) {
  // The first case has the section without the key. The value 2 shows that being non-zero is not
  // enough: the setting must equal 1.
  for (const char* setting : {"", "ChangeCursor=0\r\n", "ChangeCursor=2\r\n", "ChangeCursor=\"1\"x\r\n"}) {
    Settings(std::string("[Mouse]\r\n") + setting);
    // The new object is built before the assignment destroys the old one. Startup runs after both
    // steps, when the old tool's palette is already gone.
    tool_ = std::make_unique<Orvinel>();
    ASSERT_TRUE(tool_->Startup());
    Activate(true);
    tool_->SwitchToDraw(docHandle());
    EXPECT_EQ(sim_.cursorCount, 0) << setting;
    EXPECT_EQ(tool_->cursorHandle, nullptr) << setting;
  }
  // No new tool and no Startup here: activating again is enough to read the changed setting. The
  // last pass of the loop left the tool in DRAW mode, so the first cursor set is the DRAW one.
  Settings("[Mouse]\r\nChangeCursor=1\r\n");
  Activate(true);
  ASSERT_EQ(sim_.cursorCount, 1);
  EXPECT_EQ(sim_.cursor, ModuleCursor(IDC_CURSOR_DRAW));
  tool_->SwitchToMove(docHandle());
  ASSERT_EQ(sim_.cursorCount, 2);
  EXPECT_EQ(sim_.cursor, ModuleCursor(IDC_CURSOR_MOVE));
  EXPECT_NE(ModuleCursor(IDC_CURSOR_MOVE), nullptr);
  EXPECT_EQ(tool_->cursorHandle, ModuleCursor(IDC_CURSOR_MOVE));
}

TEST_F(Activation, TheSwitchesAskForARedrawOnlyWhenSomethingOfTheOtherModeIsShown) {
  ASSERT_TRUE(tool_->Startup());
  Activate(true);
  int before = sim_.redrawAllRequests;
  // Going there and back with no hover, selection or stroke leaves nothing to take off the views,
  // so the count must stand still.
  tool_->SwitchToDraw(docHandle());
  tool_->SwitchToMove(docHandle());
  EXPECT_EQ(sim_.redrawAllRequests, before);
  // A hover hit and a selected vertex are both pending, yet the switch asks for one redraw, not
  // two.
  tool_->hoverHighlight.hitType = 1;
  tool_->move.selectedVertices.push_back(VertexRef{0, 0});
  tool_->SwitchToDraw(docHandle());
  EXPECT_EQ(sim_.redrawAllRequests, before + 1);
  EXPECT_TRUE(tool_->move.selectedVertices.empty());
  // A stroke scene without any points already counts as something shown, so leaving DRAW mode must
  // redraw and clear it.
  tool_->draw.strokeScene = sim_.sceneHandle(1);
  tool_->SwitchToMove(docHandle());
  EXPECT_EQ(sim_.redrawAllRequests, before + 2);
  EXPECT_EQ(tool_->draw.strokeScene, nullptr);
}

TEST_F(Activation, TheShortcutTogglesOnlyWithExactlyItsModifiers) {
  struct Press {
    bool ctrl, shift, alt;
    int key;
    bool switches;
  };
  // One line of the shortcut file with four key presses. The first three each miss the binding in
  // one way and the last one matches.
  struct Binding {
    const char* line;
    Press presses[4];
  };
  // The key may be a character or a decimal code: K is matched by key code 75, and 112 by itself.
  // The c makes Ctrl required; without it no modifier may be down. The two hex numbers are the
  // tool's product and plug-in ids.
  const Binding bindings[] = {
      {"K c p 5c07b3e4 2e9a4f71",
       {{false, false, false, 75, false},
        {true, true, false, 75, false},
        {true, false, false, 76, false},
        {true, false, false, 75, true}}},
      {"112 p 5c07b3e4 2e9a4f71",
       {{false, true, false, 112, false},
        {false, false, true, 112, false},
        {false, false, false, 0, false},
        {false, false, false, 112, true}}},
  };
  for (const Binding& binding : bindings) {
    // The same tool serves both bindings. The second Startup puts it back in MOVE mode, and the
    // activation after it picks up the new line.
    Shortcut(binding.line);
    ASSERT_TRUE(tool_->Startup());
    Activate(true);  // the file is read afresh here
    for (const Press& press : binding.presses) {
      bool wasMove = tool_->moveMode;
      int statusBefore = sim_.statusCount;
      MouseState state;
      state.ctrl = press.ctrl;
      state.shift = press.shift;
      state.alt = press.alt;
      EXPECT_EQ(tool_->HandleKeyDown(docHandle(), nullptr, press.key, state), press.switches) << binding.line;
      // An ignored press must leave the mode alone and, by the next check, must not show a hint
      // either.
      EXPECT_EQ(tool_->moveMode, press.switches ? !wasMove : wasMove) << binding.line;
      EXPECT_EQ(sim_.statusCount, statusBefore + (press.switches ? 1 : 0)) << binding.line;
    }
    // A second press goes back, with the hint of each new mode.
    MouseState state;
    // Copying Ctrl alone is enough, because neither matching press has Shift or Alt down.
    state.ctrl = binding.presses[3].ctrl;
    EXPECT_TRUE(tool_->HandleKeyDown(docHandle(), nullptr, binding.presses[3].key, state));
    EXPECT_TRUE(tool_->moveMode);
    EXPECT_EQ(Cp932ToUtf8(sim_.statusBytes), kMoveText);
  }
}

// The file holds the position of the last exit only; the window's own place is newer.
TEST_F(Activation, ASecondStartupKeepsTheWindowsPlaceAndMakesNoSecondPalette) {
  ASSERT_TRUE(tool_->Startup());
  HWND first = Palette();
  RECT rect;
  ASSERT_TRUE(GetWindowRect(first, &rect));
  ASSERT_TRUE(MoveWindow(first, 260, 210, rect.right - rect.left, rect.bottom - rect.top, TRUE));
  // DRAW mode, a hover hit, a placement at index 3 and a stroke are all left open, so that the
  // second Startup has each of them to reset.
  tool_->SwitchToDraw(docHandle());
  tool_->hoverHighlight.hitType = 2;
  tool_->draw.placing = true;
  tool_->draw.placeIndex = 3;
  tool_->draw.strokePoints.push_back(Point3{1, 2, 3});
  // Three places compete now: the default 150, 100, the file's 40, 50 and the window's 260, 210.
  // They differ, so the checks at the end show which one won.
  Settings("[Plugin.5C07B3E4:2E9A4F71]\r\nwinPosX=40\r\nwinPosY=50\r\n");
  EXPECT_TRUE(tool_->Startup());
  EXPECT_EQ(Palette(), first);
  EXPECT_EQ(FindWindowA(nullptr, "Orvinel"), first);
  EXPECT_TRUE(tool_->moveMode);
  EXPECT_TRUE(Checked(IDC_MOVE));
  EXPECT_FALSE(Checked(IDC_DRAW));
  EXPECT_EQ(Cp932ToUtf8(sim_.statusBytes), kMoveText);
  EXPECT_EQ(tool_->hoverHighlight.hitType, 0);
  EXPECT_FALSE(tool_->draw.placing);
  EXPECT_EQ(tool_->draw.placeIndex, 0);
  EXPECT_TRUE(tool_->draw.strokePoints.empty());
  EXPECT_EQ(tool_->winPosX, 260);
  EXPECT_EQ(tool_->winPosY, 210);
  ASSERT_TRUE(GetWindowRect(first, &rect));
  EXPECT_EQ(rect.left, 260);
  EXPECT_EQ(rect.top, 210);
}

// Its owner destroyed the palette window: activation fails until a start makes a new one, which shows
// the tool's mode and "Face".
TEST_F(Activation, AStartAfterThePaletteWentMakesANewOneAndOnlyThenActivationWorks) {
  ASSERT_TRUE(tool_->Startup());
  EXPECT_TRUE(Activate(true));
  // The choice is kept in the tool's faceOption and not only in the check box, which is why the
  // new palette can show it later.
  Click(IDC_FACE);
  ASSERT_EQ(tool_->draw.faceOption, 1);
  // The window goes without any call to the tool, so the tool must notice the loss by itself in
  // the calls that follow.
  ASSERT_TRUE(DestroyWindow(Palette()));
  EXPECT_FALSE(Activate(true));
  EXPECT_FALSE(tool_->QueryActive(docHandle()));
  tool_->draw.strokePoints.push_back(Point3{1, 2, 3});
  int redraws = sim_.redrawAllRequests;
  EXPECT_FALSE(Activate(false));
  EXPECT_TRUE(tool_->draw.strokePoints.empty()) << "deactivation still drops the stroke";
  EXPECT_EQ(sim_.redrawAllRequests, redraws + 1);
  EXPECT_TRUE(tool_->Startup());
  ASSERT_NE(Palette(), nullptr);
  EXPECT_TRUE(Checked(IDC_FACE));
  EXPECT_TRUE(Checked(IDC_MOVE));
  // The new window starts hidden even though the tool had been active before; the host has to
  // activate it again.
  EXPECT_FALSE(IsWindowVisible(Palette()));
  EXPECT_TRUE(Activate(true));
  EXPECT_TRUE(IsWindowVisible(Palette()));
}

TEST_F(Activation, WithoutASettingsPathStartActivationAndExitRunOnDefaultsAndWriteNothing) {
  sim_.SetSettingsFile("");
  sim_.SetShortcutFolder("");
  ASSERT_TRUE(tool_->Startup());
  EXPECT_EQ(tool_->winPosX, 150);
  EXPECT_EQ(tool_->winPosY, 100);
  EXPECT_TRUE(Activate(true));
  EXPECT_EQ(tool_->hostOptions["ChangeCursor"], 0);
  EXPECT_EQ(tool_->colorTable["ColorTemp"].red, 0.0f);
  EXPECT_EQ(tool_->shortcutKey.keyCode, 0);
  // Moving the window gives the exit a new place worth saving, so the empty folder below proves
  // that nothing was written.
  MoveWindow(Palette(), 10, 20, 60, 90, TRUE);
  tool_->Shutdown();
  EXPECT_EQ(tool_->palette, nullptr);
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

#if !defined(_WIN32)
TEST_F(Activation, WithoutAPaletteStartupFailsAndActivationDoesNothing) {
  // This switch is global to the simulated platform. It is turned off straight after the one call,
  // and that call is checked with EXPECT, so a failure cannot skip the reset and spoil later
  // tests.
  sim::platform::SetDialogCreationFails(true);
  EXPECT_FALSE(tool_->Startup());
  sim::platform::SetDialogCreationFails(false);
  EXPECT_EQ(tool_->palette, nullptr);
  EXPECT_FALSE(Activate(true));
  EXPECT_FALSE(Activate(false));
  EXPECT_FALSE(tool_->QueryActive(docHandle()));
  EXPECT_EQ(sim_.statusCount, 0);
  // A tool that never had a palette does not redraw on deactivation, unlike one whose palette
  // window was destroyed after a good start.
  EXPECT_EQ(sim_.redrawAllRequests, 0);
}

TEST_F(Activation, TheToolObjectDestroysTheCursorItHolds) {
  Settings("[Mouse]\r\nChangeCursor=1\r\n");
  ASSERT_TRUE(tool_->Startup());
  Activate(true);
  ASSERT_NE(tool_->cursorHandle, nullptr);
  int before = sim::platform::DestroyedCursorCount();
  // The handle is copied first, because Palette() cannot be asked for the old window once the tool
  // is gone.
  HWND palette = Palette();
  tool_.reset();
  EXPECT_EQ(sim::platform::DestroyedCursorCount(), before + 1);
  EXPECT_FALSE(IsWindow(palette));
}
#endif

}  // namespace
