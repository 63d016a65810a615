// The plug-in's whole life, round after round: loaded, sent events before its initialise event, started,
// used in both modes, exited, sent events after its exit, unloaded. No round may leave a window, a cursor
// or memory behind (natively LeakSanitizer and the valgrind run of the test command see every block the
// module did not free; under Windows the process's working set must not grow from round to round).

#include <gtest/gtest.h>

#include <string>

#include "host/EventCodes.h"
#include "palette/Resource.h"
#include "platform/Windows.h"
#include "sim/Host.h"
#include "tests/robustness/ProcessMemory.h"
#include "tests/support/Files.h"
#ifndef _WIN32
#include "sim/platform/WindowTable.h"
#endif

namespace {

constexpr int kRounds = 30;
constexpr int kWarmUpRounds = 5;

void Click(int control) {
  HWND palette = FindWindowA(nullptr, "Orvinel");
  if (palette != nullptr) {
    SendMessageA(GetDlgItem(palette, control), BM_CLICK, 0, 0);
  }
}

// Everything a user does in a short while: a stroke placed from another view, a vertex dragged.
void Use(sim::Host& host) {
  Click(IDC_DRAW);
  for (int x : {150, 200, 250}) {
    host.Mouse(kEventLeftButtonDown, 1, x, 120, kButtonLeft);
    host.Mouse(kEventLeftButtonUp, 1, x, 120, 0);
  }
  host.Mouse(kEventRightButtonDown, 1, 10, 10, kButtonRight);
  host.Mouse(kEventRightButtonUp, 1, 10, 10, 0);
  for (int x : {150, 200, 250}) {
    host.Mouse(kEventMouseMove, 0, x, 150, 0);
    host.Mouse(kEventLeftButtonDown, 0, x, 150, kButtonLeft);
    host.Mouse(kEventLeftButtonUp, 0, x, 150, 0);
  }
  Click(IDC_MOVE);
  host.Mouse(kEventMouseMove, 1, 150, 120, 0);
  host.Mouse(kEventLeftButtonDown, 1, 150, 120, kButtonLeft);
  host.Mouse(kEventLeftButtonMove, 1, 160, 110, kButtonLeft);
  host.Mouse(kEventLeftButtonUp, 1, 160, 110, 0);
}

// Events a host should not send outside the tool's life, but might.
void Stray(sim::Host& host) {
  host.Activate(true);
  host.Mouse(kEventLeftButtonDown, 0, 200, 150, kButtonLeft);
  host.Mouse(kEventLeftButtonMove, 0, 210, 150, kButtonLeft);
  host.Mouse(kEventLeftButtonUp, 0, 210, 150, 0);
  host.Key(kEventKeyDown, 0, 'K', kButtonCtrl);
  host.Draw(0);
  host.SceneUpdated(0);
  host.Activate(false);
}

TEST(Lifetime, RoundsLeaveNoWindowCursorOrMemoryBehind) {
  const std::string folder = ScratchFolder();
  WriteFile(folder + "/Metaseq.ini", "[Mouse]\r\nChangeCursor=1\r\n");
  uint64_t memoryAfterWarmUp = 0;
  for (int round = 0; round < kRounds; ++round) {
#ifndef _WIN32
    const int destroyedCursors = sim::platform::DestroyedCursorCount();
#endif
    {
      sim::Host host(folder);
      ASSERT_TRUE(host.Load()) << round;
      host.doc().AddObject("target");
      host.editOptions.editVertex = 1;
      Stray(host);
      ASSERT_EQ(host.Initialise(), 1) << round;
      ASSERT_EQ(host.Activate(true), 1) << round;
      Use(host);
      host.Activate(false);
      host.Exit();
      Stray(host);
      host.Unload();
      ASSERT_TRUE(host.misuseLog.empty()) << round << ": " << host.misuseLog.front();
      EXPECT_FALSE(host.doc().object(0)->vertices.empty()) << round << ": the round did make something";
    }
    EXPECT_EQ(FindWindowA(nullptr, "Orvinel"), nullptr) << round;
    EXPECT_FALSE(sim::IsModuleResident(ORVINEL_PLUGIN_PATH)) << round;
#ifndef _WIN32
    EXPECT_GT(sim::platform::DestroyedCursorCount(), destroyedCursors)
        << round << ": the cursor went with the tool";
#endif
    if (round + 1 == kWarmUpRounds) {
      memoryAfterWarmUp = CurrentProcessMemory();
    }
  }
#ifdef _WIN32
  EXPECT_LT(CurrentProcessMemory() - memoryAfterWarmUp, uint64_t{2} << 20)
      << "the working set grew over " << kRounds - kWarmUpRounds << " rounds";
#else
  (void)memoryAfterWarmUp;
#endif
}

}  // namespace
