// The MOVE drag through host events: the plain move of an unchanged view, the line-of-sight snaps after
// the view has turned, and what a drag does when the document changed under it or a step would leave the
// float range.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/EventCodes.h"
#include "tests/support/Session.h"

namespace {

// kTop is the view that activation takes as both the previous and the current one.

TEST(MoveDrag, InAnUnchangedViewEveryKeyMovesInTheScreenPlane) {
  for (int keys : {0, kButtonCtrl, kButtonAlt}) {
    Session session;
    session.target().AddVertex({0, 0.5f, 0});
    session.target().AddVertex({1, 0.5f, 0});
    session.target().AddVertex({0, 0.5f, 1});
    session.target().AddFace({0, 1, 2});
    const Pixel from = session.PixelOf(kTop, {0, 0.5f, 0});
    session.Drag(kTop, from, {from.x + 50, from.y + 25}, keys);  // top view: +x right, +z down
    EXPECT_TRUE(Near(session.Vertex(0), {1, 0.5f, 0.5f})) << "keys " << keys;
    EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
  }
}

// After a press in the top view and one in the perspective view, the previous view is the top one, whose
// line of sight through the grabbed vertex A is the vertical line through it. The cursor goes two pixels
// beside where the point one unit above A shows, so that its line of sight passes close by that line
// without meeting it, and each snap can be told by the line its result lies on.
TEST(MoveDrag, AfterTurningTheViewTheKeysAndThePreviousGrabChooseTheSnap) {
  enum class Expect {
    plain,      // under the cursor at A's screen depth
    crossing,   // on the cursor's line of sight, where it passes nearest the vertical line
    onOldLine,  // on the vertical line, where it passes nearest the cursor's line of sight
  };
  struct Case {
    int keys;
    bool grabbedInTop;  // A itself was grabbed in the top view (else only another vertex)
    Expect expect;
  };
  const Case cases[] = {
      {0, true, Expect::crossing},
      {0, false, Expect::plain},
      {kButtonAlt, true, Expect::plain},
      {kButtonCtrl, true, Expect::onOldLine},
      {kButtonCtrl, false, Expect::onOldLine},
      {kButtonCtrl | kButtonAlt, true, Expect::onOldLine},
  };
  const Point3 a = {1, 0, 0.5f};
  const Point3 above = {1, 1, 0.5f};
  for (const Case& c : cases) {
    Session session;
    session.target().AddVertex(a);
    session.target().AddVertex({2, 0, 0.5f});
    session.target().AddVertex({1, 0, 1.5f});
    session.target().AddFace({0, 1, 2});
    const std::string what = "keys " + std::to_string(c.keys) + " grabbed " + std::to_string(c.grabbedInTop);

    const Point3 inTop = c.grabbedInTop ? a : Point3{2, 0, 0.5f};
    session.LeftDown(kTop, session.PixelOf(kTop, inTop));
    session.LeftUp(kTop, session.PixelOf(kTop, inTop));
    const Pixel from = session.PixelOf(kPerspective, a);
    Pixel cursor = session.PixelOf(kPerspective, above);
    cursor.x += 2;
    session.LeftDown(kPerspective, from, c.keys);
    EXPECT_EQ(session.LeftMove(kPerspective, cursor, c.keys), 1) << what;
    session.LeftUp(kPerspective, cursor, c.keys);
    const Point3 moved = session.Vertex(0);

    const sim::Scene& view = session.host.scene(kPerspective);
    const ScreenPoint shown = view.WorldToScreen(moved);
    const bool underCursor = std::fabs(shown.x - cursor.x) < 0.01f && std::fabs(shown.y - cursor.y) < 0.01f;
    const float offLine = std::hypot(moved.x - a.x, moved.z - a.z);  // from the vertical line
    switch (c.expect) {
      case Expect::plain:
        EXPECT_TRUE(Near(moved, view.ScreenToWorld(cursor.x, cursor.y, view.WorldToScreen(a).depth), 1e-3f))
            << what;
        break;
      case Expect::crossing: {
        EXPECT_TRUE(underCursor) << what;
        // The point of the cursor's line of sight nearest the vertical line, seen from above.
        const Point3 eye = view.camera.position;
        const Point3 along = view.ScreenToWorld(cursor.x, cursor.y, 0.5f) - eye;
        const float t =
            ((a.x - eye.x) * along.x + (a.z - eye.z) * along.z) / (along.x * along.x + along.z * along.z);
        EXPECT_TRUE(Near(moved, eye + t * along, 1e-3f)) << what;
        EXPECT_GT(offLine, 0.01f) << what;
        break;
      }
      case Expect::onOldLine:
        EXPECT_LT(offLine, 1e-4f) << what;
        EXPECT_NEAR(moved.y, above.y, 0.1f) << what;
        EXPECT_FALSE(underCursor) << what;
        break;
    }
    EXPECT_TRUE(session.host.misuseLog.empty()) << what << session.Misuse();
  }
}

// Ctrl keeps the point on the old line of sight; where the cursor's line of sight runs within the
// minimum angle of parallel to it, the point goes back to where this view's work began.
TEST(MoveDrag, CtrlNearParallelToTheOldLineOfSightFallsBackToTheGrabOrigin) {
  Session session;
  session.host.scene(kPerspective).camera.position = {0, 10, 3};  // looking down at the origin
  session.host.scene(kPerspective).camera.lookAt = {0, 0, 0};
  session.target().AddVertex({0, 0, 0});
  session.target().AddVertex({1, 0, 0});
  session.target().AddVertex({0, 0, -1});
  session.target().AddFace({0, 1, 2});
  session.LeftDown(kTop, session.PixelOf(kTop, {0, 0, 0}));
  session.LeftUp(kTop, session.PixelOf(kTop, {0, 0, 0}));

  session.LeftDown(kPerspective, session.PixelOf(kPerspective, {0, 0, 0}), kButtonCtrl);
  session.LeftMove(kPerspective, session.PixelOf(kPerspective, {0, 1, 0}), kButtonCtrl);
  EXPECT_TRUE(Near(session.Vertex(0), {0, 1, 0}, 0.05f)) << "slid up the old line of sight";
  // Straight below the camera: the cursor's line of sight is vertical, like the top view's.
  session.LeftMove(kPerspective, session.PixelOf(kPerspective, {0, 0, 3}), kButtonCtrl);
  EXPECT_TRUE(Near(session.Vertex(0), {0, 0, 0}, 1e-5f));
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

TEST(MoveDrag, OneUndoStepPerDragThatMovedNoneForAClick) {
  Session session;
  session.AddFaceOver({{0, 0, 0}, {1, 0, 0}});
  const Pixel at = session.PixelOf(kFront, {0, 0, 0});

  session.LeftDown(kFront, at);
  session.host.ResetCounters();
  EXPECT_EQ(session.LeftUp(kFront, at), 1);
  EXPECT_EQ(session.host.undoCount, 0);
  EXPECT_EQ(session.host.statusCount, 0) << "the drag hint of the press stays";

  session.LeftDown(kFront, at);
  session.LeftMove(kFront, {at.x + 10, at.y});
  session.LeftMove(kFront, {at.x + 25, at.y - 50});
  session.host.ResetCounters();
  EXPECT_EQ(session.LeftUp(kFront, {at.x + 25, at.y - 50}), 1);
  EXPECT_EQ(session.host.undoCount, 1);
  EXPECT_EQ(session.host.redrawAllRequests, 0) << "no symmetry, nothing more to show";
  EXPECT_EQ(StatusText(session.host), "Ｌ：選択・移動　Shift＋Ｌ：選択の追加、削除");
  EXPECT_TRUE(Near(session.Vertex(0), {0.5f, 1, 0}));

  ASSERT_TRUE(session.host.Undo());
  EXPECT_EQ(session.Vertex(0), (Point3{0, 0, 0}));
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

TEST(MoveDrag, AVertexDeletedSinceThePressIsLeftOutAndTheRestMoves) {
  Session session;
  session.AddFaceOver({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
  const Pixel inside = session.PixelOf(kFront, {0, 0.5f, 0});
  session.LeftDown(kFront, inside);
  session.target().DeleteVertex(2);
  EXPECT_EQ(session.LeftMove(kFront, {inside.x + 50, inside.y}), 1);
  EXPECT_EQ(session.LeftUp(kFront, {inside.x + 50, inside.y}), 1);
  EXPECT_TRUE(Near(session.Vertex(0), {0, -1, 0}));
  EXPECT_TRUE(Near(session.Vertex(1), {2, -1, 0}));
  EXPECT_TRUE(Near(session.Vertex(3), {0, 1, 0}));
  EXPECT_EQ(session.host.undoCount, 1);
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

// A renumbering between the press and a drag step (a deletion and compaction): each step moves the
// vertices the user pressed, found by their unique IDs, from where they stand; the vertex that took a
// listed index is not touched, nor is a vertex deleted between the steps.
TEST(MoveDrag, AfterARenumberingEachStepMovesThePressedVerticesFromWhereTheyStand) {
  Session session;
  for (Point3 p : {Point3{-1, -1, 0}, Point3{1, -1, 0}, Point3{1, 1, 0}, Point3{-1, 1, 0}, Point3{3, 3, 0}}) {
    session.target().AddVertex(p);
  }
  session.target().AddFace({0, 1, 2, 3});
  session.target().AddFace({1, 2, 4});
  session.host.doc().SelectFace(0, 0);
  const Pixel inside = session.PixelOf(kFront, {0, 0.5f, 0});
  session.LeftDown(kFront, inside);  // lists vertices 0 to 3
  session.LeftMove(kFront, {inside.x + 50, inside.y});
  EXPECT_TRUE(Near(session.Vertex(3), {0, 1, 0}));
  session.host.doc().object(0)->DeleteVertex(2);
  session.host.doc().object(0)->Compact();  // vertex 3 is now at index 2, vertex 4 at index 3
  session.LeftMove(kFront, {inside.x + 100, inside.y});
  EXPECT_TRUE(Near(session.Vertex(0), {1, -1, 0}));
  EXPECT_TRUE(Near(session.Vertex(1), {3, -1, 0}));
  EXPECT_TRUE(Near(session.Vertex(2), {1, 1, 0})) << "the former vertex 3, moved on from its own place";
  EXPECT_TRUE(Near(session.Vertex(3), {3, 3, 0})) << "the former vertex 4, unlisted, under a listed index";
  session.host.doc().object(0)->DeleteVertex(1);
  session.LeftMove(kFront, {inside.x + 150, inside.y});
  EXPECT_TRUE(Near(session.Vertex(0), {2, -1, 0}));
  EXPECT_TRUE(session.host.doc().object(0)->vertices[1].deleted);
  EXPECT_TRUE(Near(session.Vertex(1), {3, -1, 0})) << "deleted: left where it was";
  EXPECT_TRUE(Near(session.Vertex(2), {2, 1, 0}));
  EXPECT_TRUE(Near(session.Vertex(3), {3, 3, 0}));
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

// The object goes between the press and the drag: its slot emptied, or the whole document replaced by an
// empty one, so that the object index lies outside the document.
TEST(MoveDrag, AnObjectGoneSinceThePressLeavesNothingToMoveOrUndo) {
  for (bool replaceDocument : {false, true}) {
    Session session;
    session.AddFaceOver({{0, 0, 0}, {1, 0, 0}});
    const Pixel at = session.PixelOf(kFront, {0, 0, 0});
    session.LeftDown(kFront, at);
    if (replaceDocument) {
      session.host.doc() = sim::Document();
    } else {
      session.host.doc().DeleteObject(0);
    }
    session.host.ResetCounters();
    EXPECT_EQ(session.LeftMove(kFront, {at.x + 20, at.y}), 1) << "the press left a list to drag";
    EXPECT_EQ(session.LeftUp(kFront, {at.x + 20, at.y}), 1);
    EXPECT_EQ(session.host.undoCount, 0) << replaceDocument;
    EXPECT_EQ(session.host.statusCount, 0) << replaceDocument;
    EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
  }
}

// A view zoomed out so far that ten pixels span 1e38 world units: a step that would carry the far vertex
// past the float range moves nothing, and the next step measures from where the vertices still are.
// All or none: a step that would put any listed vertex beyond the working range (or out of the float
// range) moves none of them, and a drag that never moved registers no undo step. A pixel spans 0.2 here,
// so that the steps are whole units at the edge of the range, where single precision keeps only those.
TEST(MoveDrag, AStepBeyondTheWorkingRangeMovesNothing) {
  Session session;
  session.host.scene(kFront).camera.orthoScale = 0.2f;
  session.target().AddVertex({0, 0, 0});
  session.target().AddVertex({kMaxWrittenCoordinate - 1, 0, 0});
  session.target().AddFace({0, 1});
  session.host.doc().SelectLine(0, 0, 0);
  const Pixel at = session.PixelOf(kFront, {0, 0, 0});
  session.LeftDown(kFront, at, kButtonShift);  // adds vertex 0; the line keeps vertex 1 in the list

  EXPECT_EQ(session.LeftMove(kFront, {at.x + 10, at.y}, kButtonShift), 1);  // 2 to the right
  EXPECT_EQ(session.Vertex(0), (Point3{0, 0, 0}));
  EXPECT_EQ(session.Vertex(1), (Point3{kMaxWrittenCoordinate - 1, 0, 0}));
  session.LeftUp(kFront, {at.x + 10, at.y}, kButtonShift);
  EXPECT_EQ(session.host.undoCount, 0);

  session.host.scene(kFront).camera.orthoScale = 1e37f;  // a pixel reaches beyond every float
  session.LeftDown(kFront, at);
  session.LeftMove(kFront, {at.x + 10, at.y});
  EXPECT_EQ(session.Vertex(1), (Point3{kMaxWrittenCoordinate - 1, 0, 0}));

  session.host.scene(kFront).camera.orthoScale = 0.2f;
  session.LeftDown(kFront, at);
  session.LeftMove(kFront, {at.x - 10, at.y});
  EXPECT_TRUE(Near(session.Vertex(0), {-2, 0, 0}));
  EXPECT_TRUE(Near(session.Vertex(1), {kMaxWrittenCoordinate - 3, 0, 0}, 0.5f));
  session.LeftUp(kFront, {at.x - 10, at.y});
  EXPECT_EQ(session.host.undoCount, 1);
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

// The grab memory follows the vertex: after a renumbering between two presses in one view (a deletion
// and compaction), the vertex now at a remembered index is another one, and a Ctrl drag slides it along
// the old line of sight through its own position, not through the gone vertex's.
TEST(MoveDrag, AfterARenumberingBetweenPressesTheGrabMemoryFollowsTheVertex) {
  Session session;
  session.AddFaceOver({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
  session.target().AddFace({1, 2});  // stays when vertex 0 goes
  session.LeftClick(kFront, session.PixelOf(kFront, {1, 1, 1}));
  session.LeftClick(kSide, session.PixelOf(kSide, {1, 1, 1}));  // remembers vertex 1 in the side view
  session.target().DeleteVertex(0);
  session.target().Compact();  // (1, 1, 1) is now vertex 0, (2, 2, 2) vertex 1
  const Pixel from = session.PixelOf(kSide, {2, 2, 2});
  session.Drag(kSide, from, {from.x - 25, from.y}, kButtonCtrl);
  const Point3 moved = session.Vertex(1);
  EXPECT_TRUE(Near({moved.x, moved.y, 0}, {2, 2, 0})) << "on the front view's line of sight through it";
  EXPECT_NEAR(std::fabs(moved.z - 2), 0.5f, 0.01f);
  EXPECT_EQ(session.Vertex(0), (Point3{1, 1, 1}));
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

}  // namespace
