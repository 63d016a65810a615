// Taking back inside a DRAW stroke with Backspace, Delete and Escape, through host key events: the
// document and the undo history stay untouched, and the keys reach the host whenever no stroke exists or
// a modifier is held.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Session.h"

namespace {

using TakeBack = DrawSession;

const std::vector<Point3> kPoints = {{0.4f, 0.2f, 0.0f}, {1.0f, 0.6f, 0.0f}, {0.6f, -0.8f, 0.0f}};

std::vector<Point3> LaidAt(Session& s, const std::vector<Point3>& points) {
  std::vector<Point3> laid;
  for (Point3 p : points) {
    laid.push_back(s.PickOf(kFront, s.PixelOf(kFront, p)));
  }
  return laid;
}

int Key(Session& s, int key, int modifiers = 0) { return s.host.Key(kEventKeyDown, kFront, key, modifiers); }

// The stroke's preview in the front view, as the next draw shows it.
std::vector<Point3> Shown(Session& s) {
  s.host.Draw(kFront);
  const std::vector<sim::DrawingObject> drawn = s.PreviewIn(kFront);
  return drawn.empty() ? std::vector<Point3>() : drawn[0].vertices;
}

TEST_F(TakeBack, BackspaceAndDeleteTakeBackLaidPoints) {
  for (int key : {kKeyBackspace, kKeyDelete}) {
    DropStroke();
    NewDocument();
    host.ResetCounters();
    LayStroke(kFront, kPoints);
    const std::vector<Point3> laid = LaidAt(*this, kPoints);
    EXPECT_EQ(Key(*this, key), 1);
    EXPECT_EQ(host.redrawnScenes, (std::vector<int>{kTop, kFront, kSide, kPerspective}));
    ExpectPointsNear(Shown(*this), {laid[0], laid[1]}, 0.0f, "one point taken back");
    EXPECT_EQ(Key(*this, key), 1);
    EXPECT_EQ(Key(*this, key), 1);
    EXPECT_TRUE(Shown(*this).empty()) << "the only point taken back ends the stroke";
    EXPECT_EQ(Status(), kDrawHintText);
    EXPECT_EQ(Key(*this, key), 0) << "no stroke: the key is the host's";
    // As if the stroke had never begun: the next one may start in any view, with its own camera.
    LeftClick(kTop, PixelOf(kTop, {0.2f, 0.0f, 0.2f}));
    EXPECT_EQ(RightMove(kTop), 1) << "the new stroke's view is held";
    LeftClick(kTop, PixelOf(kTop, {0.6f, 0.0f, 0.2f}));
    EndStroke(kTop);
    PlaceAll(kFront, {{0.2f, 1.0f, 0.2f}, {0.6f, -1.0f, 0.2f}});
    EXPECT_EQ(Vertices().size(), 2u);
    EXPECT_EQ(host.undoCount, 1) << "only the commit is an undo step";
  }
}

TEST_F(TakeBack, BackspaceAndDeleteForgetTheLastPlacedDepth) {
  for (int key : {kKeyBackspace, kKeyDelete}) {
    DropStroke();
    NewDocument();
    host.ResetCounters();
    LayStroke(kFront, kPoints);
    EndStroke(kFront);
    Place(kTop, PixelOf(kTop, {kPoints[0].x, 0.0f, 1.0f}));
    Place(kTop, PixelOf(kTop, {kPoints[1].x, 0.0f, 2.0f}));
    MouseMove(kTop, PixelOf(kTop, {kPoints[2].x, 0.0f, 0.0f}));
    EXPECT_EQ(SightLinesIn(kTop).at(0).faces.size(), 1u);
    EXPECT_EQ(Key(*this, key), 1);
    EXPECT_EQ(Status(), kPlacementHintText) << "the hints stay as they are";
    ASSERT_EQ(SightLinesIn(kTop).size(), 1u);
    EXPECT_EQ(SightLinesIn(kTop)[0].faces.size(), 2u) << "the second point's line returns";
    // The second point is placed again, elsewhere; the first keeps its depth.
    Place(kTop, PixelOf(kTop, {kPoints[1].x, 0.0f, -1.0f}));
    Place(kTop, PixelOf(kTop, {kPoints[2].x, 0.0f, 0.5f}));
    const std::vector<Point3> placed = Vertices();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_TRUE(Near(placed[0], {kPoints[0].x, kPoints[0].y, 1.0f}, 0.001f));
    EXPECT_TRUE(Near(placed[1], {kPoints[1].x, kPoints[1].y, -1.0f}, 0.001f));
    EXPECT_EQ(host.undoCount, 1);
  }
}

TEST_F(TakeBack, TakingBackEveryPlacedPointFreesTheView) {
  LayStroke(kFront, kPoints);
  EndStroke(kFront);
  Place(kTop, PixelOf(kTop, {kPoints[0].x, 0.0f, 1.0f}));
  EXPECT_EQ(RightMove(kTop), 1) << "the placement's view is held";
  EXPECT_EQ(Key(*this, kKeyBackspace), 1);
  EXPECT_EQ(RightMove(kTop), 0) << "nothing placed: the view may turn";
  EXPECT_EQ(Key(*this, kKeyBackspace), 1) << "nothing placed: taken, and nothing changes";
  EXPECT_EQ(Status(), kPlacementHintText);
  // The placement starts again, in any view.
  PlaceAll(kSide, {{0.0f, kPoints[0].y, 1.0f}, {0.0f, kPoints[1].y, 2.0f}, {0.0f, kPoints[2].y, 0.5f}});
  EXPECT_EQ(Vertices().size(), 3u);
}

// The right button held on a one-point stroke: the view lock holds it still until the point is taken back.
TEST_F(TakeBack, TakingBackTheOnlyPointUnderTheRightButtonFreesTheView) {
  LeftClick(kFront, PixelOf(kFront, kPoints[0]));
  EXPECT_EQ(RightDown(kFront), 0);
  EXPECT_EQ(RightMove(kFront), 1) << "one point: the stroke goes on, held";
  EXPECT_EQ(Key(*this, kKeyBackspace, kButtonRight), 1);
  EXPECT_EQ(RightMove(kFront), 0) << "no stroke: the view turns";
  RightUp(kFront);
  EXPECT_TRUE(Shown(*this).empty());
}

TEST_F(TakeBack, BackspaceDuringAPressPutsThePointInHandBack) {
  LayStroke(kFront, kPoints);
  EndStroke(kFront);
  Place(kTop, PixelOf(kTop, {kPoints[0].x, 0.0f, 1.0f}));
  LeftDown(kTop, PixelOf(kTop, {kPoints[1].x, 0.0f, 2.0f}));
  EXPECT_EQ(Key(*this, kKeyBackspace), 1);
  LeftUp(kTop, PixelOf(kTop, {kPoints[1].x, 0.0f, 2.0f}));
  MouseMove(kTop, PixelOf(kTop, {kPoints[1].x, 0.0f, 2.0f}));
  ASSERT_EQ(SightLinesIn(kTop).size(), 1u);
  EXPECT_EQ(SightLinesIn(kTop)[0].faces.size(), 2u) << "the release fixed nothing";
  EXPECT_EQ(RightMove(kTop), 1) << "the first point is still placed: the view stays held";

  // With Ctrl held (a Ctrl drag) the key is the host's and the drag goes on.
  LeftDown(kTop, PixelOf(kTop, {kPoints[1].x, 0.0f, 2.0f}), kButtonCtrl);
  EXPECT_EQ(Key(*this, kKeyBackspace, kButtonCtrl | kButtonLeft), 0);
  LeftUp(kTop, PixelOf(kTop, {kPoints[1].x, 0.0f, 2.0f}), kButtonCtrl);
  MouseMove(kTop, PixelOf(kTop, {kPoints[2].x, 0.0f, 0.0f}));
  EXPECT_EQ(SightLinesIn(kTop)[0].faces.size(), 1u) << "the Ctrl drag placed its point";
}

TEST_F(TakeBack, EscapeDropsTheStrokeWhileLayingAndWhilePlacing) {
  struct Case {
    const char* what;
    int placed;  // -1: still laying
  };
  const Case cases[] = {{"laying", -1}, {"placing, none placed", 0}, {"placing, two placed", 2}};
  for (const Case& c : cases) {
    DropStroke();
    NewDocument();
    host.ResetCounters();
    LayStroke(kFront, kPoints);
    if (c.placed >= 0) {
      EndStroke(kFront);
      for (int k = 0; k < c.placed; ++k) {
        Place(kTop, PixelOf(kTop, {kPoints[k].x, 0.0f, 1.0f}));
      }
    }
    EXPECT_EQ(Key(*this, kKeyEscape), 1) << c.what;
    for (int scene : {kTop, kFront, kSide, kPerspective}) {
      host.Draw(scene);
      EXPECT_TRUE(DrawnIn(scene).empty()) << c.what << ": view " << scene;
    }
    EXPECT_EQ(Status(), kDrawHintText) << c.what;
    EXPECT_EQ(RightMove(kFront), 0) << c.what << ": the view lock is gone";
    EXPECT_TRUE(Vertices().empty()) << c.what;
    EXPECT_EQ(host.undoCount, 0) << c.what;
    EXPECT_EQ(host.geometryEdits, 0) << c.what;
    EXPECT_EQ(Key(*this, kKeyEscape), 0) << c.what << ": no stroke left, the key is the host's";
  }
}

// With a modifier, another key, no stroke or in MOVE mode the key event is answered as before: the
// tool's shortcut toggles, every other key is the host's, and the stroke is left as it was.
TEST_F(TakeBack, KeysReachTheHostOtherwise) {
  struct Case {
    const char* what;
    int key;
    int modifiers;
  };
  const Case cases[] = {
      {"Backspace with Ctrl", kKeyBackspace, kButtonCtrl},
      {"Delete with Shift", kKeyDelete, kButtonShift},
      {"Escape with Alt", kKeyEscape, kButtonAlt},
      {"Backspace with Ctrl+Shift", kKeyBackspace, kButtonCtrl | kButtonShift},
      {"another key", 'A', 0},
      {"Enter", 0x0D, 0},
  };
  LayStroke(kFront, kPoints);
  const std::vector<Point3> laid = LaidAt(*this, kPoints);
  for (const Case& c : cases) {
    EXPECT_EQ(Key(*this, c.key, c.modifiers), 0) << c.what;
    ExpectPointsNear(Shown(*this), laid, 0.0f, c.what);
  }
  Click(IDC_MOVE);
  for (int key : {kKeyBackspace, kKeyDelete, kKeyEscape}) {
    EXPECT_EQ(Key(*this, key), 0) << "MOVE mode";
  }
  EXPECT_EQ(host.undoCount, 0);
}

// A shortcut bound to a take-back key still toggles the mode whenever no stroke exists.
TEST(TakeBackShortcut, ShortcutOnEscapeTogglesWithoutAStroke) {
  Session session("", Session::Mode::draw);
  std::filesystem::create_directories(session.host.shortcutFolder());
  WriteFile(session.host.shortcutFolder() + "/shortcut.dat", "27 - p 5c07b3e4 2e9a4f71\r\n");
  session.host.Activate(true);
  session.LayStroke(kFront, kPoints);
  EXPECT_EQ(Key(session, kKeyEscape), 1) << "drops the stroke";
  EXPECT_EQ(session.Status(), kDrawHintText) << "still DRAW mode";
  EXPECT_EQ(Key(session, kKeyEscape), 1) << "toggles";
  EXPECT_NE(session.Status(), kDrawHintText) << "MOVE mode";
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

}  // namespace
