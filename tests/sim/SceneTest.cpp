// The simulated views: world/screen conversions, the default layout, and the scene values.
//
// Index: cameras under test, conversions (inverse, line of sight, depth), default panes, the scene values
// through MQScene_FloatValue.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "sim/Host.h"
#include "sim/HostExports.h"
#include "sim/Scene.h"

namespace {

// Checks the views' geometry directly on sim::Scene and again through MQScene_FloatValue. The
// first tests run the nine cameras of Cameras() through both conversions and allow for float
// rounding in the tolerances, because a fixed limit would be too tight for distant cameras or too
// loose for near ones. Later tests pin the default panes and the perspective scale. The
// SimSceneValues tests then read, write and convert on a host's own scenes and look at the cameras
// and misuseLog for the outcome. A field of view of 0 makes a camera orthographic.
struct CameraCase {
  const char* name;
  sim::Camera camera;
};

sim::Camera MakeCamera(Point3 position, Point3 lookAt, float fieldOfView) {
  // Fields not set here keep Camera's defaults, the size and the near and far planes among them.
  sim::Camera camera;
  camera.position = position;
  camera.lookAt = lookAt;
  camera.fieldOfView = fieldOfView;
  return camera;
}

// The four default panes and cameras that stress the frame: straight down in perspective, oblique,
// a wide narrow view, a camera far out.
std::vector<CameraCase> Cameras() {
  std::vector<sim::Scene> layout = sim::DefaultLayout();
  sim::Camera wide = MakeCamera({-3, 2, 7}, {1, -1, 0}, 1.6f);
  wide.width = 640;
  wide.height = 200;
  sim::Camera fine = MakeCamera({30, -20, 50}, {2, 3, 4}, 0.0f);
  // Units per pixel: 0.005 puts 200 pixels into one world unit.
  fine.orthoScale = 0.005f;
  return {
      {"top", layout[0].camera},
      {"front", layout[1].camera},
      {"side", layout[2].camera},
      {"perspective", layout[3].camera},
      {"perspective looking straight down", MakeCamera({0, 10, 0}, {0, 0, 0}, 0.8f)},
      {"perspective looking straight up", MakeCamera({1, -10, 2}, {1, 0, 2}, 0.5f)},
      {"oblique wide perspective", wide},
      {"oblique orthographic", fine},
      {"far perspective", MakeCamera({400, 300, -500}, {0, 0, 0}, 0.3f)},
  };
}

double DoubleDistance(Point3 a, Point3 b) {
  return std::sqrt(double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y) +
                   double(a.z - b.z) * (a.z - b.z));
}

double Norm(Point3 a) { return DoubleDistance(a, Point3{}); }

// |a x b| / (|a| |b|): the sine of the angle between two directions.
double SineBetween(Point3 a, Point3 b) {
  // Blind to sign: opposite directions give 0 as well. A zero-length argument makes 0 / 0, and the
  // NaN fails the EXPECT_LT checks that use it.
  double cx = double(a.y) * b.z - double(a.z) * b.y;
  double cy = double(a.z) * b.x - double(a.x) * b.z;
  double cz = double(a.x) * b.y - double(a.y) * b.x;
  return std::sqrt(cx * cx + cy * cy + cz * cz) / (Norm(a) * Norm(b));
}

// How far a world point may move by rounding to float: a few units in the last place of its coordinates.
double RoundingOf(Point3 p) { return 4.0 * std::numeric_limits<float>::epsilon() * (1.0 + Norm(p)); }

// Pixels per world unit across the view at axis distance d.
double PixelsPerUnit(const sim::Camera& camera, double d) {
  // An orthographic view has the same scale at any distance: 0.02 units per pixel gives 50 pixels
  // per unit.
  if (camera.fieldOfView == 0.0f) {
    return 1.0 / camera.orthoScale;
  }
  // Half the height over the tangent of half the angle is the focal length in pixels. With height
  // 300 and angle 0.8 it is 150 / 0.4228 = 354.8, so at distance 10 a unit covers 35.5 pixels.
  return camera.height * 0.5 / std::tan(camera.fieldOfView * 0.5) / d;
}

// 640 lies beyond the right edge of the 400-pixel panes; the conversions have to hold outside the
// view too.
const float kScreenXs[] = {0.0f, 17.0f, 200.0f, 399.0f, 640.0f};
const float kScreenYs[] = {0.0f, 150.0f, 299.0f};
const float kDepths[] = {0.0f, 0.001f, 0.1f, 0.5f, 1.0f};

TEST(SimScene, ScreenToWorldAndBackIsTheIdentity) {
  for (const CameraCase& c : Cameras()) {
    sim::Scene scene(c.camera);
    for (float x : kScreenXs) {
      for (float y : kScreenYs) {
        for (float depth : kDepths) {
          Point3 world = scene.ScreenToWorld(x, y, depth);
          // The float rounding of world is a shift in world units; PixelsPerUnit turns it into
          // pixels at this depth, and 0.01 pixel covers the rest.
          ScreenPoint back = scene.WorldToScreen(world);
          // The world point is a float: near a far camera one unit in its last place spans pixels.
          double tolerance = 0.01 + RoundingOf(world) * PixelsPerUnit(c.camera, scene.DistanceOfDepth(depth));
          EXPECT_NEAR(back.x, x, tolerance) << c.name << " at " << x << ", " << y << ", " << depth;
          EXPECT_NEAR(back.y, y, tolerance) << c.name << " at " << x << ", " << y << ", " << depth;
          EXPECT_NEAR(back.depth, depth, 1e-5) << c.name << " at " << x << ", " << y << ", " << depth;
        }
      }
    }
  }
}

TEST(SimScene, WorldToScreenAndBackIsTheIdentity) {
  const Point3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4.5f, 0.25f, 2}, {3, -3, -3}, {0.001f, 0, -0.002f}};
  for (const CameraCase& c : Cameras()) {
    sim::Scene scene(c.camera);
    for (Point3 p : points) {
      ScreenPoint s = scene.WorldToScreen(p);
      Point3 back = scene.ScreenToWorld(s.x, s.y, s.depth);
      // Rounding the screen values to float costs a little in proportion to the camera's distance.
      double tolerance = 1e-5 * (1.0 + Norm(c.camera.position - p));
      EXPECT_LT(DoubleDistance(back, p), tolerance)
          << c.name << " point " << p.x << ", " << p.y << ", " << p.z;
    }
  }
}

TEST(SimScene, PointsOfOnePixelLieOnItsLineOfSight) {
  for (const CameraCase& c : Cameras()) {
    sim::Scene scene(c.camera);
    Point3 view = c.camera.lookAt - c.camera.position;
    for (float x : kScreenXs) {
      for (float y : kScreenYs) {
        Point3 nearPoint = scene.ScreenToWorld(x, y, 0.001f);
        Point3 farPoint = scene.ScreenToWorld(x, y, 0.7f);
        // Two different rules: orthographic lines of sight run parallel to the view, perspective
        // ones meet in the camera position.
        if (scene.orthographic()) {
          // Parallel to the view direction.
          double tolerance =
              1e-6 + (RoundingOf(nearPoint) + RoundingOf(farPoint)) / DoubleDistance(farPoint, nearPoint);
          // A shift of e across a length L turns a direction by about e / L, which is why the
          // rounding is divided by the distance between the points.
          EXPECT_LT(SineBetween(farPoint - nearPoint, view), tolerance) << c.name << " at " << x << ", " << y;
        } else {
          // Through the camera position.
          double tolerance = 1e-6 + (RoundingOf(nearPoint) + RoundingOf(c.camera.position)) /
                                        DoubleDistance(nearPoint, c.camera.position);
          EXPECT_LT(SineBetween(nearPoint - c.camera.position, farPoint - c.camera.position), tolerance)
              << c.name << " at " << x << ", " << y;
        }
      }
    }
  }
}

TEST(SimScene, DepthRunsFromTheNearPlaneToTheFarPlaneAlongTheViewAxis) {
  for (const CameraCase& c : Cameras()) {
    sim::Scene scene(c.camera);
    // Width 400 and height 300 give the pixel (200, 150), on the view axis. Only there is the
    // distance from the camera equal to the depth along the axis; points off the centre lie
    // farther away.
    Point3 centreNear = scene.ScreenToWorld(c.camera.width / 2.0f, c.camera.height / 2.0f, 0.0f);
    Point3 centreFar = scene.ScreenToWorld(c.camera.width / 2.0f, c.camera.height / 2.0f, 1.0f);
    EXPECT_NEAR(DoubleDistance(centreNear, c.camera.position), c.camera.nearPlane, 1e-4) << c.name;
    // The far plane gets ten times the tolerance, as float steps grow with the size of the
    // coordinates.
    EXPECT_NEAR(DoubleDistance(centreFar, c.camera.position), c.camera.farPlane, 1e-3) << c.name;
    // The screen centre looks at the look-at point.
    ScreenPoint target = scene.WorldToScreen(c.camera.lookAt);
    EXPECT_NEAR(target.x, c.camera.width / 2.0f, 1e-3) << c.name;
    EXPECT_NEAR(target.y, c.camera.height / 2.0f, 1e-3) << c.name;
  }
}

// Which way world axes run on the screen of each default pane.
TEST(SimScene, DefaultPanesShowTheAxesAsAModellerDoes) {
  struct Case {
    int pane;
    Point3 step;   // a world step from the origin
    float dx, dy;  // the sign of its screen motion
  };
  const Case cases[] = {
      {0, {1, 0, 0}, +1, 0},  {0, {0, 0, 1}, 0, +1},  // top: +x right, +z down
      {1, {1, 0, 0}, +1, 0},  {1, {0, 1, 0}, 0, -1},  // front: +x right, +y up
      {2, {0, 0, -1}, +1, 0}, {2, {0, 1, 0}, 0, -1},  // side from +x: -z right, +y up
  };
  std::vector<sim::Scene> layout = sim::DefaultLayout();
  ASSERT_EQ(layout.size(), 4u);
  for (const Case& c : cases) {
    const sim::Scene& scene = layout[c.pane];
    ScreenPoint origin = scene.WorldToScreen({0, 0, 0});
    ScreenPoint moved = scene.WorldToScreen(c.step);
    // One world unit has to move the point by 1 / orthoScale pixels, 50 at a scale of 0.02, and by
    // none on the other axis. Screen y grows downwards, so +y up has dy = -1.
    EXPECT_NEAR(moved.x - origin.x, c.dx / scene.camera.orthoScale, 1e-2) << "pane " << c.pane;
    EXPECT_NEAR(moved.y - origin.y, c.dy / scene.camera.orthoScale, 1e-2) << "pane " << c.pane;
  }
  for (int pane = 0; pane < 3; ++pane) {
    EXPECT_TRUE(layout[pane].orthographic()) << pane;
    EXPECT_EQ(layout[pane].camera.width, 400);
    EXPECT_EQ(layout[pane].camera.height, 300);
  }
  EXPECT_FALSE(layout[3].orthographic());
  EXPECT_EQ(layout[3].camera.position, (Point3{8, 6, 10}));
  EXPECT_EQ(layout[3].camera.lookAt, (Point3{0, 0, 0}));
  EXPECT_EQ(layout[3].camera.fieldOfView, 0.8f);
}

TEST(SimScene, PerspectiveShrinksWithDistanceAndOrthographicDoesNot) {
  sim::Scene perspective(MakeCamera({0, 0, 10}, {0, 0, 0}, 0.8f));
  sim::Scene orthographic(MakeCamera({0, 0, 10}, {0, 0, 0}, 0.0f));
  // Screen width of a one-unit segment starting on the z axis. The cameras sit at z = 10, so z = 5
  // is 5 units away and z = 0 is 10.
  auto width = [](const sim::Scene& s, float z) {
    return s.WorldToScreen({1, 0, z}).x - s.WorldToScreen({0, 0, z}).x;
  };
  EXPECT_NEAR(width(perspective, 5), 2 * width(perspective, 0), 1e-3);  // half as far: twice as wide
  EXPECT_NEAR(width(orthographic, 0), width(orthographic, 5), 1e-3);
  // focal = height / 2 / tan(fov / 2): one unit at distance 10 spans focal / 10 pixels.
  EXPECT_NEAR(width(perspective, 0), 150.0 / std::tan(0.4) / 10.0, 1e-3);
}

// ---- the scene values through MQScene_FloatValue ----

class SimSceneValues : public ::testing::Test {
 protected:
  // gtest builds the fixture anew for each test, so cameras changed in one test do not carry over.
  sim::Host host;
  MQScene scene(int i) { return host.sceneHandle(i); }
};

TEST_F(SimSceneValues, ReadsAnswerTheCamera) {
  sim::Camera& camera = host.scene(1).camera;
  camera.position = {1, 2, 3};
  camera.angle = {10, 20, 30};
  camera.lookAt = {-1, -2, -3};
  camera.fieldOfView = 0.0f;
  struct Case {
    int type;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {257, {1, 2, 3}}, {258, {10, 20, 30}}, {259, {-1, -2, -3}}, {260, {0.02f}}, {261, {0.0f}},
  };
  for (const Case& c : cases) {
    // Six slots filled with 99: the longest answer takes three floats, so the slot after it exists
    // and shows a write too far.
    std::vector<float> values(6, 99.0f);
    MQScene_FloatValue(scene(1), c.type, values.data());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(values[i], c.expected[i]) << c.type << "[" << i << "]";
    }
    EXPECT_EQ(values[c.expected.size()], 99.0f) << c.type << " writes no more than its floats";
  }
  EXPECT_TRUE(host.misuseLog.empty());
}

TEST_F(SimSceneValues, WritesChangeTheCamera) {
  float position[3] = {4, 5, 6};
  float angle[3] = {1, 2, 3};
  // Six floats in one write: the first three become lookAt, the last three up. Reading 259 above
  // gives back only the look-at point.
  float lookAt[6] = {0, 1, 0, 0, 0, 1};
  float scale = 0.5f;
  float fov = 0.9f;
  MQScene_FloatValue(scene(2), 513, position);
  MQScene_FloatValue(scene(2), 514, angle);
  MQScene_FloatValue(scene(2), 515, lookAt);
  MQScene_FloatValue(scene(2), 516, &scale);
  MQScene_FloatValue(scene(2), 517, &fov);
  const sim::Camera& camera = host.scene(2).camera;
  EXPECT_EQ(camera.position, (Point3{4, 5, 6}));
  EXPECT_EQ(camera.angle, (Point3{1, 2, 3}));
  EXPECT_EQ(camera.lookAt, (Point3{0, 1, 0}));
  EXPECT_EQ(camera.up, (Point3{0, 0, 1}));
  EXPECT_EQ(camera.orthoScale, 0.5f);
  EXPECT_EQ(camera.fieldOfView, 0.9f);
  EXPECT_EQ(host.scene(1).camera.position, sim::DefaultLayout()[1].camera.position)
      << "other views unchanged";
  EXPECT_TRUE(host.misuseLog.empty());
}

TEST_F(SimSceneValues, ConversionsUseTheScenesMaths) {
  for (int i = 0; i < host.sceneCount(); ++i) {
    // Elements 0 to 2 are the input and 3 to 5 receive the answer. The results are compared
    // exactly, since both sides are to run the same conversion on the same numbers.
    float toScreen[6] = {1.5f, -2, 0.25f, 0, 0, 0};
    MQScene_FloatValue(scene(i), 768, toScreen);
    ScreenPoint expected = host.scene(i).WorldToScreen({1.5f, -2, 0.25f});
    EXPECT_EQ(toScreen[3], expected.x) << i;
    EXPECT_EQ(toScreen[4], expected.y) << i;
    EXPECT_EQ(toScreen[5], expected.depth) << i;
    EXPECT_EQ(toScreen[0], 1.5f) << "input kept";

    float toWorld[6] = {120, 80, 0.001f, 0, 0, 0};
    MQScene_FloatValue(scene(i), 769, toWorld);
    EXPECT_EQ((Point3{toWorld[3], toWorld[4], toWorld[5]}), host.scene(i).ScreenToWorld(120, 80, 0.001f))
        << i;
  }
  EXPECT_TRUE(host.misuseLog.empty());
}

TEST_F(SimSceneValues, MisuseIsLoggedAndChangesNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    MQScene scene;
    int type;
    std::vector<float> values;  // empty: a null pointer
  };
  // The non-finite up comes in the second half of the six floats, after a valid look-at point, and
  // still neither may change: the input has to be checked before any of it is stored.
  const Case cases[] = {
      {"null scene", nullptr, 257, {0, 0, 0}},
      {"foreign scene", reinterpret_cast<MQScene>(&host), 257, {0, 0, 0}},
      {"null values", scene(0), 257, {}},
      {"unknown value", scene(0), 262, {0, 0, 0}},
      {"non-finite position", scene(0), 513, {nan, 0, 0}},
      {"non-finite up", scene(0), 515, {0, 0, 0, 0, inf, 0}},
      {"non-finite field of view", scene(0), 517, {inf}},
  };
  // A copy, not a reference: after refers to the live camera, and comparing that with itself would
  // prove nothing.
  const sim::Camera before = host.scene(0).camera;
  for (const Case& c : cases) {
    host.misuseLog.clear();
    std::vector<float> values = c.values;
    MQScene_FloatValue(c.scene, c.type, values.empty() ? nullptr : values.data());
    EXPECT_EQ(host.misuseLog.size(), 1u) << c.name;
  }
  const sim::Camera& after = host.scene(0).camera;
  EXPECT_EQ(after.position, before.position);
  EXPECT_EQ(after.lookAt, before.lookAt);
  EXPECT_EQ(after.up, before.up);
  EXPECT_EQ(after.fieldOfView, before.fieldOfView);
}

}  // namespace
