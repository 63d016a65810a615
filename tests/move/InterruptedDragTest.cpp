// A MOVE drag with symmetry on that something other than its button-up ends: a switch to DRAW mode by
// the shortcut or the palette, deactivation, activation again, a second initialise event, the exit event.
// Each finishes the drag as its release would, and the button-up that follows finds nothing left to do.

#include <gtest/gtest.h>

#include <string>

#include "host/EventCodes.h"
#include "palette/Resource.h"
#include "platform/Windows.h"
#include "tests/support/Session.h"

namespace {

const char* const kMoveHintText = "Ｌ：選択・移動　Shift＋Ｌ：選択の追加、削除";
const char* const kDrawHintText = "Ｌ：仮の辺を作成　Ｒ：終端指定　Ctrl+Ｒ：グリッド面に作成して終了";

enum class Cut { shortcut, palette, deactivation, activation, initialise, exit };

const char* Name(Cut cut) {
  const char* const names[] = {
      "the shortcut", "the palette's DRAW button", "deactivation", "activation again", "event 1", "event 2"};
  return names[static_cast<int>(cut)];
}

// Binds the tool to Ctrl+K, in the folder of the session's settings file, and activates the tool again so
// that it reads the binding.
void BindShortcut(Session& session) {
  const std::string& settings = session.host.settingsFile();
  const std::string folder = settings.substr(0, settings.rfind('/'));
  WriteFile(folder + "/shortcut.dat", "K c p 5c07b3e4 2e9a4f71\r\n");
  session.host.SetShortcutFolder(folder);
  session.host.Activate(false);
  session.host.Activate(true);
}

void CutShort(Session& session, Cut cut) {
  switch (cut) {
    case Cut::shortcut:
      session.host.Key(kEventKeyDown, kFront, 'K', kButtonLeft | kButtonCtrl);
      break;
    case Cut::palette:
      SendMessageA(GetDlgItem(FindWindowA(nullptr, "Orvinel"), IDC_DRAW), BM_CLICK, 0, 0);
      break;
    case Cut::deactivation:
      session.host.Activate(false);
      break;
    case Cut::activation:
      session.host.Activate(true);
      break;
    case Cut::initialise:
      session.host.Initialise();
      break;
    case Cut::exit:
      session.host.Exit();
      break;
  }
}

TEST(MoveInterruptedDrag, EachWayOfCuttingADragShortFinishesItAsItsRelease) {
  struct Case {
    Cut cut;
    const char* hint;  // of the mode the tool is in afterwards
  };
  const Case cases[] = {
      {Cut::shortcut, kDrawHintText},   {Cut::palette, kDrawHintText},    {Cut::deactivation, kMoveHintText},
      {Cut::activation, kMoveHintText}, {Cut::initialise, kMoveHintText}, {Cut::exit, kMoveHintText},
  };
  for (const Case& c : cases) {
    Session session;
    BindShortcut(session);
    session.host.editOptions.symmetry = 1;
    // A quad across x = 0: vertices 0 and 1, 3 and 2 are mirror pairs.
    session.AddFaceOver({{1, 0, 0}, {-1, 0, 0}, {-1, 1, 0}, {1, 1, 0}});
    const Pixel from = session.PixelOf(kFront, {1, 0, 0});
    const Pixel to = {from.x + 10, from.y - 25};
    session.LeftDown(kFront, from);
    session.LeftMove(kFront, to);
    session.host.ResetCounters();

    CutShort(session, c.cut);
    const std::string what = Name(c.cut);
    EXPECT_TRUE(Near(session.Vertex(0), {1.2f, 0.5f, 0})) << what;
    EXPECT_EQ(session.Vertex(1), MirrorX(session.Vertex(0))) << what;
    EXPECT_EQ(session.host.undoCount, 1) << what;
    EXPECT_EQ(StatusText(session.host), c.hint) << what;

    // The gesture is over: more pointer moves with the button held move nothing, and the button-up that
    // comes after runs no MOVE release again, registers and shows nothing more.
    const Point3 finished[] = {session.Vertex(0), session.Vertex(1), session.Vertex(2), session.Vertex(3)};
    const int statusCount = session.host.statusCount;
    session.LeftMove(kFront, {to.x + 20, to.y - 20});
    session.LeftMove(kFront, {to.x + 40, to.y - 30});
    for (int v = 0; v < 4; ++v) {
      EXPECT_EQ(session.Vertex(v), finished[v]) << what << ", vertex " << v;
    }
    EXPECT_EQ(session.LeftUp(kFront, to), 1) << what;
    EXPECT_EQ(session.host.undoCount, 1) << what;
    EXPECT_EQ(session.host.statusCount, statusCount) << what;
    EXPECT_EQ(StatusText(session.host), c.hint) << what;

    // The one undo step takes the whole edit back, the partner with it.
    EXPECT_TRUE(session.host.Undo()) << what;
    EXPECT_EQ(session.Vertex(0), (Point3{1, 0, 0})) << what;
    EXPECT_EQ(session.Vertex(1), (Point3{-1, 0, 0})) << what;
    EXPECT_TRUE(session.host.misuseLog.empty()) << what << session.Misuse();
  }
}

// A host that loses a button-up: the next press finishes the pending drag as its release would, with its
// own undo step, and then starts the next drag.
TEST(MoveInterruptedDrag, APressOverAPendingDragFinishesItFirst) {
  Session session;
  session.host.editOptions.symmetry = 1;
  session.AddFaceOver({{1, 0, 0}, {-1, 0, 0}, {-1, 1, 0}, {1, 1, 0}});
  const Pixel from = session.PixelOf(kFront, {1, 0, 0});
  session.LeftDown(kFront, from);
  session.LeftMove(kFront, {from.x, from.y - 25});
  session.host.ResetCounters();

  const Pixel again = session.PixelOf(kFront, session.Vertex(0));
  session.LeftDown(kFront, again);
  EXPECT_TRUE(Near(session.Vertex(0), {1, 0.5f, 0}));
  EXPECT_EQ(session.Vertex(1), MirrorX(session.Vertex(0))) << "the pending drag's partner is placed";
  EXPECT_EQ(session.host.undoCount, 1);

  session.LeftMove(kFront, {again.x + 10, again.y});
  session.LeftUp(kFront, {again.x + 10, again.y});
  EXPECT_TRUE(Near(session.Vertex(0), {1.2f, 0.5f, 0}));
  EXPECT_EQ(session.Vertex(1), MirrorX(session.Vertex(0)));
  EXPECT_EQ(session.host.undoCount, 2) << "one undo step for each drag";

  ASSERT_TRUE(session.host.Undo());
  EXPECT_TRUE(Near(session.Vertex(0), {1, 0.5f, 0})) << "the first drag stays";
  EXPECT_EQ(session.Vertex(1), MirrorX(session.Vertex(0)));
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

// Without a drag step there is nothing to finish: the same interruptions register no undo step.
TEST(MoveInterruptedDrag, APressWithoutADragStepLeavesNothingToFinish) {
  for (Cut cut :
       {Cut::shortcut, Cut::palette, Cut::deactivation, Cut::activation, Cut::initialise, Cut::exit}) {
    Session session;
    BindShortcut(session);
    session.host.editOptions.symmetry = 1;
    for (Point3 p : {Point3{1, 0, 0}, Point3{-1, 0, 0}, Point3{-1, 1, 0}}) {
      session.target().AddVertex(p);
    }
    session.target().AddFace({0, 1, 2});
    const Pixel at = session.PixelOf(kFront, {1, 0, 0});
    session.LeftDown(kFront, at);
    session.host.ResetCounters();
    CutShort(session, cut);
    session.LeftUp(kFront, at);
    EXPECT_EQ(session.host.undoCount, 0) << Name(cut);
    EXPECT_EQ(session.Vertex(1), (Point3{-1, 0, 0})) << Name(cut);
    EXPECT_TRUE(session.host.misuseLog.empty()) << Name(cut) << session.Misuse();
  }
}

}  // namespace
