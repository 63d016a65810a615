// The MOVE press through host events: how a click changes the host's selection, and what it leaves for a
// drag to move.

#include <gtest/gtest.h>

#include <string>

#include "host/EventCodes.h"
#include "tests/support/Session.h"

namespace {

// In the front view: a quad (face 0: vertices 0-3) and a triangle beside it (face 1: vertices 4-6).
void BuildQuadAndTriangle(sim::Object& mesh) {
  // Insertion order fixes the indices that the faces and the tests use. The gap from x = 1 to x =
  // 2 keeps the two faces apart, so a click on one cannot touch the other.
  for (Point3 p : {Point3{-1, -1, 0}, Point3{1, -1, 0}, Point3{1, 1, 0}, Point3{-1, 1, 0}, Point3{2, -1, 0},
                   Point3{3, -1, 0}, Point3{2.5f, 0, 0}}) {
    mesh.AddVertex(p);
  }
  mesh.AddFace({0, 1, 2, 3});
  mesh.AddFace({4, 5, 6});
}

// Failure messages print the enumerator as a number: 0 vertex, 1 line, 2 face.
enum class Kind { vertex, line, face };

// Whether the clicked element of that kind (vertex 0, line 0 of face 0, face 0) is selected.
bool ClickedSelected(const sim::Document& doc, Kind kind) {
  switch (kind) {
    case Kind::vertex:
      return doc.selectedVertices.count({0, 0}) != 0;
    case Kind::line:
      return doc.selectedLines.count({0, 0, 0}) != 0;
    case Kind::face:
      return doc.selectedFaces.count({0, 0}) != 0;
  }
  // Reached only by a value outside the enumerators; the switch returns for the three named ones.
  return false;
}

// Writes the selection straight into the document, without a press, so the click under test is the
// only event the session receives.
void SelectClicked(sim::Document& doc, Kind kind) {
  switch (kind) {
    case Kind::vertex:
      doc.SelectVertex(0, 0);
      break;
    case Kind::line:
      doc.SelectLine(0, 0, 0);
      break;
    case Kind::face:
      doc.SelectFace(0, 0);
      break;
  }
}

// Without shift, a click on an unselected element replaces the selection, and one on a selected
// element keeps it whole. With shift, the click toggles the clicked element and leaves the rest
// alone.
TEST(MovePick, ClickSelectsReplacesAddsKeepsOrRemovesByShift) {
  struct Case {
    Kind kind;
    bool selectedBefore;
    bool shift;
    bool clickedAfter;
    bool otherAfter;  // face 1, selected before every click
  };
  // The first row reads: vertex 0 unselected, no shift; afterwards vertex 0 is selected and face 1
  // is not. In the fourth, vertex 0 is selected and shift is held, so vertex 0 drops out and face
  // 1 stays.
  const Case cases[] = {
      {Kind::vertex, false, false, true, false}, {Kind::vertex, false, true, true, true},
      {Kind::vertex, true, false, true, true},   {Kind::vertex, true, true, false, true},
      {Kind::line, false, false, true, false},   {Kind::line, false, true, true, true},
      {Kind::line, true, false, true, true},     {Kind::line, true, true, false, true},
      {Kind::face, false, false, true, false},   {Kind::face, false, true, true, true},
      {Kind::face, true, false, true, true},     {Kind::face, true, true, false, true},
  };
  for (const Case& c : cases) {
    // A fresh session for each row, so no selection carries over from the row before.
    Session session;
    BuildQuadAndTriangle(session.target());
    sim::Document& doc = session.host.doc();
    // In the vertex and line rows this is an element of another kind, so replacing must clear
    // across kinds, not just within the clicked one.
    doc.SelectFace(0, 1);
    if (c.selectedBefore) {
      SelectClicked(doc, c.kind);
    }
    // Vertex 0; the middle of line 0 (vertex 0 to 1); inside the quad, away from its edges.
    const Point3 target = c.kind == Kind::vertex ? Point3{-1, -1, 0}
                          : c.kind == Kind::line ? Point3{0, -1, 0}
                                                 : Point3{0, 0.5f, 0};
    const std::string what = "kind " + std::to_string(static_cast<int>(c.kind)) + " selected " +
                             std::to_string(c.selectedBefore) + " shift " + std::to_string(c.shift);
    EXPECT_EQ(session.LeftDown(kFront, session.PixelOf(kFront, target), c.shift ? kButtonShift : 0), 1)
        << what;
    EXPECT_EQ(ClickedSelected(doc, c.kind), c.clickedAfter) << what;
    EXPECT_EQ(doc.selectedFaces.count({0, 1}) != 0, c.otherAfter) << what;
    // The hint is expected after a shift click that deselects too, since that press also hit an
    // element.
    EXPECT_EQ(StatusText(session.host), "Ctrl＋Ｌ：旧視線スナップ　Alt＋Ｌ：スクリーン移動") << what;
    EXPECT_TRUE(session.host.misuseLog.empty()) << what << session.Misuse();
  }
}

TEST(MovePick, ClickInEmptySpaceClearsEverythingWithOrWithoutShift) {
  // Shift preserves other elements only when the click hits something; on a miss both values must
  // give the same result.
  for (int keys : {0, kButtonShift}) {
    Session session;
    BuildQuadAndTriangle(session.target());
    sim::Document& doc = session.host.doc();
    // One element of each kind, so that all three sets have something to lose.
    doc.SelectVertex(0, 4);
    doc.SelectLine(0, 0, 2);
    doc.SelectFace(0, 1);
    // The press is claimed with 1 even though it hits nothing.
    EXPECT_EQ(session.LeftDown(kFront, {20, 20}, keys), 1);
    EXPECT_TRUE(doc.selectedVertices.empty()) << keys;
    EXPECT_TRUE(doc.selectedLines.empty()) << keys;
    EXPECT_TRUE(doc.selectedFaces.empty()) << keys;
    EXPECT_EQ(session.host.statusCount, 0) << "the hint stays as it was";
    // Nothing is left to drag: the host keeps its own handling of the move.
    EXPECT_EQ(session.LeftMove(kFront, {40, 20}, keys), 0);
    EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
  }
}

TEST(MovePick, PlainClickOnASelectedElementDragsTheWholeSelection) {
  Session session;
  BuildQuadAndTriangle(session.target());
  // Vertex 0 must be selected before the press: otherwise the plain click would replace the
  // selection, and face 1 would stay behind.
  session.host.doc().SelectVertex(0, 0);
  session.host.doc().SelectFace(0, 1);
  const Pixel from = session.PixelOf(kFront, {-1, -1, 0});
  // At 50 pixels a unit, 25 / 50 = 0.5 to the right; screen y grows downwards, so -50 is one unit
  // up. Vertex 0 goes from (-1, -1) to (-0.5, 0).
  session.Drag(kFront, from, {from.x + 25, from.y - 50});  // half a unit right, one up
  EXPECT_TRUE(Near(session.Vertex(0), {-0.5f, 0, 0}));
  // Vertices 4 to 6 move because their face is selected, though none of them is selected itself.
  EXPECT_TRUE(Near(session.Vertex(4), {2.5f, 0, 0}));
  EXPECT_TRUE(Near(session.Vertex(5), {3.5f, 0, 0}));
  EXPECT_TRUE(Near(session.Vertex(6), {3, 1, 0}));
  // Compared exactly, not with Near: a vertex outside the selection must not be written at all,
  // even though it shares face 0 with vertex 0.
  EXPECT_EQ(session.Vertex(1), (Point3{1, -1, 0})) << "not selected";
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

TEST(MovePick, ShiftClickOnTheOnlySelectedElementLeavesNothingToDrag) {
  Session session;
  BuildQuadAndTriangle(session.target());
  session.host.doc().SelectFace(0, 0);
  const Pixel inside = session.PixelOf(kFront, {0, 0.5f, 0});
  EXPECT_EQ(session.LeftDown(kFront, inside, kButtonShift), 1);
  EXPECT_TRUE(session.host.doc().selectedFaces.empty());
  // A move of 30 pixels would shift the face by 0.6 if it were still held; 0 leaves the move to
  // the host.
  EXPECT_EQ(session.LeftMove(kFront, {inside.x + 30, inside.y}, kButtonShift), 0);
  // The release is claimed although the move was not, yet it must add no undo step.
  EXPECT_EQ(session.LeftUp(kFront, {inside.x + 30, inside.y}, kButtonShift), 1);
  EXPECT_EQ(session.Vertex(0), (Point3{-1, -1, 0}));
  EXPECT_EQ(session.host.undoCount, 0);
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

}  // namespace
