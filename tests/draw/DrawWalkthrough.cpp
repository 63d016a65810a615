// One stroke, end to end, as the user makes it: "DRAW" on the palette, left clicks that lay the stroke, a
// right click that ends it, pointer moves over another view that preview its depth, and one press and
// release per point until the last release creates it. In a perspective and an orthographic stroke
// view, with the host's symmetry off and on, with "Face" off and on.

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/Session.h"

namespace {
namespace {

struct Walk {
  const char* name;
  int strokeScene;
  int placementScene;
  bool symmetry;
  bool face;
  float tolerance;  // world units: a perspective pick lies up to half a pixel off the aimed point
};

// A quadrilateral at whole pixels of the front and top panes, in view of the perspective pane.
const std::vector<Point3> kStroke = {
    {0.4f, 0.2f, 0.0f}, {1.0f, 0.6f, 0.2f}, {0.6f, -0.8f, 0.4f}, {-0.2f, -0.4f, 0.6f}};

void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.name; }

class DrawWalkthrough : public DrawSession, public ::testing::WithParamInterface<Walk> {};

void ExpectColorTemp(const sim::DrawingObject& drawn, const std::string& what) {
  EXPECT_FLOAT_EQ(drawn.color[0], kColorTemp.red) << what;
  EXPECT_FLOAT_EQ(drawn.color[1], kColorTemp.green) << what;
  EXPECT_FLOAT_EQ(drawn.color[2], kColorTemp.blue) << what;
  EXPECT_EQ(drawn.colorOn, 1) << what;
  EXPECT_EQ(drawn.visibility, -1) << what;
  EXPECT_TRUE(drawn.instant) << what;
}

// Whether the corners run round the outline of stroke, in one direction or the other, from any start.
bool RunsRoundTheOutline(const std::vector<Point3>& corners, const std::vector<Point3>& stroke,
                         float tolerance) {
  const size_t n = stroke.size();
  if (corners.size() != n) {
    return false;
  }
  for (size_t start = 0; start < n; ++start) {
    for (int step : {1, -1}) {
      bool all = true;
      for (size_t k = 0; k < n && all; ++k) {
        const size_t i = (start + n + step * static_cast<int>(k)) % n;
        all = Distance(corners[k], stroke[i]) <= tolerance;
      }
      if (all) {
        return true;
      }
    }
  }
  return false;
}

TEST_P(DrawWalkthrough, OneStrokeEndToEnd) {
  const Walk& w = GetParam();
  SetSymmetry(w.symmetry);
  SetFace(w.face);

  // 1. The palette's "DRAW" (clicked by the fixture) shows the DRAW hint.
  EXPECT_EQ(Status(), kDrawHintText);

  // 2. Each left click lays a point and redraws its view, which shows the stroke so far.
  for (size_t k = 0; k < kStroke.size(); ++k) {
    const Pixel p = PixelOf(w.strokeScene, kStroke[k]);
    EXPECT_EQ(LeftDown(w.strokeScene, p), 1);
    EXPECT_EQ(host.redrawnScenes, std::vector<int>{w.strokeScene});
    const std::vector<sim::DrawingObject> drawn = PreviewIn(w.strokeScene);
    ASSERT_EQ(drawn.size(), 1u);
    ExpectColorTemp(drawn[0], "stroke");
    EXPECT_EQ(drawn[0].vertices.size(), k + 1);
    EXPECT_EQ(drawn[0].faces.size(), k == 0 ? 1u : k);
    EXPECT_EQ(drawn[0].vertices.back(), PickOf(w.strokeScene, p));
    LeftUp(w.strokeScene, p);
  }

  // 3. The right click ends the stroke; its release lets the view turn.
  EXPECT_EQ(RightDown(w.strokeScene), 0);
  EXPECT_EQ(Status(), kPlacementHintText);
  EXPECT_EQ(RightMove(w.strokeScene), 1);
  EXPECT_EQ(RightUp(w.strokeScene), 0);
  EXPECT_EQ(RightMove(w.strokeScene), 0);

  // 4. Pointing in the placement view redraws every view with the preview (a mirrored placement, if
  // any, is given up for the stroke as laid once the pointer is in another view).
  EXPECT_EQ(MouseMove(w.placementScene, PixelOf(w.placementScene, kStroke[0])), 0);
  EXPECT_EQ(host.redrawnScenes, (std::vector<int>{kTop, kFront, kSide, kPerspective}));
  for (int scene : host.redrawnScenes) {
    const std::vector<sim::DrawingObject> drawn = PreviewIn(scene);
    ASSERT_EQ(drawn.size(), 1u) << scene;
    ExpectColorTemp(drawn[0], "placement");
    EXPECT_EQ(drawn[0].vertices.size(), kStroke.size());
    EXPECT_EQ(drawn[0].faces.size(), kStroke.size() - 1);
  }

  // 5. A press and release per point; the last release creates the stroke.
  for (size_t k = 0; k + 1 < kStroke.size(); ++k) {
    Place(w.placementScene, PixelOf(w.placementScene, kStroke[k]));
  }
  EXPECT_TRUE(Vertices().empty());
  const Pixel last = PixelOf(w.placementScene, kStroke.back());
  MouseMove(w.placementScene, last);
  LeftDown(w.placementScene, last);
  host.ResetCounters();
  EXPECT_EQ(LeftUp(w.placementScene, last), 1);
  EXPECT_EQ(host.undoCount, 1);
  EXPECT_EQ(host.redrawAllRequests, 1);
  EXPECT_EQ(host.redrawnScenes, (std::vector<int>{kTop, kFront, kSide, kPerspective}));
  EXPECT_EQ(Status(), kDrawHintText);
  for (int scene : host.redrawnScenes) {
    EXPECT_TRUE(DrawnIn(scene).empty()) << "the stroke is gone from view " << scene;
  }

  const int copies = w.symmetry ? 2 : 1;
  std::vector<Point3> expected = kStroke;
  if (w.symmetry) {
    for (Point3 p : kStroke) {
      expected.push_back(MirrorX(p));
    }
  }
  // A polyline adds its vertices in stroke order, a face strip from both ends towards the middle.
  const std::vector<Point3> created = Vertices();
  ASSERT_EQ(created.size(), expected.size());
  if (w.face) {
    for (int copy = 0; copy < copies; ++copy) {
      const auto first = created.begin() + copy * 4;
      ExpectSamePoints({first, first + 4}, {expected.begin() + copy * 4, expected.begin() + copy * 4 + 4},
                       w.tolerance, "created");
    }
  } else {
    ExpectPointsNear(created, expected, w.tolerance, "created");
  }
  const std::vector<std::vector<Point3>> faces = FaceCorners();
  if (!w.face) {
    ASSERT_EQ(faces.size(), (kStroke.size() - 1) * copies);
    for (size_t f = 0; f < faces.size(); ++f) {
      const size_t from = f / (kStroke.size() - 1) * kStroke.size() + f % (kStroke.size() - 1);
      ASSERT_EQ(faces[f].size(), 2u);
      EXPECT_LE(Distance(faces[f][0], expected[from]), w.tolerance) << "edge " << f;
      EXPECT_LE(Distance(faces[f][1], expected[from + 1]), w.tolerance) << "edge " << f;
    }
  } else {
    ASSERT_EQ(faces.size(), static_cast<size_t>(copies));
    EXPECT_TRUE(RunsRoundTheOutline(faces[0], kStroke, w.tolerance));
    if (w.symmetry) {
      std::vector<Point3> mirrored(expected.begin() + 4, expected.end());
      EXPECT_TRUE(RunsRoundTheOutline(faces[1], mirrored, w.tolerance));
    }
  }
  for (const sim::Face& f : target().faces) {
    EXPECT_EQ(f.material, 0) << "the current material";
  }

  // Undo takes the whole commit back in one step.
  ASSERT_TRUE(host.Undo());
  EXPECT_TRUE(Vertices().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, DrawWalkthrough,
    ::testing::Values(Walk{"PerspectiveEdges", kPerspective, kFront, false, false, 0.06f},
                      Walk{"PerspectiveEdgesSymmetry", kPerspective, kFront, true, false, 0.06f},
                      Walk{"PerspectiveFaces", kPerspective, kFront, false, true, 0.06f},
                      Walk{"PerspectiveFacesSymmetry", kPerspective, kFront, true, true, 0.06f},
                      Walk{"OrthographicEdges", kFront, kTop, false, false, 0.001f},
                      Walk{"OrthographicEdgesSymmetry", kFront, kTop, true, false, 0.001f},
                      Walk{"OrthographicFaces", kFront, kTop, false, true, 0.001f},
                      Walk{"OrthographicFacesSymmetry", kFront, kTop, true, true, 0.001f}),
    [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace
