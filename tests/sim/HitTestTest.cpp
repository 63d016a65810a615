// The simulated host's hit test: which kind wins, which element, where, and in which views.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sim/HitTest.h"

namespace {

// The table below writes the masks as numbers: 1 is vertices, 2 lines and 4 faces, so 6 leaves
// vertices out and 3 leaves faces out.
constexpr int kAll = sim::kHitTestVertex | sim::kHitTestLine | sim::kHitTestFace;

// A unit quad in the plane z = 0 (object 0), an edge from (3, 0, 0) to (3, 2, 0) (object 1), and a
// triangle in front of the quad's centre at z = 1 (object 2).
sim::Document Scene() {
  sim::Document doc;
  sim::Object& quad = doc.AddObject("quad");
  quad.AddVertex({0, 0, 0});
  quad.AddVertex({1, 0, 0});
  quad.AddVertex({1, 1, 0});
  quad.AddVertex({0, 1, 0});
  quad.AddFace({0, 1, 2, 3});
  sim::Object& edge = doc.AddObject("edge");
  edge.AddVertex({3, 0, 0});
  edge.AddVertex({3, 2, 0});
  edge.AddFace({0, 1});
  sim::Object& front = doc.AddObject("front");
  front.AddVertex({0.4f, 0.4f, 1});
  front.AddVertex({0.6f, 0.4f, 1});
  front.AddVertex({0.5f, 0.6f, 1});
  front.AddFace({0, 1, 2});
  return doc;
}

sim::Scene Camera(bool perspective) {
  sim::Camera camera;
  // The view looks straight down the z axis at the quad's centre, so a larger z is nearer and the
  // triangle at z = 1 covers part of the quad.
  camera.position = {0.5f, 0.5f, 10};
  camera.lookAt = {0.5f, 0.5f, 0};
  // A field of view of 0 selects the orthographic projection.
  camera.fieldOfView = perspective ? 0.8f : 0.0f;
  return sim::Scene(camera);
}

struct Case {
  const char* name;
  Point3 aim;    // the world point whose projection is clicked
  float dx, dy;  // pixels off that projection
  int testType;
  // The expected answer, with -1 for whatever the hit does not name. A vertex hit leaves face and
  // line at -1, and a line hit names its face and its line number within it.
  int type, object, vertex, face, line;
  Point3 position;  // expected hit position
};

const Case kCases[] = {
    {"vertex beats the lines and face it lies on", {1, 1, 0}, 0, 0, kAll, 1, 0, 2, -1, -1, {1, 1, 0}},
    {"vertex within the radius", {1, 1, 0}, 2.5f, -2.5f, kAll, 1, 0, 2, -1, -1, {1, 1, 0}},
    {"outside the radius: the face", {1, 1, 0}, -6, 6, kAll, 4, 0, -1, 0, -1, {}},
    {"line when vertices are off", {1, 1, 0}, 0, 0, 6, 2, 0, -1, 0, 1, {1, 1, 0}},
    {"line beats the face", {0.3f, 0, 0}, 0, 1, kAll, 2, 0, -1, 0, 0, {0.3f, 0, 0}},
    {"last line closes the face", {0, 0.7f, 0}, 0, 0, kAll, 2, 0, -1, 0, 3, {0, 0.7f, 0}},
    {"an edge has one line", {3, 1.5f, 0}, 0, 0, kAll, 2, 1, -1, 0, 0, {3, 1.5f, 0}},
    {"face only", {0.25f, 0.75f, 0}, 0, 0, kAll, 4, 0, -1, 0, -1, {0.25f, 0.75f, 0}},
    {"nearer face wins", {0.5f, 0.45f, 1}, 0, 0, 4, 4, 2, -1, 0, -1, {0.5f, 0.45f, 1}},
    {"faces off: nothing inside", {0.25f, 0.75f, 0}, 0, 0, 3, 0, -1, -1, -1, -1, {}},
    {"empty space", {2, 0.5f, 0}, 0, 0, kAll, 0, -1, -1, -1, -1, {}},
};

TEST(SimHitTest, PrefersVerticesThenLinesThenFacesInEveryKindOfView) {
  for (bool perspective : {false, true}) {
    sim::Document doc = Scene();
    sim::Scene scene = Camera(perspective);
    for (const Case& c : kCases) {
      // Projecting the aim first lets one table serve both views, since the offsets are added in
      // pixels afterwards.
      ScreenPoint at = scene.WorldToScreen(c.aim);
      sim::HitResult hit = sim::HitTestScene(doc, scene, at.x + c.dx, at.y + c.dy, c.testType, 4.0f);
      std::string label = std::string(c.name) + (perspective ? " (perspective)" : " (orthographic)");
      EXPECT_EQ(hit.type, c.type) << label;
      EXPECT_EQ(hit.object, c.object) << label;
      EXPECT_EQ(hit.vertex, c.vertex) << label;
      EXPECT_EQ(hit.face, c.face) << label;
      EXPECT_EQ(hit.line, c.line) << label;
      // With an offset the cursor is over some other point than the aim, so the table's position
      // holds for exact clicks only.
      if (c.type != 0 && c.dx == 0 && c.dy == 0) {
        EXPECT_NEAR(hit.position.x, c.position.x, 1e-4) << label;
        EXPECT_NEAR(hit.position.y, c.position.y, 1e-4) << label;
        EXPECT_NEAR(hit.position.z, c.position.z, 1e-4) << label;
      }
    }
  }
}

// The hit position of a line is the point of the segment that projects nearest the cursor, in
// perspective too (where screen and world parameters along the segment differ).
TEST(SimHitTest, LinePositionLiesOnTheSegmentUnderTheCursor) {
  sim::Document doc;
  sim::Object& o = doc.AddObject("slanted");
  o.AddVertex({-2, 0, -5});
  // The ends lie at depths 15 and 7 from the camera. The middle of the segment therefore appears
  // at 0.5 * 7 / 11, about 0.32 of the way on screen, and mixing the two parameters would miss it
  // clearly.
  o.AddVertex({2, 0, 3});
  o.AddFace({0, 1});
  sim::Scene scene = Camera(true);
  for (float t : {0.1f, 0.5f, 0.8f}) {
    Point3 aim = Point3{-2, 0, -5} + t * Point3{4, 0, 8};
    ScreenPoint at = scene.WorldToScreen(aim);
    sim::HitResult exact = sim::HitTestScene(doc, scene, at.x, at.y, sim::kHitTestLine, 4.0f);
    ASSERT_EQ(exact.type, sim::kHitTestLine) << t;
    EXPECT_NEAR(exact.position.x, aim.x, 1e-3) << t;
    EXPECT_NEAR(exact.position.z, aim.z, 1e-3) << t;

    // One pixel beside the line is well inside the radius, so the line is still hit, but the
    // answer has to be moved onto the segment.
    sim::HitResult off = sim::HitTestScene(doc, scene, at.x, at.y + 1, sim::kHitTestLine, 4.0f);
    ASSERT_EQ(off.type, sim::kHitTestLine) << t;
    EXPECT_EQ(off.position.y, 0.0f) << "on the segment";
    // Both quotients are the fraction along the segment from (-2, 0, -5) to (2, 0, 3), so they
    // agree only for a point on its line.
    EXPECT_NEAR((off.position.x + 2) / 4, (off.position.z + 5) / 8, 1e-5) << "on the segment";
    ScreenPoint seen = scene.WorldToScreen(off.position);
    // The aim itself projects one pixel from the cursor, so the nearest point cannot be farther
    // than that, apart from rounding.
    EXPECT_LE(std::hypot(seen.x - at.x, seen.y - (at.y + 1)), 1.0 + 1e-3) << t;
  }
}

TEST(SimHitTest, HiddenDeletedAndBehindTheCameraAreNotHit) {
  sim::Scene scene = Camera(true);
  // Both cursor places depend on the camera alone and are shared by the documents below. Neither
  // is near the front triangle, so only the quad can answer there.
  ScreenPoint corner = scene.WorldToScreen({1, 1, 0});
  ScreenPoint inside = scene.WorldToScreen({0.25f, 0.75f, 0});
  {
    sim::Document doc = Scene();
    doc.object(0)->visible = false;
    EXPECT_EQ(sim::HitTestScene(doc, scene, corner.x, corner.y, kAll, 4).type, 0);
  }
  {
    sim::Document doc = Scene();
    // Vertex 2 is the corner (1, 1, 0), and the quad is the object's only face.
    doc.object(0)->DeleteVertex(2);
    EXPECT_EQ(sim::HitTestScene(doc, scene, corner.x, corner.y, kAll, 4).type, 0)
        << "the vertex and the face that used it are gone";
    EXPECT_EQ(sim::HitTestScene(doc, scene, inside.x, inside.y, kAll, 4).type, 0);
  }
  {
    sim::Document doc = Scene();
    doc.object(0)->locked = true;
    EXPECT_EQ(sim::HitTestScene(doc, scene, corner.x, corner.y, kAll, 4).type, sim::kHitTestVertex)
        << "locked objects are hit like any other";
  }
  {
    sim::Document doc;
    sim::Object& behind = doc.AddObject("behind");
    behind.AddVertex({0.5f, 0.5f, 20});  // behind the camera at z = 10, projected through the centre
    sim::Scene view = Camera(true);
    ScreenPoint centre{200, 150, 0};
    // The radius of 400 pixels is wide on purpose: a miss must come from the vertex being behind
    // the camera, not from its distance to the cursor.
    EXPECT_EQ(sim::HitTestScene(doc, view, centre.x, centre.y, kAll, 400).type, 0);
  }
}

}  // namespace
