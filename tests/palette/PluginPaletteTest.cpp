// The palette of the real plug-in module (Orvinel.dll under Wine, liborvinel.so natively) loaded by the
// simulated host: real button messages, the station callback, the cursor resources and the settings file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/EventCodes.h"
#include "palette/Resource.h"
#include "platform/Windows.h"
#include "sim/Host.h"
#include "tests/support/Files.h"
#include "tests/support/Session.h"

namespace {

// Runs the plug-in module inside the simulated host and looks at it only from outside: through its
// window, the host's logs and counters, and the settings file. Each test gets a scratch folder and
// a loaded module, may write settings or shortcuts, and then calls Initialise and usually
// Activate. Clicks and key events follow, and their effect is read from the check boxes, the
// status text and the cursor. Exit ends the session and is the point where the window position is
// saved.
constexpr const char* kDrawText = "Ｌ：仮の辺を作成　Ｒ：終端指定　Ctrl+Ｒ：グリッド面に作成して終了";
constexpr const char* kMoveText = "Ｌ：選択・移動　Shift＋Ｌ：選択の追加、削除";

class PluginPalette : public ::testing::Test {
 protected:
  // The host learns both paths before Load. The module is loaded here but not started, so a test
  // can still write its files before Initialise.
  void SetUp() override {
    folder_ = ScratchFolder();
    settings_ = folder_ + "Metaseq.ini";
    host_.SetSettingsFile(settings_);
    host_.SetShortcutFolder(folder_ + "shortcuts");
    ASSERT_TRUE(host_.Load());
  }
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // log.
  void TearDown() override { EXPECT_TRUE(host_.misuseLog.empty()) << host_.misuseLog.front(); }

  // Looks the window up by title on each call, hidden or not, and gives null once it is destroyed.
  static HWND Palette() { return FindWindowA(nullptr, "Orvinel"); }
  static bool Checked(int id) {
    return SendMessageA(GetDlgItem(Palette(), id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  // SendMessage returns after the click has been handled, so the tests can check its effects at
  // once.
  static void Click(int id) { SendMessageA(GetDlgItem(Palette(), id), BM_CLICK, 0, 0); }
  bool Called(const std::string& name) const {
    for (const std::string& call : host_.callLog) {
      if (call == name) {
        return true;
      }
    }
    return false;
  }

  std::string folder_;
  std::string settings_;
  sim::Host host_;
};

TEST_F(PluginPalette, StartsHiddenAtTheDefaultOrSavedPosition) {
  // The value of x also selects the expected y: 150 goes with 100, -30 with 640. The second pass
  // reloads the module, so it starts afresh with the new settings.
  for (int x : {150, -30}) {
    if (x != 150) {
      WriteFile(settings_, "[Plugin.5C07B3E4:2E9A4F71]\r\nwinPosX=-30\r\nwinPosY=640\r\n");
      host_.Unload();
      ASSERT_TRUE(host_.Load());
    }
    ASSERT_EQ(host_.Initialise(), 1);
    HWND palette = Palette();
    ASSERT_NE(palette, nullptr);
    EXPECT_FALSE(IsWindowVisible(palette));
    EXPECT_EQ(GetWindow(palette, GW_OWNER), static_cast<HWND>(host_.mainWindow()));
    RECT rect;
    ASSERT_TRUE(GetWindowRect(palette, &rect));
    EXPECT_EQ(rect.left, x);
    EXPECT_EQ(rect.top, x == 150 ? 100 : 640);
    ASSERT_EQ(host_.Initialise(), 1);  // a second start makes no second palette
    EXPECT_EQ(Palette(), palette);
    host_.Exit();
    EXPECT_FALSE(IsWindow(palette));
  }
}

TEST_F(PluginPalette, ActivationShowsItInMoveModeAndTheButtonsSwitchThroughTheStationCallback) {
  WriteFile(settings_, "[Mouse]\r\nChangeCursor=1\r\n");
  ASSERT_EQ(host_.Initialise(), 1);
  ASSERT_EQ(host_.Activate(true), 1);
  EXPECT_TRUE(IsWindowVisible(Palette()));
  EXPECT_TRUE(Checked(IDC_MOVE));
  EXPECT_FALSE(Checked(IDC_DRAW));
  EXPECT_EQ(Cp932ToUtf8(host_.statusBytes), kMoveText);
  EXPECT_EQ(host_.cursor, PluginModuleCursor(IDC_CURSOR_MOVE));
  // Without this check the comparison above would also pass if both cursors were null.
  EXPECT_NE(host_.cursor, nullptr);
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(host_.mainWindow()));

  // Clears what activation logged, so that the checks below see the click alone.
  host_.ResetCounters();
  Click(IDC_DRAW);
  EXPECT_TRUE(Called("MQ_StationCallback"));
  EXPECT_EQ(Cp932ToUtf8(host_.statusBytes), kDrawText);
  EXPECT_EQ(host_.cursor, PluginModuleCursor(IDC_CURSOR_DRAW));
  EXPECT_TRUE(Checked(IDC_DRAW));
  EXPECT_FALSE(Checked(IDC_MOVE));
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(host_.mainWindow()));

  host_.ResetCounters();
  Click(IDC_MOVE);
  EXPECT_TRUE(Called("MQ_StationCallback"));
  EXPECT_EQ(host_.statusCount, 1);
  EXPECT_EQ(Cp932ToUtf8(host_.statusBytes), kMoveText);
  EXPECT_TRUE(Checked(IDC_MOVE));

  host_.ResetCounters();
  EXPECT_EQ(host_.Activate(false), 0);
  EXPECT_FALSE(IsWindowVisible(Palette()));
  EXPECT_EQ(host_.redrawAllRequests, 1);
  host_.Exit();
}

TEST_F(PluginPalette, FaceTicksAndUnticks) {
  ASSERT_EQ(host_.Initialise(), 1);
  host_.Activate(true);
  host_.ResetCounters();
  Click(IDC_FACE);
  EXPECT_TRUE(Checked(IDC_FACE));
  Click(IDC_FACE);
  EXPECT_FALSE(Checked(IDC_FACE));
  EXPECT_FALSE(Called("MQ_StationCallback"));
  EXPECT_EQ(host_.statusCount, 0);
  host_.Exit();
}

TEST_F(PluginPalette, TheShortcutSwitchesInsideTheKeyEvent) {
  // This is the folder named to the host in SetUp; it has to exist before the file can be written
  // into it.
  std::filesystem::create_directories(folder_ + "shortcuts");
  WriteFile(folder_ + "shortcuts/shortcut.dat", "K c p 5c07b3e4 2e9a4f71\r\n");
  ASSERT_EQ(host_.Initialise(), 1);
  host_.Activate(true);
  host_.ResetCounters();
  EXPECT_EQ(host_.Key(kEventKeyDown, 0, 'K', 0), 0);  // without its Ctrl
  EXPECT_EQ(host_.statusCount, 0);
  // The same key with 8 as the last argument is the shortcut: the event returns 1 and the mode has
  // already changed when Key returns.
  EXPECT_EQ(host_.Key(kEventKeyDown, 0, 'K', 8), 1);
  EXPECT_EQ(Cp932ToUtf8(host_.statusBytes), kDrawText);
  EXPECT_TRUE(Checked(IDC_DRAW));
  host_.Exit();
}

TEST_F(PluginPalette, AMoveOfTheWindowReachesTheSettingsFileAtExit) {
  ASSERT_EQ(host_.Initialise(), 1);
  host_.Activate(true);
  HWND palette = Palette();
  RECT rect;
  ASSERT_TRUE(GetWindowRect(palette, &rect));
  // The palette is made active first; otherwise the main window could be active already and the
  // check after the move would prove nothing.
  SetActiveWindow(palette);
  ASSERT_TRUE(MoveWindow(palette, 333, 222, rect.right - rect.left, rect.bottom - rect.top, TRUE));
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(host_.mainWindow()));
  // The default of -1 comes back, so the move alone has written no winPosX; the file gets it at
  // Exit.
  EXPECT_EQ(GetPrivateProfileIntA("Plugin.5C07B3E4:2E9A4F71", "winPosX", -1, settings_.c_str()),
            static_cast<UINT>(-1));
  host_.Exit();
  EXPECT_FALSE(IsWindow(palette));
  EXPECT_EQ(GetPrivateProfileIntA("Plugin.5C07B3E4:2E9A4F71", "winPosX", -1, settings_.c_str()), 333u);
  EXPECT_EQ(GetPrivateProfileIntA("Plugin.5C07B3E4:2E9A4F71", "winPosY", -1, settings_.c_str()), 222u);
}

TEST_F(PluginPalette, UnloadingWithoutExitTakesThePaletteWithIt) {
  ASSERT_EQ(host_.Initialise(), 1);
  host_.Activate(true);
  HWND palette = Palette();
  ASSERT_NE(palette, nullptr);
  // There is no Exit before this, so unloading itself has to destroy the window.
  host_.Unload();
  EXPECT_FALSE(IsWindow(palette));
}

}  // namespace
