// The release of a drag with the host's symmetry editing on: mirror partners, the two-line placement of a
// pair from one view, vertices on the plane or their own partner, and "SnapSymmetryCenter".

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "host/EventCodes.h"
#include "tests/support/Session.h"

namespace {

// A quad across the plane x = 0: vertices 0 and 1, 3 and 2 are mirror pairs.
void BuildMirroredQuad(sim::Object& mesh) {
  for (Point3 p : {Point3{1, 0, 0}, Point3{-1, 0, 0}, Point3{-1, 1, 0}, Point3{1, 1, 0}}) {
    mesh.AddVertex(p);
  }
  mesh.AddFace({0, 1, 2, 3});
}

TEST(MoveSymmetry, ThePartnerOfADraggedVertexGoesToItsMirrorImageThenBothByTwoLines) {
  Session session;
  session.host.editOptions.symmetry = 1;
  BuildMirroredQuad(session.target());

  const Pixel from = session.PixelOf(kPerspective, session.Vertex(0));
  session.LeftDown(kPerspective, from);
  session.LeftMove(kPerspective, {from.x + 20, from.y - 10});
  session.host.ResetCounters();
  session.LeftUp(kPerspective, {from.x + 20, from.y - 10});
  const Point3 dragged = session.Vertex(0);
  EXPECT_FALSE(Near(dragged, {1, 0, 0}, 0.1f)) << "the drag moved it";
  EXPECT_EQ(session.Vertex(1), MirrorX(dragged));
  EXPECT_EQ(session.Vertex(2), (Point3{-1, 1, 0})) << "not in the list, not a partner of it";
  EXPECT_EQ(session.host.redrawAllRequests, 1) << "the partners are shown";
  EXPECT_EQ(session.host.undoCount, 1);

  // Now drag the partner, vertex 1, to where the screen shows a point P of vertex 0's line of sight as
  // the mirrored camera sees it. The drop keeps vertex 1 at its own screen depth, away from P; the two
  // lines meet at P, so vertex 1 goes there and vertex 0, at P's mirror image, stays where it was shown.
  const Point3 mirroredEye = MirrorX(session.host.scene(kPerspective).camera.position);
  const Point3 q = MirrorX(dragged);
  const Point3 p = q + 0.1f * (q - mirroredEye);
  const ScreenPoint shownBefore = session.host.scene(kPerspective).WorldToScreen(dragged);
  const Pixel target = session.PixelOf(kPerspective, p);
  session.LeftDown(kPerspective, session.PixelOf(kPerspective, q));
  session.LeftMove(kPerspective, target);
  const Point3 dropped = session.Vertex(1);
  EXPECT_FALSE(Near(dropped, p, 0.1f)) << "dropped at its own depth";
  session.LeftUp(kPerspective, target);

  EXPECT_TRUE(Near(session.Vertex(1), p, 0.03f));
  EXPECT_EQ(session.Vertex(0), MirrorX(session.Vertex(1)));
  const ScreenPoint shownAfter = session.host.scene(kPerspective).WorldToScreen(session.Vertex(0));
  EXPECT_NEAR(shownAfter.x, shownBefore.x, 1.0f);
  EXPECT_NEAR(shownAfter.y, shownBefore.y, 1.0f);
  EXPECT_EQ(session.host.undoCount, 2);
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

// Releases with symmetry on, in the front view (+x right, +y up, 50 pixels a unit), of one face over the
// case's vertices: what each kind of vertex does at the release. A vertex is never sent to the far side
// of the plane for being its own partner, and "SnapSymmetryCenter" moves only centre vertices (on the
// plane or their own partner at the press) onto it.
TEST(MoveSymmetry, EachKindOfVertexAtTheRelease) {
  constexpr int kFaceCentre = -1;
  struct DragOf {
    int vertex;  // the vertex pressed on, or kFaceCentre: the face, pressed at its centroid
    Pixel by;    // the drag, in pixels
  };
  struct Case {
    const char* what;
    bool snap;     // "SnapSymmetryCenter"
    int symmetry;  // the host's symmetry editing
    std::vector<Point3> vertices;
    std::vector<DragOf> drags;
    std::vector<Point3> expected;                  // after the last release
    std::vector<std::pair<int, int>> mirrorPairs;  // exact mirror images after every release
  };
  const Case cases[] = {
      {"its own partner near the plane, dragged up three times, keeps its side",
       false,
       1,
       {{0.3f, 0, 0}, {2, 0, 0}, {2, 1, 0}},
       {{0, {0, -10}}, {0, {0, -10}}, {0, {0, -10}}},
       {{0.3f, 0.6f, 0}, {2, 0, 0}, {2, 1, 0}},
       {}},
      {"its own partner, with SnapSymmetryCenter, goes onto the plane",
       true,
       1,
       {{0.3f, 0, 0}, {2, 0, 0}, {2, 1, 0}},
       {{0, {0, -10}}, {0, {5, -10}}},
       {{0, 0.4f, 0}, {2, 0, 0}, {2, 1, 0}},
       {}},
      {"on the plane, dragged off it, stays where it was dropped",
       false,
       1,
       {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}},
       {{0, {10, -25}}},
       {{0.2f, 0.5f, 0}, {2, 0, 0}, {2, 1, 0}},
       {}},
      {"on the plane, dragged off it, with SnapSymmetryCenter comes back onto it",
       true,
       1,
       {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}},
       {{0, {10, -25}}},
       {{0, 0.5f, 0}, {2, 0, 0}, {2, 1, 0}},
       {}},
      {"on the plane, with SnapSymmetryCenter but symmetry off, stays where it was dropped",
       true,
       0,
       {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}},
       {{0, {10, -25}}},
       {{0.2f, 0.5f, 0}, {2, 0, 0}, {2, 1, 0}},
       {}},
      {"an unpaired vertex away from the plane, with SnapSymmetryCenter, moves by the drag only",
       true,
       1,
       {{2, 0, 0}, {3, 0, 0}, {2, 1, 0}},
       {{0, {10, -25}}},
       {{2.2f, 0.5f, 0}, {3, 0, 0}, {2, 1, 0}},
       {}},
      {"a selected face away from the plane, with SnapSymmetryCenter, moves by the drag only",
       true,
       1,
       {{5, 0, 0}, {7, 0, 0}, {7, 1, 0}},
       {{kFaceCentre, {1, 0}}},
       {{5.02f, 0, 0}, {7.02f, 0, 0}, {7.02f, 1, 0}},
       {}},
      {"a pair dragged alternately: the partner follows each release, the two-line placement after it",
       true,
       1,
       {{1, 0, 0}, {-1, 0, 0}, {-1, 1, 0}, {1, 1, 0}},
       {{0, {10, -10}}, {1, {-5, -10}}, {0, {5, 0}}},
       {{1.4f, 0.4f, 0}, {-1.4f, 0.4f, 0}, {-1, 1, 0}, {1, 1, 0}},
       {{0, 1}}},
  };
  for (const Case& c : cases) {
    Session session(c.snap ? "[Action]\r\nSnapSymmetryCenter=1\r\n" : "");
    session.host.editOptions.symmetry = c.symmetry;
    std::vector<int> face;
    for (Point3 p : c.vertices) {
      face.push_back(session.target().AddVertex(p));
    }
    session.target().AddFace(face);
    for (size_t d = 0; d < c.drags.size(); ++d) {
      Point3 grab = {0, 0, 0};
      if (c.drags[d].vertex == kFaceCentre) {
        for (size_t v = 0; v < c.vertices.size(); ++v) {
          grab = grab + (1.0f / static_cast<float>(c.vertices.size())) * session.Vertex(static_cast<int>(v));
        }
      } else {
        grab = session.Vertex(c.drags[d].vertex);
      }
      const Pixel from = session.PixelOf(kFront, grab);
      session.Drag(kFront, from, {from.x + c.drags[d].by.x, from.y + c.drags[d].by.y});
      for (const auto& pair : c.mirrorPairs) {
        EXPECT_EQ(session.Vertex(pair.second), MirrorX(session.Vertex(pair.first)))
            << c.what << ", drag " << d;
      }
    }
    for (size_t v = 0; v < c.expected.size(); ++v) {
      EXPECT_TRUE(Near(session.Vertex(static_cast<int>(v)), c.expected[v])) << c.what << ", vertex " << v;
    }
    if (c.snap && c.symmetry != 0 && c.expected[0].x == 0.0f) {
      EXPECT_EQ(session.Vertex(0).x, 0.0f) << c.what << ": exactly on the plane";
    }
    EXPECT_EQ(session.host.undoCount, static_cast<int>(c.drags.size())) << c.what;
    EXPECT_TRUE(session.host.misuseLog.empty()) << c.what << session.Misuse();
  }
}

// The partner of a dragged vertex is a vertex across the plane, or the vertex itself: a vertex on the
// plane or on the dragged vertex's own side stays where it is, however near the mirror point. One quad,
// vertex 1 dragged up by 0.5 in the front view; vertex 0 is never selected.
TEST(MoveSymmetry, OnlyAVertexAcrossThePlaneFollowsAsThePartner) {
  struct Case {
    const char* what;
    Point3 vertex0;  // the unselected neighbour
    Point3 vertex1;  // the dragged vertex
    Point3 expected0;
  };
  const Case cases[] = {
      {"a seam vertex on x = 0", {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0}},
      {"a seam vertex on x = -0", {-0.0f, 0, 0}, {0.5f, 0, 0}, {0, 0, 0}},
      {"a vertex on the dragged vertex's side, within the radius", {0.2f, 0, 0}, {0.5f, 0, 0}, {0.2f, 0, 0}},
      {"a vertex across the plane, within the radius", {-0.4f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 0.5f, 0}},
      {"a vertex across the plane, farther than the dragged vertex's own mirror image",
       {-1.2f, 0, 0},
       {0.3f, 0, 0},
       {-1.2f, 0, 0}},
  };
  for (const Case& c : cases) {
    Session session;
    session.host.editOptions.symmetry = 1;
    for (Point3 p : {c.vertex0, c.vertex1, Point3{c.vertex1.x, 1, 0}, Point3{0, 1, 0}}) {
      session.target().AddVertex(p);
    }
    session.target().AddFace({0, 1, 2, 3});
    const Pixel from = session.PixelOf(kFront, c.vertex1);
    session.Drag(kFront, from, {from.x, from.y - 25});
    EXPECT_TRUE(Near(session.Vertex(1), c.vertex1 + Point3{0, 0.5f, 0})) << c.what;
    EXPECT_EQ(session.Vertex(0), c.expected0 == c.vertex0 ? c.vertex0 : MirrorX(session.Vertex(1))) << c.what;
    EXPECT_TRUE(Near(session.Vertex(0), c.expected0)) << c.what;
    EXPECT_EQ(session.Vertex(3), (Point3{0, 1, 0})) << c.what;
    EXPECT_EQ(session.host.undoCount, 1) << c.what;
    EXPECT_TRUE(session.host.misuseLog.empty()) << c.what << session.Misuse();
  }
}

// A partner found at an earlier press moves nothing at a later release when the later press does not find
// it again: the vertex moved away meanwhile (with symmetry off), or the host renumbered the vertices.
TEST(MoveSymmetry, APartnerOfAnEarlierPressIsNotUsedAgain) {
  {
    Session session;
    session.host.editOptions.symmetry = 1;
    session.AddFaceOver({{1, 0, 0}, {-1, 0, 0}, {-1, 3, 0}, {1, 3, 0}});
    Pixel from = session.PixelOf(kFront, session.Vertex(0));
    session.Drag(kFront, from, {from.x, from.y - 10});
    ASSERT_TRUE(Near(session.Vertex(1), {-1, 0.2f, 0}));

    session.host.editOptions.symmetry = 0;
    from = session.PixelOf(kFront, session.Vertex(1));
    session.Drag(kFront, from, {from.x - 100, from.y});
    ASSERT_TRUE(Near(session.Vertex(1), {-3, 0.2f, 0}));

    session.host.editOptions.symmetry = 1;
    from = session.PixelOf(kFront, session.Vertex(0));
    session.Drag(kFront, from, {from.x, from.y - 10});
    EXPECT_TRUE(Near(session.Vertex(0), {1, 0.4f, 0}));
    EXPECT_TRUE(Near(session.Vertex(1), {-3, 0.2f, 0})) << "no vertex lies within 1.0 of the mirror point";
    EXPECT_EQ(session.host.undoCount, 3);
    EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
  }
  {
    Session session;
    session.host.editOptions.symmetry = 1;
    // Vertex 0 and its triangle lie far off; the pair 1 and 2 is found at the first press.
    for (Point3 p : {Point3{9, 9, 0}, Point3{1, 0, 0}, Point3{-1, 0, 0}, Point3{-2, 3, 0}, Point3{9, 10, 0},
                     Point3{10, 9, 0}}) {
      session.target().AddVertex(p);
    }
    session.target().AddFace({1, 2, 3});
    session.target().AddFace({0, 4, 5});
    Pixel from = session.PixelOf(kFront, session.Vertex(1));
    session.Drag(kFront, from, {from.x, from.y - 10});
    ASSERT_TRUE(Near(session.Vertex(2), {-1, 0.2f, 0}));

    // Every index moves down by one: index 1 is now the old vertex 2, index 2 the old vertex 3, which has
    // no partner.
    session.target().DeleteVertex(0);
    session.target().Compact();
    from = session.PixelOf(kFront, session.Vertex(2));
    session.Drag(kFront, from, {from.x, from.y - 10});
    EXPECT_TRUE(Near(session.Vertex(2), {-2, 3.2f, 0}));
    EXPECT_TRUE(Near(session.Vertex(1), {-1, 0.2f, 0}));
    EXPECT_TRUE(Near(session.Vertex(0), {1, 0.2f, 0}));
    EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
  }
}

// Both halves of every pair selected: each vertex moves by the drag alone, whatever the numbering, and
// neither edge of the quad changes its length.
TEST(MoveSymmetry, BothHalvesOfAPairListedKeepTheDrag) {
  Session session;
  session.host.editOptions.symmetry = 1;
  BuildMirroredQuad(session.target());
  const Pixel centre = session.PixelOf(kFront, {0, 0.5f, 0});
  session.LeftDown(kFront, centre);  // selects the face
  session.LeftUp(kFront, centre);
  session.Drag(kFront, centre, {centre.x + 50, centre.y});
  const Point3 expected[] = {{2, 0, 0}, {0, 0, 0}, {0, 1, 0}, {2, 1, 0}};
  for (int v = 0; v < 4; ++v) {
    EXPECT_TRUE(Near(session.Vertex(v), expected[v])) << "vertex " << v;
  }
  EXPECT_EQ(session.host.undoCount, 1);
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

// The host takes the last drag back between two steps of the next one: the drag goes on from where the
// host has the vertex, and the release mirrors the partner there.
TEST(MoveSymmetry, AnUndoBetweenTwoDragStepsIsKept) {
  Session session;
  session.host.editOptions.symmetry = 1;
  BuildMirroredQuad(session.target());
  Pixel from = session.PixelOf(kFront, session.Vertex(0));
  session.Drag(kFront, from, {from.x, from.y - 25});
  ASSERT_TRUE(Near(session.Vertex(1), {-1, 0.5f, 0}));

  from = session.PixelOf(kFront, session.Vertex(0));
  session.LeftDown(kFront, from);
  session.LeftMove(kFront, {from.x, from.y - 5});
  ASSERT_TRUE(Near(session.Vertex(0), {1, 0.6f, 0}));
  ASSERT_TRUE(session.host.Undo());
  ASSERT_EQ(session.Vertex(0), (Point3{1, 0, 0}));
  ASSERT_EQ(session.Vertex(1), (Point3{-1, 0, 0}));
  session.LeftMove(kFront, {from.x, from.y - 10});
  EXPECT_TRUE(Near(session.Vertex(0), {1, 0.1f, 0})) << "the undone position plus the later step";
  session.LeftUp(kFront, {from.x, from.y - 10});
  EXPECT_TRUE(Near(session.Vertex(0), {1, 0.1f, 0}));
  EXPECT_EQ(session.Vertex(1), MirrorX(session.Vertex(0)));
  EXPECT_EQ(session.Vertex(2), (Point3{-1, 1, 0}));
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

// The pairs do not hang on the vertices' numbering: each listed vertex keeps its own search's answer, and
// a partner that is not listed is placed by the listed vertex whose mirror point lies nearest it. Each
// case is built with its vertices numbered as given and in reverse; both give the same document.
TEST(MoveSymmetry, ThePairsAreTheSameWhateverTheNumbering) {
  struct Case {
    const char* what;
    std::vector<Point3> vertices;  // the first two are listed
    std::vector<Point3> expected;  // after dragging the listed ones up by 0.5
  };
  const Case cases[] = {
      // v3's search reaches v1, which is listed; v1's own answer, w, follows v1.
      {"a listed vertex's partner chosen by another listed vertex too",
       {{1, 0, 0}, {-1.3f, 0, 0}, {-1, 0, 0}},
       {{1, 0.5f, 0}, {-1.3f, 0.5f, 0}, {-1, 0.5f, 0}}},
      // Both choose w: the nearer, the first, places it.
      {"two listed vertices choose one partner",
       {{1, 0, 0}, {1.25f, 0, 0}, {-1.1f, 0, 0}},
       {{1, 0.5f, 0}, {1.25f, 0.5f, 0}, {-1, 0.5f, 0}}},
  };
  for (const Case& c : cases) {
    for (bool reversed : {false, true}) {
      const std::string what = std::string(c.what) + (reversed ? ", numbered in reverse" : "");
      Session session;
      session.host.editOptions.symmetry = 1;
      std::vector<int> index(c.vertices.size());
      for (size_t k = 0; k < c.vertices.size(); ++k) {
        const size_t at = reversed ? c.vertices.size() - 1 - k : k;
        index[at] = session.target().AddVertex(c.vertices[at]);
      }
      session.target().AddFace(index);
      session.host.doc().SelectVertex(0, index[0]);
      session.host.doc().SelectVertex(0, index[1]);
      const Pixel from = session.PixelOf(kFront, c.vertices[0]);
      session.Drag(kFront, from, {from.x, from.y - 25});
      for (size_t k = 0; k < c.vertices.size(); ++k) {
        EXPECT_TRUE(Near(session.Vertex(index[k]), c.expected[k])) << what << ": vertex " << k;
      }
      EXPECT_EQ(session.host.undoCount, 1) << what;
      EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
    }
  }
}

// A renumbering between the press and the release (a deletion and compaction): the release places the
// partner of the vertex the user pressed, found by the unique IDs the press kept, and touches nothing else.
TEST(MoveSymmetry, ARenumberingBeforeTheReleasePlacesThePressedVertexsPartner) {
  Session session;
  session.host.editOptions.symmetry = 1;
  session.AddFaceOver({{5, 5, 0}, {6, 5, 0}, {5, 6, 0}});               // vertices 0 to 2, deleted below
  session.AddFaceOver({{1, 0, 0}, {-1, 0, 0}, {-1, 1, 0}, {1, 1, 0}});  // vertices 3 to 6
  const Pixel from = session.PixelOf(kFront, {1, 0, 0});
  session.LeftDown(kFront, from);
  session.LeftMove(kFront, {from.x, from.y - 25});
  for (int v : {0, 1, 2}) {
    session.target().DeleteVertex(v);
  }
  session.target().Compact();  // the quad is now vertices 0 to 3
  session.LeftUp(kFront, {from.x, from.y - 25});
  EXPECT_TRUE(Near(session.Vertex(0), {1, 0.5f, 0}));
  EXPECT_EQ(session.Vertex(1), MirrorX(session.Vertex(0)));
  EXPECT_EQ(session.Vertex(2), (Point3{-1, 1, 0}));
  EXPECT_EQ(session.Vertex(3), (Point3{1, 1, 0}));
  EXPECT_EQ(session.host.undoCount, 1);
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

// A stroke laid in a perspective view from (3, 2, 10), placed from the front view with symmetry on: the
// vertices of the mirrored half have for old lines of sight the mirror images of their stroke points'.
// A Ctrl drag in the front view slides a vertex of either half along its own old line of sight, so that
// after the release the laid half still shows where it was in the stroke's view.
TEST(MoveSymmetry, ACtrlDragOfEitherHalfOfAStrokeKeepsTheLaidHalfOnItsLinesOfSight) {
  for (int dragged : {2, 0}) {  // the mirrored half's first vertex, then the laid half's
    const std::string what = dragged == 2 ? "the mirrored half" : "the laid half";
    Session session("", Session::Mode::draw);
    session.SetSymmetry(true);
    session.host.scene(kPerspective).camera.position = {3, 2, 10};
    const std::vector<Point3> laid = {{1, 1, 0}, {2, 0.5f, -1}};
    session.LayStroke(kPerspective, laid);
    session.EndStroke(kPerspective);
    session.PlaceAll(kFront, laid);
    ASSERT_EQ(session.Vertices().size(), 4u) << what;
    ASSERT_TRUE(Near(session.Vertex(2), MirrorX(session.Vertex(0)))) << what << ": the mirrored pass";
    const ScreenPoint shown = session.host.scene(kPerspective).WorldToScreen(session.Vertex(0));
    const Point3 before = session.Vertex(dragged);

    session.Click(IDC_MOVE);
    session.host.editOptions.editVertex = 1;
    const Pixel from = session.PixelOf(kFront, before);
    session.Drag(kFront, from, {from.x + 30, from.y - 10}, kButtonCtrl);
    EXPECT_FALSE(Near(session.Vertex(dragged), before, 0.1f)) << what << ": the drag moved it";
    EXPECT_TRUE(Near(session.Vertex(2 - dragged), MirrorX(session.Vertex(dragged)))) << what;
    const ScreenPoint after = session.host.scene(kPerspective).WorldToScreen(session.Vertex(0));
    EXPECT_NEAR(after.x, shown.x, 0.5f) << what;
    EXPECT_NEAR(after.y, shown.y, 0.5f) << what;
    EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
  }
}

}  // namespace
