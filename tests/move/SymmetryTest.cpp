// The release of a drag with the host's symmetry editing on: mirror partners, the two-line placement of a
// pair from one view, and "SnapSymmetryCenter" for vertices without a partner.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/EventCodes.h"
#include "tests/move/MoveSession.h"

namespace {

constexpr int kFront = 1;
constexpr int kPerspective = 3;

// A quad across the plane x = 0: vertices 0 and 1, 3 and 2 are mirror pairs.
void BuildMirroredQuad(sim::Object& mesh) {
  for (Point3 p : {Point3{1, 0, 0}, Point3{-1, 0, 0}, Point3{-1, 1, 0}, Point3{1, 1, 0}}) {
    mesh.AddVertex(p);
  }
  mesh.AddFace({0, 1, 2, 3});
}

TEST(MoveSymmetry, ThePartnerOfADraggedVertexGoesToItsMirrorImageThenBothByTwoLines) {
  MoveSession session;
  session.host.editOptions.symmetry = 1;
  BuildMirroredQuad(session.mesh);

  const Pixel from = session.At(kPerspective, session.Vertex(0));
  session.Press(kPerspective, from);
  session.DragTo(kPerspective, {from.x + 20, from.y - 10});
  session.host.ResetCounters();
  session.Release(kPerspective, {from.x + 20, from.y - 10});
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
  const Pixel target = session.At(kPerspective, p);
  session.Press(kPerspective, session.At(kPerspective, q));
  session.DragTo(kPerspective, target);
  const Point3 dropped = session.Vertex(1);
  EXPECT_FALSE(Near(dropped, p, 0.1f)) << "dropped at its own depth";
  session.Release(kPerspective, target);

  EXPECT_TRUE(Near(session.Vertex(1), p, 0.03f));
  EXPECT_EQ(session.Vertex(0), MirrorX(session.Vertex(1)));
  const ScreenPoint shownAfter = session.host.scene(kPerspective).WorldToScreen(session.Vertex(0));
  EXPECT_NEAR(shownAfter.x, shownBefore.x, 1.0f);
  EXPECT_NEAR(shownAfter.y, shownBefore.y, 1.0f);
  EXPECT_EQ(session.host.undoCount, 2);
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

TEST(MoveSymmetry, AVertexThatIsItsOwnPartnerGoesToItsMirrorImage) {
  MoveSession session;
  session.host.editOptions.symmetry = 1;
  for (Point3 p : {Point3{0.3f, 0, 0}, Point3{2, 0, 0}, Point3{2, 1, 0}}) {
    session.mesh.AddVertex(p);
  }
  session.mesh.AddFace({0, 1, 2});
  const Pixel from = session.At(kFront, {0.3f, 0, 0});
  session.Drag(kFront, from, {from.x + 5, from.y});  // to x = 0.4
  EXPECT_TRUE(Near(session.Vertex(0), {-0.4f, 0, 0}));
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

TEST(MoveSymmetry, SnapSymmetryCenterPutsUnpairedVerticesOnTheSymmetryPlane) {
  struct Case {
    const char* settings;
    int symmetry;
    bool onPlane;
  };
  const Case cases[] = {
      {"[Action]\r\nSnapSymmetryCenter=1\r\n", 1, true},
      {"[Action]\r\nSnapSymmetryCenter=0\r\n", 1, false},
      {"", 1, false},
      {"[Action]\r\nSnapSymmetryCenter=1\r\n", 0, false},
  };
  for (const Case& c : cases) {
    MoveSession session(c.settings);
    session.host.editOptions.symmetry = c.symmetry;
    for (Point3 p : {Point3{2, 0, 0}, Point3{3, 0, 0}, Point3{2, 1, 0}}) {
      session.mesh.AddVertex(p);  // nothing near their mirror images
    }
    session.mesh.AddFace({0, 1, 2});
    const Pixel from = session.At(kFront, {2, 0, 0});
    session.Drag(kFront, from, {from.x + 10, from.y - 25});
    const std::string what = std::string(c.settings) + " symmetry " + std::to_string(c.symmetry);
    EXPECT_TRUE(Near(session.Vertex(0), {c.onPlane ? 0.0f : 2.2f, 0.5f, 0})) << what;
    if (c.onPlane) {
      EXPECT_EQ(session.Vertex(0).x, 0.0f) << what;
    }
    EXPECT_EQ(session.Vertex(1), (Point3{3, 0, 0})) << what;
    EXPECT_TRUE(session.host.misuseLog.empty()) << what << session.Misuse();
  }
}

}  // namespace
