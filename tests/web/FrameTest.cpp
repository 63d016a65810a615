// The page's frames: faces shaded by their normal and tested by depth, back faces told apart from front
// faces, pictures of any pane size, a dense pane's dots, and the counts and selection kept with the
// topology.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "sim/Host.h"
#include "web/Frame.h"
#include "web/Shapes.h"
#include "web/Views.h"

namespace {

constexpr int kFront = 1;  // the orthographic front pane
constexpr uint32_t kBackground = web::Rgb(92, 92, 96);

int Brightness(uint32_t pixel) {
  return static_cast<int>((pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF));
}

class WebFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Load());
    host_.doc().AddObject("obj1");
  }

  // The cube of web/Shapes.h, without the face that looks most squarely at the front pane's camera when
  // open is set (the inside of the face across then shows its back).
  void AddCube(bool open) {
    sim::Object cube;
    std::string message;
    ASSERT_TRUE(web::MakeShape(1, 0, cube, message));
    const sim::Camera& camera = host_.scene(kFront).camera;
    const Point3 toCamera = {camera.position.x - camera.lookAt.x, camera.position.y - camera.lookAt.y,
                             camera.position.z - camera.lookAt.z};
    size_t facing = 0;
    float best = -1e30f;
    for (size_t f = 0; f < cube.faces.size(); ++f) {
      Point3 centre = {0, 0, 0};
      for (int p : cube.faces[f].points) {
        centre = {centre.x + cube.vertices[p].position.x, centre.y + cube.vertices[p].position.y,
                  centre.z + cube.vertices[p].position.z};
      }
      const float towards = centre.x * toCamera.x + centre.y * toCamera.y + centre.z * toCamera.z;
      if (towards > best) best = towards, facing = f;
    }
    sim::Object& object = *host_.doc().object(0);
    for (const sim::Vertex& v : cube.vertices) object.AddVertex(v.position);
    for (size_t f = 0; f < cube.faces.size(); ++f) {
      if (!open || f != facing) object.AddFace(cube.faces[f].points);
    }
  }

  uint32_t CentrePixel(int pane) {
    frames_.Update(host_.doc(), ++geometry_);
    frames_.DrawPane(host_, pane);
    const web::Raster& raster = frames_.pane(pane).raster;
    return raster.pixels()[static_cast<size_t>(raster.height() / 2) * raster.width() + raster.width() / 2];
  }

  sim::Host host_;
  web::Frames frames_;
  uint64_t geometry_ = 0;
};

TEST_F(WebFrames, ShadeFrontFacesAndBackFacesApart) {
  AddCube(false);
  const uint32_t front = CentrePixel(kFront);
  host_.doc().object(0)->faces.clear();
  host_.doc().object(0)->vertices.clear();
  AddCube(true);
  frames_.Renew();
  const uint32_t back = CentrePixel(kFront);
  EXPECT_NE(front, kBackground);
  EXPECT_NE(back, kBackground);
  EXPECT_NE(front, back);
  EXPECT_LT(Brightness(back), Brightness(front)) << "a face seen from behind is darker";
}

// Two squares across the front pane's centre, the nearer one selected (drawn in the selection's shade):
// whichever comes first in the document, the nearer one shows.
TEST_F(WebFrames, ShowTheNearerFaceWhateverTheOrder) {
  const sim::Camera& camera = host_.scene(kFront).camera;
  const Point3 towards = {camera.position.x - camera.lookAt.x, camera.position.y - camera.lookAt.y,
                          camera.position.z - camera.lookAt.z};
  ASSERT_TRUE(towards.x == 0 && towards.y == 0 && towards.z != 0) << "the front pane looks along z";
  const float nearZ = towards.z > 0 ? 1.0f : -1.0f;
  for (bool nearFirst : {true, false}) {
    sim::Document& doc = host_.doc();
    sim::Object& object = *doc.object(0);
    object.faces.clear();
    object.vertices.clear();
    doc.ClearSelection();
    int nearFace = -1;
    for (int k = 0; k < 2; ++k) {
      const bool isNear = (k == 0) == nearFirst;
      const float z = isNear ? nearZ : -nearZ;
      const int a = object.AddVertex({-1, -1, z}), b = object.AddVertex({1, -1, z});
      const int c = object.AddVertex({1, 1, z}), d = object.AddVertex({-1, 1, z});
      const int face = object.AddFace({a, b, c, d});
      if (isNear) nearFace = face;
    }
    const uint32_t unselected = CentrePixel(kFront);
    doc.SelectFace(0, nearFace);
    const uint32_t selected = CentrePixel(kFront);
    EXPECT_NE(selected, unselected) << (nearFirst ? "near face first" : "far face first");
    EXPECT_GT(selected & 0xFF, (selected >> 16) & 0xFF) << "the selection's warm shade shows";
  }
}

TEST_F(WebFrames, DrawAtAnyPaneSize) {
  AddCube(false);
  const uint32_t usual = CentrePixel(kFront);
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1000, 700}, {37, 23}, {3840, 2160}}) {
    host_.scene(kFront).camera.width = width;
    host_.scene(kFront).camera.height = height;
    const uint32_t centre = CentrePixel(kFront);
    const web::Raster& raster = frames_.pane(kFront).raster;
    EXPECT_EQ(raster.width(), width);
    EXPECT_EQ(raster.height(), height);
    EXPECT_EQ(centre, usual) << width << " x " << height;
  }
}

TEST_F(WebFrames, KeepCountsAndTheLooseSelection) {
  AddCube(false);
  sim::Object& object = *host_.doc().object(0);
  const int loose = object.AddVertex({5, 5, 5});
  object.AddFace({0, 1});
  host_.doc().SelectVertex(0, loose);
  host_.doc().SelectVertex(0, 0);
  frames_.Update(host_.doc(), 1);
  EXPECT_EQ(frames_.topology().counts, (std::array<int, 3>{9, 6, 1}));
  EXPECT_EQ(frames_.selection().loose, 1) << "the vertex no face uses";
  host_.doc().selectedVertices.erase({0, loose});
  frames_.Update(host_.doc(), 1);
  EXPECT_EQ(frames_.selection().loose, 0) << "a selection change is seen";
  object.AddFace({loose, 0, 1});
  frames_.Update(host_.doc(), 1);
  EXPECT_EQ(frames_.topology().counts, (std::array<int, 3>{9, 7, 1})) << "an added face is seen";
}

// A dense pane whose lines all span a pixel or less is drawn from its lines' ends, and its lines at the
// picture's edge as lines: the same pixels as its lines drawn one by one, which a point at infinity brings
// back (no pane shows it, and the lines' extent is then unknown). Two points in three are selected, all
// over the mesh, so that points end selected and unselected lines both. Zoomed in, the orthographic panes'
// lines span more than a pixel, and are drawn one by one (the perspective pane too, its bound being wider).
TEST_F(WebFrames, DrawADensePaneFromItsLinesEndsAsItsLinesDrawIt) {
  struct Case {
    const char* name;
    int kind, size;  // web::MakeShape
    float zoom;      // the views' zoom out
    float yaw;       // the perspective pane's turn
    float pan;       // pixels the views are moved by, across the picture's edge
    int fromEnds;    // the panes (bits) drawn from their lines' ends
  };
  const Case cases[] = {{"grid", 3, 50000, 1.0f, 0.0f, 0.0f, 0b1111},
                        {"grid, turned", 3, 50000, 1.0f, 35.0f, 0.0f, 0b1111},
                        {"grid, half out", 3, 50000, 1.0f, 20.0f, 150.0f, 0b0111},
                        {"grid, zoomed in", 3, 50000, 0.8f, 0.0f, 0.0f, 0b0000},
                        {"sphere, zoomed out", 2, 50000, 2.5f, 20.0f, 0.0f, 0b1111}};
  for (const Case& c : cases) {
    sim::Host host;
    ASSERT_TRUE(host.Load());
    sim::Object shape;
    std::string message;
    ASSERT_TRUE(web::MakeShape(c.kind, c.size, shape, message)) << message;
    sim::Object& object = host.doc().AddObject("obj1");
    for (const sim::Vertex& v : shape.vertices) {
      const int vertex = object.AddVertex(v.position);
      if (vertex % 3 != 0) host.doc().SelectVertex(0, vertex);
    }
    for (const sim::Face& f : shape.faces) object.AddFace(f.points);
    for (int pane = 0; pane < 4; ++pane) {
      sim::Scene& scene = host.scene(pane);
      if (scene.orthographic()) {
        scene.camera.orthoScale *= c.zoom;
      } else {
        web::Orbit(scene.camera, c.yaw, 0.0f);
        double distance = web::GrabDistance(scene, host.doc(), 200, 150);
        ASSERT_TRUE(web::Zoom(scene, distance, c.zoom, 200, 150));
      }
      web::Pan(scene, web::GrabDistance(scene, host.doc(), 200, 150), 200, 150, 200 + c.pan, 150 - c.pan / 2);
    }
    web::Frames frames;
    std::vector<std::vector<uint32_t>> byEnds;
    frames.Update(host.doc(), 1);
    for (int pane = 0; pane < 4; ++pane) {
      frames.DrawPane(host, pane);
      EXPECT_EQ(frames.pane(pane).projected, (c.fromEnds >> pane & 1) == 0) << c.name << ", pane " << pane;
      const web::Raster& raster = frames.pane(pane).raster;
      byEnds.emplace_back(raster.pixels(), raster.pixels() + raster.width() * raster.height());
    }
    object.AddVertex({std::numeric_limits<float>::infinity(), 0.0f, 0.0f});
    frames.Update(host.doc(), 2);
    for (int pane = 0; pane < 4; ++pane) {
      frames.DrawPane(host, pane);
      EXPECT_TRUE(frames.pane(pane).projected) << c.name << ", pane " << pane << ": drawn by its lines";
      const web::Raster& raster = frames.pane(pane).raster;
      EXPECT_TRUE(std::equal(byEnds[static_cast<size_t>(pane)].begin(),
                             byEnds[static_cast<size_t>(pane)].end(), raster.pixels()))
          << c.name << ", pane " << pane;
    }
  }
}

// A dense pane draws dots only for selected points that no line ends at, among them points added after
// the pane was first drawn.
TEST_F(WebFrames, DotTheSelectedPointsNoLineEndsAtInADensePane) {
  sim::Object grid;
  std::string message;
  ASSERT_TRUE(web::MakeShape(3, 50000, grid, message)) << message;
  sim::Object& object = *host_.doc().object(0);
  for (const sim::Vertex& v : grid.vertices) object.AddVertex(v.position);
  for (const sim::Face& f : grid.faces) object.AddFace(f.points);
  auto pixelOf = [&](int vertex) {
    frames_.Update(host_.doc(), ++geometry_);
    frames_.DrawPane(host_, kFront);
    const web::PaneFrame& pane = frames_.pane(kFront);
    const size_t point = static_cast<size_t>(frames_.topology().pointOf[0][static_cast<size_t>(vertex)]);
    const float* xy = static_cast<const float*>(frames_.Array(kFront, 0).first);
    const float x = xy[2 * point], y = xy[2 * point + 1];
    EXPECT_TRUE(x >= 2 && y >= 2 && x < pane.raster.width() - 3 && y < pane.raster.height() - 3);
    return pane.raster.pixels()[static_cast<size_t>(y + 0.5f) * static_cast<size_t>(pane.raster.width()) +
                                static_cast<size_t>(x + 0.5f)];
  };
  const int above = object.AddVertex({1, 1, 0});  // off the axes
  EXPECT_EQ(pixelOf(above), kBackground) << "an unselected point is not dotted";
  host_.doc().SelectVertex(0, above);
  EXPECT_NE(pixelOf(above), kBackground) << "a selected one is";
  const int below = object.AddVertex({1, -1, 0});
  host_.doc().SelectVertex(0, below);
  EXPECT_NE(pixelOf(below), kBackground) << "a point added later is dotted too";
}

// The topology extended by added faces and cut back when they go is the one a fresh build makes.
TEST_F(WebFrames, ExtendAndCutTheTopologyAsAFreshBuildMakesIt) {
  AddCube(false);
  sim::Document& doc = host_.doc();
  doc.AddObject("other").AddVertex({3, 0, 0});
  frames_.Update(doc, 1);
  const web::Topology before = frames_.topology();
  auto expectAsBuilt = [&](const char* when) {
    web::Frames fresh;
    fresh.Update(doc, 1);
    const web::Topology& t = frames_.topology();
    const web::Topology& built = fresh.topology();
    EXPECT_EQ(t.points, built.points) << when;
    EXPECT_EQ(t.lines.size(), built.lines.size()) << when << ": each line once";
    EXPECT_EQ(t.faces.size(), built.faces.size()) << when;
    EXPECT_EQ(t.counts, built.counts) << when;
    EXPECT_EQ(t.inLine, built.inLine) << when;
  };
  // A face on the cube's edge 0-1 with a new vertex, and an edge of the other object.
  sim::Object& cube = *doc.object(0);
  const int apex = cube.AddVertex({0, -2, -2});
  const int face = cube.AddFace({0, 1, apex});
  sim::Object& other = *doc.object(1);
  other.AddFace({0, other.AddVertex({4, 0, 0})});
  frames_.Update(doc, 2);
  expectAsBuilt("extended");
  EXPECT_EQ(frames_.topology().lines.size(), before.lines.size() + 2 * 3) << "the shared edge is no new line";
  doc.SelectLine(0, face, 0);  // the line 0-1, the cube's own
  frames_.Update(doc, 2);
  int marked = 0;
  for (uint8_t on : frames_.selection().lines) marked += on;
  EXPECT_EQ(marked, 1);
  doc.ClearSelection();
  cube.RemoveAddedFace(face);
  cube.RemoveAddedVertex(apex);
  other.RemoveAddedFace(0);
  other.RemoveAddedVertex(1);
  frames_.Update(doc, 3);
  expectAsBuilt("cut back");
  EXPECT_EQ(frames_.topology().lines, before.lines);
}

}  // namespace
