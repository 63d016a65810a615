// Snapshots, poses and conversions against the simulated host's views: picked points lie on their
// pixel's line of sight as the snapshot describes it, and project back onto that pixel.

#include <cmath>
#include <string>
#include <vector>

#include "geometry/SceneConversions.h"
#include "geometry/SightLine.h"
#include "geometry/ViewSnapshot.h"
#include "tests/SimulatedHostTest.h"

namespace {

class SimulatedViews : public SimulatedHostTest {
 protected:
  MQScene Scene(int i) const { return sim_.sceneHandle(i); }

  // Puts an extra camera into view 3, the perspective pane.
  void UseCamera(Point3 position, Point3 lookAt, float fieldOfView) {
    sim::Camera& camera = sim_.scene(3).camera;
    camera.position = position;
    camera.lookAt = lookAt;
    camera.fieldOfView = fieldOfView;
  }
};

// The cosine of the angle between two directions, in double.
double CosineBetween(Point3 a, Point3 b) {
  const double na = std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z);
  const double nb = std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z);
  return (double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z) / (na * nb);
}

TEST_F(SimulatedViews, SnapshotsOfTheDefaultPanes) {
  const ViewSnapshot top = CaptureViewSnapshot(Scene(0));
  EXPECT_TRUE(top.orthographic);
  EXPECT_EQ(top.sight, (Point3{0, 100, 0}));  // camera position - look-at point
  const ViewSnapshot perspective = CaptureViewSnapshot(Scene(3));
  EXPECT_FALSE(perspective.orthographic);
  EXPECT_EQ(perspective.sight, (Point3{8, 6, 10}));
}

TEST_F(SimulatedViews, APickedPointLiesOnItsLineOfSightAndProjectsBackOntoItsPixel) {
  struct View {
    const char* name;
    int scene;
    Point3 position;
    Point3 lookAt;
    float fieldOfView;
  };
  const std::vector<View> views = {
      {"top", 0, {}, {}, 0},
      {"front", 1, {}, {}, 0},
      {"side", 2, {}, {}, 0},
      {"perspective", 3, {}, {}, 0},
      {"oblique orthographic", 3, {30, -20, 50}, {2, 3, 4}, 0.0f},
      {"far perspective", 3, {400, 300, -500}, {0, 0, 0}, 0.3f},
  };
  for (const View& view : views) {
    if (view.position != view.lookAt) {
      UseCamera(view.position, view.lookAt, view.fieldOfView);
    }
    const ViewSnapshot snapshot = CaptureViewSnapshot(Scene(view.scene));
    for (int x : {0, 37, 200, 399}) {
      for (int y : {0, 150, 299}) {
        const Point3 picked = PickPoint(Scene(view.scene), x, y);
        const ScreenPoint back = WorldToScreen(Scene(view.scene), picked);
        // The far camera picks points about 700 units out, where a float step is 6e-5; at the pick depth,
        // about one unit from the camera, that is a few hundredths of a pixel.
        EXPECT_NEAR(back.x, x, 0.05) << view.name << " " << x << ", " << y;
        EXPECT_NEAR(back.y, y, 0.05) << view.name << " " << x << ", " << y;
        EXPECT_NEAR(back.depth, kPickDepth, 1e-5) << view.name << " " << x << ", " << y;
        // A deeper point of the same pixel lies ahead along the snapshot's line of sight through the picked
        // one.
        const Point3 deeper =
            ScreenToWorld(Scene(view.scene), static_cast<float>(x), static_cast<float>(y), 0.05f);
        EXPECT_GT(CosineBetween(SightDirection(snapshot, picked), deeper - picked), 1.0 - 1e-6)
            << view.name << " " << x << ", " << y;
      }
    }
  }
}

TEST_F(SimulatedViews, ARestoredPoseIsTheCapturedOneStandingUpright) {
  sim::Camera& camera = sim_.scene(3).camera;
  camera.up = {1, 0, 0};
  const sim::Camera before = camera;
  const CameraPose pose = CaptureCameraPose(Scene(3));

  UseCamera({1, 2, 3}, {4, 5, 6}, 0.0f);
  camera.angle = {7, 8, 9};
  RestoreCameraPose(Scene(3), pose);

  EXPECT_EQ(camera.position, before.position);
  EXPECT_EQ(camera.lookAt, before.lookAt);
  EXPECT_EQ(camera.angle, before.angle);
  EXPECT_EQ(camera.fieldOfView, before.fieldOfView);
  EXPECT_EQ(camera.up, (Point3{0, 1, 0}));
}

}  // namespace
