// Strokes created with "Face" ticked on the palette: the strip of faces that fills the outline, its
// order, and its turn on the placement view's screen whichever way the stroke was drawn.

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/Session.h"

namespace {
namespace {

class Faces : public DrawSession {
 public:
  void SetUp() override {
    DrawSession::SetUp();
    SetFace(true);
  }

  // Laid in the front pane, placed from the top pane.
  void DrawAndPlace(const std::vector<Point3>& stroke) {
    LayStroke(kFront, stroke);
    EndStroke(kFront);
    PlaceAll(kTop, stroke);
  }

  // Each face of the target object as the indices of the stroke points at its corners.
  std::vector<std::vector<int>> FacesByPoint(const std::vector<Point3>& stroke) {
    std::vector<std::vector<int>> faces;
    for (const std::vector<Point3>& corners : FaceCorners()) {
      std::vector<int> indices;
      for (Point3 c : corners) {
        int found = -1;
        for (size_t i = 0; i < stroke.size(); ++i) {
          if (Distance(c, stroke[i]) < 0.001f) {
            found = static_cast<int>(i);
          }
        }
        indices.push_back(found);
      }
      faces.push_back(indices);
    }
    return faces;
  }

  // Twice the signed area of a face on the pane's screen (y down): positive when it turns clockwise as
  // the user sees it.
  float ScreenTurn(int scene, const std::vector<Point3>& corners) {
    float area = 0.0f;
    for (size_t k = 0; k < corners.size(); ++k) {
      const ScreenPoint a = host.scene(scene).WorldToScreen(corners[k]);
      const ScreenPoint b = host.scene(scene).WorldToScreen(corners[(k + 1) % corners.size()]);
      area += a.x * b.y - b.x * a.y;
    }
    return area;
  }
};

// A hexagon that turns clockwise on the top pane's screen (x to the right, z downwards), at whole pixels
// of the front and top panes; its first n points turn the same way.
const std::vector<Point3> kOutline = {{-0.4f, 0.2f, -0.6f}, {0.4f, 0.4f, -0.6f}, {0.8f, 0.6f, 0.0f},
                                      {0.4f, 0.8f, 0.6f},   {-0.4f, 1.0f, 0.6f}, {-0.8f, 1.2f, 0.0f}};

std::vector<Point3> FirstPoints(size_t n) { return {kOutline.begin(), kOutline.begin() + n}; }

std::vector<Point3> Reversed(std::vector<Point3> points) { return {points.rbegin(), points.rend()}; }

TEST_F(Faces, StripBridgesTheOutlineFromBothEnds) {
  struct Case {
    size_t points;
    std::vector<std::vector<int>> faces;
  };
  const Case cases[] = {
      {3, {{2, 0, 1}}},
      {4, {{3, 0, 1, 2}}},
      {5, {{4, 0, 1, 3}, {3, 1, 2}}},
      {6, {{5, 0, 1, 4}, {4, 1, 2, 3}}},
  };
  for (const Case& c : cases) {
    NewDocument();
    host.doc().currentMaterial = 3;
    const std::vector<Point3> stroke = FirstPoints(c.points);
    DrawAndPlace(stroke);
    EXPECT_EQ(Vertices().size(), c.points) << c.points << ": every point once";
    EXPECT_EQ(FacesByPoint(stroke), c.faces) << c.points << " points";
    for (const sim::Face& f : target().faces) {
      EXPECT_EQ(f.material, 3) << c.points;
    }
    EXPECT_TRUE(host.misuseLog.empty()) << c.points << ": " << host.misuseLog.front();
  }
}

TEST_F(Faces, StrokeDrawnTheOtherWayRoundGivesTheSameFaces) {
  for (size_t n : {3, 4, 5, 6}) {
    NewDocument();
    DrawAndPlace(FirstPoints(n));
    const std::vector<std::vector<Point3>> forward = FaceCorners();
    NewDocument();
    DrawAndPlace(Reversed(FirstPoints(n)));
    const std::vector<std::vector<Point3>> backward = FaceCorners();
    ASSERT_EQ(backward.size(), forward.size()) << n;
    for (size_t f = 0; f < forward.size(); ++f) {
      ExpectPointsNear(backward[f], forward[f], 0.001f,
                       std::to_string(n) + " points, face " + std::to_string(f));
    }
  }
}

// Seen from a view that looks along the mirror plane, the mirror image of a strip turns the same way on
// the screen as the strip.
TEST_F(Faces, MirroredStripTurnsTheSameWayOnTheScreen) {
  SetSymmetry(true);
  const std::vector<Point3> stroke = FirstPoints(5);
  DrawAndPlace(stroke);
  const std::vector<std::vector<Point3>> faces = FaceCorners();
  ASSERT_EQ(faces.size(), 4u);
  for (size_t f = 0; f < faces.size(); ++f) {
    EXPECT_GT(ScreenTurn(kTop, faces[f]), 0.0f) << "face " << f;
    for (Point3 corner : faces[f]) {
      const Point3 unmirrored = f < 2 ? corner : MirrorX(corner);
      EXPECT_TRUE(std::any_of(stroke.begin(), stroke.end(),
                              [&](Point3 p) { return Distance(p, unmirrored) < 0.001f; }))
          << "face " << f;
    }
  }
}

// Newell's normal of a face with the given corners, of unit length: it points to the side from which the
// corners turn anticlockwise.
Point3 Normal(const std::vector<Point3>& corners) {
  Point3 n;
  for (size_t k = 0; k < corners.size(); ++k) {
    const Point3 a = corners[k];
    const Point3 b = corners[(k + 1) % corners.size()];
    n = n + Point3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
  }
  return (1.0f / std::sqrt(Dot(n, n))) * n;
}

// With symmetry on, the second strip is the mirror image of the first in every placement view: each of
// its faces has the mirrored corners of the strip's face and the mirrored normal. The strip itself turns
// clockwise on the placement view's screen.
TEST_F(Faces, MirroredStripIsTheMirrorImageOfTheStrip) {
  struct Case {
    const char* what;
    int strokeScene;
    int placementScene;
    sim::Camera placementCamera;
  };
  sim::Camera turned = host.scene(kPerspective).camera;
  turned.position = {-9.0f, 4.0f, 7.0f};  // looks across the mirror plane
  const Case cases[] = {
      {"top", kFront, kTop, host.scene(kTop).camera},
      {"front", kTop, kFront, host.scene(kFront).camera},
      {"side", kFront, kSide, host.scene(kSide).camera},
      {"turned perspective", kFront, kPerspective, turned},
  };
  // A convex outline in the plane z = 2x - y (normal (-2, 1, 1)), at whole pixels of the front and top
  // panes.
  const std::vector<Point3> stroke = {
      {0.2f, -0.4f, 0.8f}, {0.8f, -0.2f, 1.8f}, {1.0f, 0.4f, 1.6f}, {0.6f, 0.8f, 0.4f}, {0.2f, 0.4f, 0.0f}};
  SetSymmetry(true);
  for (const Case& c : cases) {
    NewDocument();
    host.TurnCamera(c.placementScene, c.placementCamera);
    LayStroke(c.strokeScene, stroke);
    EndStroke(c.strokeScene);
    PlaceAll(c.placementScene, stroke);
    const std::vector<std::vector<Point3>> faces = FaceCorners();
    ASSERT_EQ(faces.size(), 4u) << c.what;
    for (size_t f = 0; f < 2; ++f) {
      const std::vector<Point3>& face = faces[f];
      const std::vector<Point3>& mirrored = faces[f + 2];
      std::vector<Point3> mirroredBack;
      for (Point3 corner : mirrored) {
        mirroredBack.push_back(MirrorX(corner));
      }
      ExpectSamePoints(mirroredBack, face, 1e-5f,
                       std::string(c.what) + ": corners of face " + std::to_string(f));
      ExpectPointsNear({Normal(mirrored)}, {MirrorX(Normal(face))}, 1e-4f,
                       std::string(c.what) + ": normal of face " + std::to_string(f));
      EXPECT_GT(ScreenTurn(c.placementScene, face), 0.0f) << c.what << ": face " << f;
    }
    EXPECT_TRUE(host.misuseLog.empty()) << c.what << ": " << host.misuseLog.front();
  }
}

// Two points make no face: they are kept as the edge between them, with its mirror image when symmetry
// is on, in one undo step.
TEST_F(Faces, TwoPointsMakeAnEdge) {
  const std::vector<Point3> stroke = FirstPoints(2);
  for (bool symmetry : {false, true}) {
    NewDocument();
    host.doc().currentMaterial = 2;
    SetSymmetry(symmetry);
    host.ResetCounters();
    DrawAndPlace(stroke);
    std::vector<std::vector<Point3>> expected = {stroke};
    if (symmetry) {
      expected.push_back({MirrorX(stroke[0]), MirrorX(stroke[1])});
    }
    const std::vector<std::vector<Point3>> faces = FaceCorners();
    ASSERT_EQ(faces.size(), expected.size()) << symmetry;
    for (size_t f = 0; f < faces.size(); ++f) {
      ExpectPointsNear(faces[f], expected[f], 0.001f, "edge " + std::to_string(f));
      EXPECT_EQ(target().faces[f].material, 2) << symmetry;
    }
    EXPECT_EQ(Vertices().size(), 2 * expected.size()) << symmetry;
    EXPECT_EQ(host.undoCount, 1) << symmetry;
    EXPECT_EQ(Status(), kDrawHintText);
  }
}

}  // namespace
}  // namespace
