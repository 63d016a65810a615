// The page's views: a pan and a zoom keep the grabbed point under the pointer in every pane, framing
// brings a box far off the view wholly into it, and a turned pane says so in its label.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "web/Views.h"

namespace {

constexpr const char* kPanes[4] = {"top", "front", "side", "persp"};

sim::Scene Pane(int pane) {
  sim::Scene scene = sim::DefaultLayout()[pane];
  scene.camera.width = 640;
  scene.camera.height = 360;
  return scene;
}

// A point off the look-at point's depth, so that a perspective pan at the wrong depth misses it.
constexpr Point3 kGrabbed{1.5f, 0.8f, -2.0f};

void ExpectAt(const sim::Scene& scene, Point3 p, double x, double y, const std::string& what) {
  sim::Projection q = scene.Project(p);
  EXPECT_NEAR(q.x, x, 0.01) << what;
  EXPECT_NEAR(q.y, y, 0.01) << what;
}

TEST(WebViews, PanAndZoomKeepTheGrabbedPointUnderThePointer) {
  struct Move {
    float toX, toY, zoom;
  };
  const Move moves[] = {{330, 170, 1}, {20, 300, 1}, {600, 10, 1}, {0, 0, 0.5f}, {0, 0, 3}};
  for (int pane = 0; pane < 4; ++pane) {
    for (const Move& move : moves) {
      sim::Scene scene = Pane(pane);
      sim::Projection at = scene.Project(kGrabbed);
      std::string what = std::string(kPanes[pane]) + " to " + std::to_string(move.toX) + "," +
                         std::to_string(move.toY) + " zoom " + std::to_string(move.zoom);
      if (move.zoom == 1) {
        web::Pan(scene, at.distance, static_cast<float>(at.x), static_cast<float>(at.y), move.toX, move.toY);
        ExpectAt(scene, kGrabbed, move.toX, move.toY, what);
      } else {
        double distance = at.distance;
        ASSERT_TRUE(
            web::Zoom(scene, distance, move.zoom, static_cast<float>(at.x), static_cast<float>(at.y)));
        ExpectAt(scene, kGrabbed, at.x, at.y, what);
        // The distance follows the grabbed point, so that a pan after the zoom still holds it.
        EXPECT_NEAR(distance, scene.Project(kGrabbed).distance, 1e-4 * distance) << what;
        web::Pan(scene, distance, static_cast<float>(at.x), static_cast<float>(at.y), 30, 40);
        ExpectAt(scene, kGrabbed, 30, 40, what + " then a pan");
        // The zoom is real: a point beside the grabbed one at its depth moves away from it (in) or
        // towards it (out) by the factor.
        sim::Scene before = Pane(pane);
        Point3 beside = before.Unproject(at.x + 40, at.y - 30, at.distance);
        auto gap = [&](const sim::Scene& s) {
          sim::Projection a = s.Project(kGrabbed), b = s.Project(beside);
          return std::hypot(a.x - b.x, a.y - b.y);
        };
        EXPECT_NEAR(gap(scene) / gap(before), 1.0 / move.zoom, 1e-3) << what;
      }
    }
  }
}

TEST(WebViews, ZoomingCloseInKeepsTheGrabbedPointInFrontOfTheNearPlane) {
  sim::Scene scene = Pane(3);
  double distance = scene.Project(kGrabbed).distance;
  sim::Projection at = scene.Project(kGrabbed);
  for (int step = 0; step < 12; ++step) {
    ASSERT_TRUE(web::Zoom(scene, distance, 0.5f, static_cast<float>(at.x), static_cast<float>(at.y)));
  }
  EXPECT_GT(scene.Project(kGrabbed).distance, scene.camera.nearPlane);
  // Within a tenth of a pixel after twelve halvings in float.
  sim::Projection closer = scene.Project(kGrabbed);
  EXPECT_NEAR(closer.x, at.x, 0.1);
  EXPECT_NEAR(closer.y, at.y, 0.1);
  for (int step = 0; step < 12; ++step) {
    ASSERT_TRUE(web::Zoom(scene, distance, 2.0f, static_cast<float>(at.x), static_cast<float>(at.y)));
  }
  EXPECT_FLOAT_EQ(scene.camera.nearPlane, Pane(3).camera.nearPlane);  // back out, the plane is back
}

TEST(WebViews, ZoomRefusesFactorsThatAreNotFinitePositive) {
  for (float factor : {0.0f, -2.0f, NAN, INFINITY}) {
    sim::Scene scene = Pane(3);
    double distance = 10.0;
    EXPECT_FALSE(web::Zoom(scene, distance, factor, 100, 100)) << factor;
    EXPECT_EQ(distance, 10.0);
    EXPECT_EQ(scene.camera.position, Pane(3).camera.position) << factor;
  }
}

TEST(WebViews, GrabDistanceIsThatOfTheVertexNearThePointer) {
  sim::Document doc;
  sim::Object& object = doc.AddObject("obj1");
  object.AddVertex(kGrabbed);
  object.AddVertex({-3, -1, 2});
  const sim::Scene scene = Pane(3);
  sim::Projection at = scene.Project(kGrabbed);
  EXPECT_NEAR(web::GrabDistance(scene, doc, static_cast<float>(at.x + 3), static_cast<float>(at.y - 2)),
              at.distance, 1e-6);
  // Far from every vertex the pointer grabs at the look-at point's depth.
  EXPECT_NEAR(web::GrabDistance(scene, doc, 5, 5), scene.Project(scene.camera.lookAt).distance, 1e-6);
}

TEST(WebViews, FrameBringsABoxFarOffTheViewWhollyIntoEveryPane) {
  struct Case {
    Point3 low, high;
  };
  const Case cases[] = {{{-194, -20, 300}, {1442, 600, 900}},   // big and far off
                        {{40, 40, 40}, {40.01f, 40.2f, 40}},    // small and flat
                        {{0, 0, 0}, {0.001f, 0.002f, 0.001f}},  // nearer than the default near plane
                        {{-7, 3, 2}, {-7, 3, 2}}};              // one point
  for (int pane = 0; pane < 4; ++pane) {
    for (const Case& c : cases) {
      sim::Scene scene = Pane(pane);
      web::Orbit(scene.camera, 25, 10);  // a turned view keeps its direction
      const Point3 direction = scene.camera.lookAt - scene.camera.position;
      web::Bounds bounds;
      bounds.Add(c.low);
      bounds.Add(c.high);
      ASSERT_TRUE(web::Frame(scene, bounds));
      Point3 after = scene.camera.lookAt - scene.camera.position;
      EXPECT_NEAR(Dot(direction, after) / std::sqrt(Dot(direction, direction) * Dot(after, after)), 1.0,
                  1e-5);
      double widest = 0;
      for (int corner = 0; corner < 8; ++corner) {
        Point3 p{(corner & 1) ? c.high.x : c.low.x, (corner & 2) ? c.high.y : c.low.y,
                 (corner & 4) ? c.high.z : c.low.z};
        sim::Projection q = scene.Project(p);
        std::string what = std::string(kPanes[pane]) + " corner " + std::to_string(corner);
        EXPECT_GT(q.x, 0) << what;
        EXPECT_LT(q.x, scene.camera.width) << what;
        EXPECT_GT(q.y, 0) << what;
        EXPECT_LT(q.y, scene.camera.height) << what;
        EXPECT_LT(scene.DepthOfDistance(q.distance), 1.0) << what;
        EXPECT_GT(scene.DepthOfDistance(q.distance), 0.0) << what;
        widest = std::max({widest, std::fabs(q.x - 320) / 320, std::fabs(q.y - 180) / 180});
      }
      // It fills the pane rather than sitting in a corner of it (a single point sits at the centre).
      if (c.low != c.high) {
        EXPECT_GT(widest, 0.3) << kPanes[pane];
      }
    }
  }
  sim::Scene scene = Pane(1);
  EXPECT_FALSE(web::Frame(scene, web::Bounds()));
}

TEST(WebViews, FramedBoundsAreTheSelectionOrEverything) {
  sim::Document doc;
  sim::Object& object = doc.AddObject("obj1");
  for (Point3 p : {Point3{0, 0, 0}, Point3{1, 0, 0}, Point3{1, 1, 0}, Point3{5, 5, 5}, Point3{9, 9, 9}}) {
    object.AddVertex(p);
  }
  object.AddFace({0, 1, 2});
  object.AddFace({3, 4});
  object.vertices[4].deleted = true;
  web::Bounds all = web::DocumentBounds(doc, false);
  EXPECT_EQ(all.high, (Point3{5, 5, 5}));  // the deleted vertex is left out
  EXPECT_TRUE(web::DocumentBounds(doc, true).empty);
  doc.SelectLine(0, 0, 2);  // from vertex 2 to vertex 0
  web::Bounds line = web::DocumentBounds(doc, true);
  EXPECT_EQ(line.low, (Point3{0, 0, 0}));
  EXPECT_EQ(line.high, (Point3{1, 1, 0}));
  doc.ClearSelection();
  doc.SelectFace(0, 1);
  EXPECT_EQ(web::DocumentBounds(doc, true).high, (Point3{5, 5, 5}));
}

TEST(WebViews, ATurnedPaneSaysSoAndResetTurnsItBack) {
  sim::Scene scene = Pane(1);
  EXPECT_EQ(web::PaneLabel(scene, 1), "front");
  web::Orbit(scene.camera, 90, 0);
  EXPECT_EQ(web::PaneLabel(scene, 1), "front, turned 90 degrees");
  web::Pan(scene, 100, 10, 10, 50, 60);
  EXPECT_EQ(web::PaneLabel(scene, 1), "front, turned 90 degrees");  // a pan does not turn it
  web::Reset(scene, 1);
  EXPECT_EQ(web::PaneLabel(scene, 1), "front");
  EXPECT_EQ(scene.camera.width, 640);
  EXPECT_EQ(scene.camera.position, Pane(1).camera.position);
}

TEST(WebViews, ASegmentBehindThePerspectiveCameraIsCutAtItsNearPlane) {
  const sim::Scene scene = Pane(3);
  const Point3 eye = scene.camera.position, ahead = scene.camera.lookAt;
  // As far behind the camera as the look-at point is in front, and off to the camera's right.
  const sim::Projection right = scene.Project(ahead + Point3{1, 0, -0.8f});
  ASSERT_GT(right.x, scene.Project(ahead).x);
  const Point3 behind = eye + (eye - ahead) + 4.0f * Point3{1, 0, -0.8f};
  std::vector<float> out;
  EXPECT_FALSE(web::ProjectSegment(scene, behind, behind + Point3{1, 0, 0}, out));
  EXPECT_TRUE(out.empty());
  ASSERT_TRUE(web::ProjectSegment(scene, ahead, behind, out));
  ASSERT_EQ(out.size(), 4u);
  sim::Projection centre = scene.Project(ahead);
  EXPECT_NEAR(out[0], centre.x, 1e-3);
  EXPECT_NEAR(out[1], centre.y, 1e-3);
  // The kept end, on the near plane, runs off to the right, where the segment goes; the end behind the
  // camera itself would project to the left.
  EXPECT_GT(out[2], centre.x + 1000);
  EXPECT_LT(scene.Project(behind).x, centre.x);
  // An orthographic view keeps the whole segment.
  out.clear();
  sim::Scene front = Pane(1);
  ASSERT_TRUE(web::ProjectSegment(front, {0, 0, 500}, {1, 0, -500}, out));
  EXPECT_NEAR(out[2] - out[0], 1 / front.camera.orthoScale, 1e-3);
}

}  // namespace
