// The line-of-sight snaps when the two lines of sight look from nearly opposite sides: the MOVE drag and
// the DRAW placement in a view turned by about 180 degrees, and the release's two-line construction in a
// view that looks along the x axis, whose mirror image looks the other way. Such lines are nearly parallel
// and meet nowhere in particular, so the snaps fall back and no point is thrown away in depth.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/EventCodes.h"
#include "tests/support/Session.h"

namespace {

// Turns the pane's camera about its look-at point around world y, as the user orbits it.
void Orbit(sim::Host& host, int scene, double degrees) {
  sim::Camera camera = host.scene(scene).camera;
  const double a = degrees * 3.14159265358979323846 / 180.0;
  const double dx = camera.position.x - camera.lookAt.x;
  const double dz = camera.position.z - camera.lookAt.z;
  camera.position.x = static_cast<float>(camera.lookAt.x + dx * std::cos(a) + dz * std::sin(a));
  camera.position.z = static_cast<float>(camera.lookAt.z - dx * std::sin(a) + dz * std::cos(a));
  host.TurnCamera(scene, camera);
  host.SceneUpdated(scene);
}

// A quad with a corner at (1, 1, 1), vertex 0.
void BuildQuad(sim::Object& mesh) {
  for (Point3 p : {Point3{1, 1, 1}, Point3{2, 1, 1}, Point3{2, 2, 1}, Point3{1, 2, 1}}) {
    mesh.AddVertex(p);
  }
  mesh.AddFace({0, 1, 2, 3});
}

// The corner is grabbed in the front view, the view is turned, and the corner is dragged 10 pixels
// sideways: without a key it stays at the depth it was grabbed at, with Ctrl on its old line of sight.
TEST(OppositeViews, DragInATurnedViewKeepsTheDepth) {
  for (double turn : {178.0, 180.0, 182.0}) {
    for (int keys : {0, kButtonCtrl}) {
      const std::string what = std::to_string(turn) + (keys != 0 ? " degrees, ctrl" : " degrees");
      Session session;
      BuildQuad(session.target());
      const Pixel grabbed = session.PixelOf(kFront, {1, 1, 1});
      session.LeftDown(kFront, grabbed);
      session.LeftUp(kFront, grabbed);
      Orbit(session.host, kFront, turn);

      const Pixel from = session.PixelOf(kFront, {1, 1, 1});
      session.LeftDown(kFront, from, keys);
      session.LeftMove(kFront, {from.x + 10, from.y}, keys);
      session.LeftUp(kFront, {from.x + 10, from.y}, keys);
      const Point3 moved = session.Vertex(0);
      if (keys != 0) {
        EXPECT_EQ(moved, (Point3{1, 1, 1})) << what << ": the old line of sight gives no nearer point";
      } else {
        // 10 pixels are 0.2 units; turned by a few degrees from the old view, the screen plane through the
        // corner tilts by as much.
        EXPECT_NEAR(Distance(moved, {1, 1, 1}), 0.2f, 0.01f) << what;
        EXPECT_NEAR(moved.z, 1.0f, 0.01f) << what << ": no move in depth";
        EXPECT_EQ(moved.y, 1.0f) << what;
      }
      EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
    }
  }
}

// A mirror pair, vertex 0 at x = 1 and vertex 1 at x = -1. Vertex 1 is dragged in the front view, so that
// vertex 0 becomes its mirror image; vertex 0 dragged next in the side view, turned so that it looks along
// the x axis (its mirror image then looks 180 degrees the other way) or 1 degree beside it (178 degrees),
// is placed by the two-line construction. Those lines are nearly parallel: the pair stays where it was
// dropped and its mirror image, instead of being thrown along the x axis.
TEST(OppositeViews, TwoLinePlacementAlongTheMirrorAxisKeepsTheDrop) {
  for (double turn : {0.0, 1.0, -1.0}) {
    const std::string what = "side view turned by " + std::to_string(turn) + " degrees";
    Session session;
    session.host.editOptions.symmetry = 1;
    for (Point3 p : {Point3{1, 0, 0}, Point3{-1, 0, 0}, Point3{-1, 1, 0}, Point3{1, 1, 0}}) {
      session.target().AddVertex(p);
    }
    session.target().AddFace({0, 1, 2, 3});

    const Pixel start = session.PixelOf(kFront, {-1, 0, 0});
    session.Drag(kFront, start, {start.x - 10, start.y + 10});
    const Point3 first = session.Vertex(1);
    ASSERT_EQ(session.Vertex(0), MirrorX(first)) << what;

    Orbit(session.host, kSide, turn);
    // The side camera sits on the +x side, so the press finds vertex 0, in front of vertex 1.
    ASSERT_GT(session.host.scene(kSide).camera.position.x, 0.0f);
    const Pixel from = session.PixelOf(kSide, session.Vertex(0));
    const Pixel to = {from.x + 10, from.y - 10};
    session.LeftDown(kSide, from);
    session.LeftMove(kSide, to);
    const Point3 dropped = session.Vertex(0);
    ASSERT_NE(dropped, MirrorX(first)) << what << ": the drag moved vertex 0";
    session.LeftUp(kSide, to);

    EXPECT_EQ(session.Vertex(0), dropped) << what;
    EXPECT_EQ(session.Vertex(1), MirrorX(dropped)) << what;
    EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
  }
}

using OppositePlacement = DrawSession;

// A stroke laid in the front view and placed in the front view turned round, aiming 10 pixels beside each
// point: without Ctrl each point goes to the pick under the cursor, with Ctrl it stays where it was laid.
TEST_F(OppositePlacement, ViewTurnedRoundPlacesAtThePickOrKeepsTheStroke) {
  const std::vector<Point3> points = {{0.4f, 0.2f, 0.0f}, {1.0f, 0.6f, 0.2f}, {0.6f, -0.8f, 0.4f}};
  const sim::Camera front = host.scene(kFront).camera;
  for (double turn : {178.0, 180.0, 182.0}) {
    for (int keys : {0, kButtonCtrl}) {
      const std::string what = std::to_string(turn) + (keys != 0 ? " degrees, ctrl" : " degrees");
      NewDocument();
      host.TurnCamera(kFront, front);
      std::vector<Point3> laid;
      for (Point3 p : points) {
        laid.push_back(PickOf(kFront, PixelOf(kFront, p)));
      }
      LayStroke(kFront, points);
      EndStroke(kFront);
      Orbit(host, kFront, turn);
      std::vector<Point3> expected;
      for (Point3 p : points) {
        const Pixel at = PixelOf(kFront, p);
        const Pixel aim = {at.x + 10, at.y};
        expected.push_back(keys == 0 ? PickOf(kFront, aim) : laid[expected.size()]);
        Place(kFront, aim, keys);
      }
      ExpectPointsNear(Vertices(), expected, 1e-4f, what);
    }
  }
}

}  // namespace
