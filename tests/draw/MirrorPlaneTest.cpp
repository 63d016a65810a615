// Placed strokes with symmetry on that touch the mirror plane x = 0: a stroke wholly on it is its own
// mirror image and is created once; a point on it is one vertex, shared by the stroke and its mirror
// image, so that the two halves meet at the seam.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Session.h"

namespace {
namespace {

class MirrorPlane : public DrawSession {
 public:
  void SetUp() override {
    DrawSession::SetUp();
    SetSymmetry(true);
  }

  // Laid in the front pane, placed from the top pane.
  void DrawAndPlace(const std::vector<Point3>& stroke) {
    LayStroke(kFront, stroke);
    EndStroke(kFront);
    PlaceAll(kTop, stroke);
  }

  // The vertex indices of the live faces' corners.
  std::vector<std::vector<int>> FaceVertices() {
    std::vector<std::vector<int>> faces;
    for (const sim::Face& f : target().faces) {
      if (!f.deleted) {
        faces.push_back(f.points);
      }
    }
    return faces;
  }

  // How many live vertices lie at point.
  int VerticesAt(Point3 point) {
    const std::vector<Point3> all = Vertices();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [&](Point3 v) { return Distance(v, point) < 0.001f; }));
  }

  // A new document, the stroke drawn and placed with the current material 4, and what every such commit
  // must show: the counts, each point and its mirror image at one vertex, every face with the material
  // (the faces at the seam too), no face twice, one undo step.
  void DrawAndCheck(const std::string& what, const std::vector<Point3>& stroke, size_t vertices,
                    size_t faces) {
    NewDocument();
    host.ResetCounters();
    host.doc().currentMaterial = 4;
    DrawAndPlace(stroke);
    EXPECT_EQ(Vertices().size(), vertices) << what;
    EXPECT_EQ(FaceVertices().size(), faces) << what;
    for (const sim::Face& f : target().faces) {
      EXPECT_EQ(f.material, 4) << what;
    }
    for (Point3 p : stroke) {
      EXPECT_EQ(VerticesAt(p), 1) << what;
      EXPECT_EQ(VerticesAt(MirrorX(p)), 1) << what;
    }
    ExpectNoFaceTwice(what);
    EXPECT_EQ(host.undoCount, 1) << what;
  }

  // No two faces over the same vertices: no face, or edge, made twice, the same way round or not.
  void ExpectNoFaceTwice(const std::string& what) {
    std::set<std::vector<int>> vertexSets;
    for (std::vector<int> face : FaceVertices()) {
      std::sort(face.begin(), face.end());
      EXPECT_TRUE(vertexSets.insert(face).second) << what << ": a face twice";
    }
  }

  // No edge run by two faces in the same direction: neighbouring faces turn the same way.
  void ExpectConsistentTurn(const std::string& what) {
    std::set<std::pair<int, int>> directed;
    for (const std::vector<int>& face : FaceVertices()) {
      for (size_t k = 0; k < face.size(); ++k) {
        EXPECT_TRUE(directed.insert({face[k], face[(k + 1) % face.size()]}).second)
            << what << ": edge " << face[k] << "-" << face[(k + 1) % face.size()] << " run twice one way";
      }
    }
  }
};

// A profile of the model's centre, laid in the side pane and placed on the centre line in the front pane:
// it lies wholly on the plane and is created once, as edges and as a face.
TEST_F(MirrorPlane, StrokeWhollyOnThePlaneIsCreatedOnce) {
  const std::vector<Point3> profile = {{0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.4f}, {0.0f, 2.0f, 1.2f}};
  for (bool face : {false, true}) {
    NewDocument();
    host.ResetCounters();
    SetFace(face);
    LayStroke(kSide, profile);
    EndStroke(kSide);
    PlaceAll(kFront, profile);
    const std::string what = face ? "face" : "edges";
    ExpectSamePoints(Vertices(), profile, 0.001f, what);
    for (Point3 v : Vertices()) {
      EXPECT_EQ(v.x, 0.0f) << what;
    }
    const std::vector<std::vector<int>> faces = FaceVertices();
    EXPECT_EQ(faces.size(), face ? 1u : 2u) << what;
    ExpectNoFaceTwice(what);
    EXPECT_EQ(host.undoCount, 1) << what;
  }
}

// Edges with symmetry on: the points on the plane are shared with the mirror image, and an edge between
// two of them, its own mirror image, is made once.
TEST_F(MirrorPlane, PolylinesMeetAtTheSeam) {
  struct Case {
    const char* what;
    std::vector<Point3> stroke;
    size_t vertices;
    size_t edges;
  };
  const Case cases[] = {
      {"one end on the plane", {{0.0f, 0.2f, 0.4f}, {0.6f, 0.6f, 0.2f}, {1.0f, 1.2f, 0.0f}}, 5, 4},
      {"both ends on the plane", {{0.0f, 0.2f, 0.4f}, {0.6f, 0.6f, 0.2f}, {0.0f, 1.2f, 0.0f}}, 4, 4},
      {"an edge on the plane", {{0.0f, 0.2f, 0.4f}, {0.0f, 1.0f, -0.2f}, {0.8f, 1.2f, -0.4f}}, 4, 3},
  };
  for (const Case& c : cases) {
    DrawAndCheck(c.what, c.stroke, c.vertices, c.edges);
  }
}

// Faces with symmetry on: a strip with one side on the plane and its mirror image share that side's
// vertices, and each half runs the seam edge once, in opposite directions; a face that lies in the plane
// is made once.
TEST_F(MirrorPlane, StripsMeetAtTheSeam) {
  struct Case {
    const char* what;
    std::vector<Point3> stroke;
    size_t vertices;
    size_t faces;
    bool manifold;  // false: a face in the plane is a fin on the edge it shares with the halves
  };
  const Case cases[] = {
      {"a side on the plane",
       {{0.0f, 0.2f, 0.6f}, {0.0f, 1.0f, -0.2f}, {0.8f, 1.2f, -0.4f}, {1.0f, 0.2f, 0.4f}},
       6,
       2,
       true},
      {"a face in the plane",
       {{0.0f, 0.2f, 0.4f},
        {0.0f, 0.6f, 0.2f},
        {0.6f, 0.8f, 0.0f},
        {0.6f, 0.4f, -0.4f},
        {0.0f, 1.0f, -0.2f},
        {0.0f, 1.2f, 0.6f}},
       8,
       3,
       false},
  };
  SetFace(true);
  for (const Case& c : cases) {
    DrawAndCheck(c.what, c.stroke, c.vertices, c.faces);
    if (c.manifold) {
      ExpectConsistentTurn(c.what);
    }
  }

  // The first case's seam edge, p0-p1: once in each direction, one face of each half.
  NewDocument();
  DrawAndPlace(cases[0].stroke);
  const std::vector<Point3> positions = Vertices();
  auto indexOf = [&](Point3 p) {
    return static_cast<int>(
        std::find_if(positions.begin(), positions.end(), [&](Point3 v) { return Distance(v, p) < 0.001f; }) -
        positions.begin());
  };
  const int a = indexOf(cases[0].stroke[0]);
  const int b = indexOf(cases[0].stroke[1]);
  std::map<std::pair<int, int>, std::vector<size_t>> runs;  // directed edge -> faces running it
  const std::vector<std::vector<int>> faces = FaceVertices();
  for (size_t f = 0; f < faces.size(); ++f) {
    for (size_t k = 0; k < faces[f].size(); ++k) {
      runs[{faces[f][k], faces[f][(k + 1) % faces[f].size()]}].push_back(f);
    }
  }
  ASSERT_EQ(runs[std::make_pair(a, b)].size(), 1u);
  ASSERT_EQ(runs[std::make_pair(b, a)].size(), 1u);
  const size_t one = runs[std::make_pair(a, b)][0];
  const size_t other = runs[std::make_pair(b, a)][0];
  EXPECT_NE(one, other);
  // One face on each side of the plane.
  auto side = [&](size_t f) {
    float sum = 0.0f;
    for (int v : faces[f]) {
      sum += positions[static_cast<size_t>(v)].x;
    }
    return sum > 0.0f;
  };
  EXPECT_NE(side(one), side(other));
}

// The grid path alike: a stroke laid in the front pane slides onto the plane z = 0, one end landing on
// x = 0, where the stroke and its mirror image share the vertex.
TEST_F(MirrorPlane, GridPathMeetsAtTheSeam) {
  const std::vector<Point3> stroke = {{0.0f, 0.2f, 0.0f}, {0.6f, 0.6f, 0.0f}, {1.0f, 1.2f, 0.0f}};
  LayStroke(kFront, stroke);
  EndStroke(kFront, kButtonCtrl);
  std::vector<Point3> expected = stroke;
  expected.push_back(MirrorX(stroke[1]));
  expected.push_back(MirrorX(stroke[2]));
  ExpectSamePoints(Vertices(), expected, 0.001f, "grid path");
  EXPECT_EQ(FaceVertices().size(), 4u);
  ExpectNoFaceTwice("grid path");
  EXPECT_EQ(host.undoCount, 1);
}

}  // namespace

// A stroke that is its own mirror image (a roof ridge across the plane, a symmetric quad) is made once:
// each mirrored point falls on a point of the first pass and reuses its vertex, and the mirrored edge or
// face over them exists already. A stroke that crosses the plane without being its own mirror image keeps
// its copy, and one that is so in part shares only that part.
TEST_F(MirrorPlane, AStrokeThatIsItsOwnMirrorImageIsMadeOnce) {
  struct Case {
    const char* what;
    bool face;
    std::vector<Point3> stroke;
    size_t vertices;
    size_t faces;
  };
  const Case cases[] = {
      {"a ridge across the plane", false, {{-1, 1, 0}, {1, 1, 0}}, 2, 1},
      {"a symmetric quad",
       true,
       {{-1, 0.4f, 0.6f}, {1, 0.4f, 0.6f}, {1, 1.2f, -0.4f}, {-1, 1.2f, -0.4f}},
       4,
       1},
      {"a crossing edge, not its own mirror image", false, {{-1, 1, 0}, {2, 1, 0}}, 4, 2},
      {"its own mirror image in part", false, {{-1, 1, 0}, {1, 1, 0}, {1, 2, 0.4f}}, 4, 3},
  };
  for (const Case& c : cases) {
    SetFace(c.face);
    DrawAndCheck(c.what, c.stroke, c.vertices, c.faces);
  }
}

}  // namespace
