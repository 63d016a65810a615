// The placement's old lines of sight, through host events: drawn in every view while placing, each along
// its point's line of sight from the stroke's view (with their mirror images while a mirrored placement is
// in force), in the highlight colour where the pointer's view meets them at less than 10 degrees, gone
// wherever the stroke goes, and switched off by the tool's two settings.

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Session.h"

namespace {

constexpr unsigned kHighlightNumber = 0x30A0F0;
const Color kHighlight = {static_cast<float>(0xF0 / 255.0), static_cast<float>(0xA0 / 255.0),
                          static_cast<float>(0x30 / 255.0)};

// The host's colours, and the tool's section with extra keys.
std::string SettingsText(const std::string& toolKeys = "") {
  return "[Screen]\r\nColorTemp=" + std::to_string(kColorTempNumber) +
         "\r\nColorHighlight=" + std::to_string(kHighlightNumber) + "\r\n[Plugin.5C07B3E4:2E9A4F71]\r\n" +
         toolKeys;
}

class SightLines : public ::testing::Test, public Session {
 public:
  SightLines() : Session(SettingsText(), Mode::draw) {}
  void TearDown() override { EXPECT_TRUE(host.misuseLog.empty()) << Misuse(); }
};

// Whole pixels of the front pane, in view of the perspective one; the second lies on x = 0.
const std::vector<Point3> kPoints = {{0.4f, 0.2f, 0.0f}, {0.0f, 0.6f, 0.0f}, {-0.6f, -0.8f, 0.0f}};

using Segment = std::pair<Point3, Point3>;

std::vector<Segment> Segments(const std::vector<sim::DrawingObject>& objects) {
  std::vector<Segment> segments;
  for (const sim::DrawingObject& object : objects) {
    for (const std::vector<int>& face : object.faces) {
      EXPECT_EQ(face.size(), 2u) << "a line of sight is a two-point face";
      if (face.size() == 2) {
        segments.emplace_back(object.vertices.at(face[0]), object.vertices.at(face[1]));
      }
    }
  }
  return segments;
}

// A line of sight: through base, along direction.
struct Line {
  Point3 base;
  Point3 direction;
};

// The line of sight of point in a camera, mirrored in x on request (the camera with it).
Line SightOf(const sim::Camera& camera, Point3 point, bool mirrored) {
  Point3 position = camera.position;
  Point3 lookAt = camera.lookAt;
  if (mirrored) {
    position = MirrorX(position);
    lookAt = MirrorX(lookAt);
    point = MirrorX(point);
  }
  return camera.fieldOfView == 0.0f ? Line{point, lookAt - position} : Line{position, point - position};
}

float OffLine(Point3 p, const Line& line) {
  const Point3 d = line.direction;
  const Point3 r = p - line.base;
  const Point3 cross = {r.y * d.z - r.z * d.y, r.z * d.x - r.x * d.z, r.x * d.y - r.y * d.x};
  return std::sqrt(Dot(cross, cross) / Dot(d, d));
}

bool OnLine(const Segment& s, const Line& line) {
  return OffLine(s.first, line) < 0.005f && OffLine(s.second, line) < 0.005f;
}

TEST_F(SightLines, EachLineRunsAlongItsPointsOldLineOfSight) {
  struct Case {
    const char* what;
    int strokeScene;
    bool symmetry;
  };
  const Case cases[] = {
      {"orthographic", kFront, false},
      {"perspective", kPerspective, false},
      {"orthographic, mirrored", kFront, true},
      {"perspective, mirrored", kPerspective, true},
  };
  for (const Case& c : cases) {
    DropStroke();
    NewDocument();
    SetSymmetry(c.symmetry);
    std::vector<Point3> laid;
    for (Point3 p : kPoints) {
      laid.push_back(PickOf(c.strokeScene, PixelOf(c.strokeScene, p)));
    }
    ASSERT_EQ(c.strokeScene == kFront, laid[1].x == 0.0f) << c.what << ": the front view lays x = 0 exactly";
    LayStroke(c.strokeScene, kPoints);
    EndStroke(c.strokeScene);
    // The pointer in the stroke's view keeps a mirrored placement in force; every view is drawn.
    MouseMove(c.strokeScene, PixelOf(c.strokeScene, kPoints[0]));
    const sim::Camera camera = host.scene(c.strokeScene).camera;
    for (int scene : {kTop, kFront, kSide, kPerspective}) {
      const std::vector<Segment> segments = Segments(SightLinesIn(scene));
      std::vector<Line> expected;
      for (Point3 p : laid) {
        expected.push_back(SightOf(camera, p, false));
        if (c.symmetry && p.x != 0.0f) {
          expected.push_back(SightOf(camera, p, true));  // a point on x = 0 is its own partner
        }
      }
      EXPECT_EQ(segments.size(), expected.size()) << c.what << ", view " << scene;
      for (size_t k = 0; k < expected.size(); ++k) {
        int found = 0;
        for (const Segment& s : segments) {
          found += OnLine(s, expected[k]) ? 1 : 0;
          EXPECT_GE(Distance(s.first, s.second), 2000.0f) << c.what << ": long enough to cross every view";
        }
        EXPECT_EQ(found, 1) << c.what << ", view " << scene << ": line " << k;
      }
    }
  }
}

TEST_F(SightLines, OnlyThePointsStillToBePlacedHaveLines) {
  const sim::Camera front = host.scene(kFront).camera;
  LayStroke(kFront, kPoints);
  EndStroke(kFront);
  Place(kTop, PixelOf(kTop, {0.4f, 0.0f, 1.0f}));
  MouseMove(kTop, PixelOf(kTop, {0.0f, 0.0f, 1.0f}));
  std::vector<Segment> segments = Segments(SightLinesIn(kSide));
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_TRUE(OnLine(segments[0], SightOf(front, PickOf(kFront, PixelOf(kFront, kPoints[1])), false)));
  EXPECT_TRUE(OnLine(segments[1], SightOf(front, PickOf(kFront, PixelOf(kFront, kPoints[2])), false)));

  // The point being pressed is not placed yet: it keeps its line until its release.
  LeftDown(kTop, PixelOf(kTop, {0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(Segments(SightLinesIn(kTop)).size(), 2u);
  LeftUp(kTop, PixelOf(kTop, {0.0f, 0.0f, 1.0f}));
  MouseMove(kTop, PixelOf(kTop, {-0.6f, 0.0f, 1.0f}));
  EXPECT_EQ(Segments(SightLinesIn(kTop)).size(), 1u);
}

// Lines of sight are drawn only during the placement, as lines, and vanish wherever the stroke goes.
TEST_F(SightLines, GoneWhereverTheStrokeGoes) {
  struct Case {
    const char* what;
    std::function<void(SightLines&)> end;
  };
  const Case cases[] = {
      {"commit", [](SightLines& t) { t.PlaceAll(kTop, kPoints); }},
      {"Escape", [](SightLines& t) { t.host.Key(kEventKeyDown, kTop, kKeyEscape, 0); }},
      {"deactivation", [](SightLines& t) { t.host.Activate(false); }},
      {"switch to MOVE", [](SightLines& t) { t.Click(IDC_MOVE); }},
      {"end of the document", [](SightLines& t) { t.host.Event(kEventEndDocument, nullptr); }},
      {"new document",
       [](SightLines& t) {
         t.host.SwitchDocument();
         t.host.doc().AddObject("target");
       }},
  };
  for (const Case& c : cases) {
    NewDocument();
    host.Activate(true);
    Click(IDC_DRAW);
    LayStroke(kFront, kPoints);
    host.Draw(kFront);
    EXPECT_TRUE(SightLinesIn(kFront).empty()) << c.what << ": none while laying";
    EndStroke(kFront);
    MouseMove(kTop, PixelOf(kTop, kPoints[0]));
    const std::vector<sim::DrawingObject> lines = SightLinesIn(kTop);
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_EQ(lines[0].visibility, kVisibilityLines) << c.what;
    EXPECT_TRUE(lines[0].instant) << c.what;
    c.end(*this);
    for (int scene : {kTop, kFront, kSide, kPerspective}) {
      host.Draw(scene);
      EXPECT_TRUE(SightLinesIn(scene).empty()) << c.what << ", view " << scene;
    }
  }
}

// The front view's stroke placed from an orthographic view turned about y by an angle: below 10 degrees
// (parallel and antiparallel views too) the lines are in "ColorHighlight", from 10 degrees on in
// "ColorTemp"; always in one drawing object here, since all lines of an orthographic stroke share it.
TEST_F(SightLines, ShallowAnglesSwitchToTheHighlightColour) {
  struct Case {
    double degrees;
    bool shallow;
  };
  const Case cases[] = {{0.0, true},   {9.9, true},    {10.1, false}, {45.0, false},
                        {90.0, false}, {169.9, false}, {170.1, true}, {180.0, true}};
  const sim::Camera front = host.scene(kFront).camera;
  for (const Case& c : cases) {
    DropStroke();
    NewDocument();
    host.TurnCamera(kSide, front);
    LayStroke(kFront, kPoints);
    EndStroke(kFront);
    sim::Camera turned = front;
    const double radians = c.degrees * 3.14159265358979 / 180.0;
    const double dx = front.position.x - front.lookAt.x;
    const double dz = front.position.z - front.lookAt.z;
    turned.position.x = static_cast<float>(front.lookAt.x + dx * std::cos(radians) + dz * std::sin(radians));
    turned.position.z = static_cast<float>(front.lookAt.z - dx * std::sin(radians) + dz * std::cos(radians));
    host.TurnCamera(kSide, turned);
    MouseMove(kSide, {200, 150});
    const std::vector<sim::DrawingObject> lines = SightLinesIn(kTop);
    ASSERT_EQ(lines.size(), 1u) << c.degrees << " degrees";
    const Color want = c.shallow ? kHighlight : kColorTemp;
    EXPECT_EQ(lines[0].color[0], want.red) << c.degrees << " degrees";
    EXPECT_EQ(lines[0].color[1], want.green) << c.degrees << " degrees";
    EXPECT_EQ(lines[0].color[2], want.blue) << c.degrees << " degrees";
    EXPECT_EQ(lines[0].colorOn, 1);
    EXPECT_EQ(lines[0].faces.size(), kPoints.size()) << c.degrees << " degrees";
    for (const Point3& v : lines[0].vertices) {
      EXPECT_TRUE(IsFinite(v)) << c.degrees << " degrees";
    }
  }
}

// A perspective stroke seen from a view whose pointer line is shallow for some points only: the lines are
// split over two objects, never more, however many points the stroke has.
TEST_F(SightLines, ShallowAndSteepLinesTakeTwoObjectsWhateverTheCount) {
  std::vector<Point3> stroke;
  for (int k = 0; k < 120; ++k) {
    stroke.push_back({-1.2f + 0.02f * static_cast<float>(k), 0.2f, 0.0f});
  }
  LayStroke(kPerspective, stroke);
  EndStroke(kPerspective);
  // Into the perspective view from beside its camera: its lines of sight fan out from the stroke's.
  sim::Camera beside = host.scene(kPerspective).camera;
  beside.position = beside.position + Point3{-3.0f, 0.0f, 0.0f};
  host.TurnCamera(kPerspective, beside);
  MouseMove(kPerspective, {200, 150});
  const std::vector<sim::DrawingObject> lines = SightLinesIn(kTop);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].color[2], kColorTemp.blue);
  EXPECT_EQ(lines[1].color[2], kHighlight.blue);
  EXPECT_EQ(lines[0].faces.size() + lines[1].faces.size(), stroke.size());
  // Every line starts at the stroke's camera, one vertex shared by all the lines of an object.
  EXPECT_EQ(lines[0].vertices.size(), lines[0].faces.size() + 1);
  EXPECT_EQ(lines[1].vertices.size(), lines[1].faces.size() + 1);
}

TEST(SightLineSettings, EachSettingSwitchesItsPartOff) {
  struct Case {
    const char* keys;
    int objects;   // line objects in a view that places the stroke badly
    bool warning;  // in the highlight colour
  };
  const Case cases[] = {
      {"", 1, true},
      {"SightLines=1\r\nSightWarning=1\r\n", 1, true},
      {"SightWarning=0\r\n", 1, false},
      {"SightLines=0\r\n", 0, false},
      {"SightLines=0\r\nSightWarning=0\r\n", 0, false},
  };
  for (const Case& c : cases) {
    Session session(SettingsText(c.keys), Session::Mode::draw);
    session.LayStroke(kFront, kPoints);
    session.EndStroke(kFront);
    session.MouseMove(kFront, session.PixelOf(kFront, kPoints[0]));  // the stroke's own direction
    const std::vector<sim::DrawingObject> lines = session.SightLinesIn(kTop);
    ASSERT_EQ(static_cast<int>(lines.size()), c.objects) << c.keys;
    if (c.objects > 0) {
      EXPECT_EQ(lines[0].color[2], c.warning ? kHighlight.blue : kColorTemp.blue) << c.keys;
    }
    ASSERT_EQ(session.PreviewIn(kTop).size(), 1u) << c.keys << ": the preview stays";
    EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
  }
}

// A host that refuses drawing objects or their vertices: what it gives is drawn, no face names a vertex
// that does not exist, and the placement goes on to its commit.
TEST_F(SightLines, RefusedDrawingObjectsAndVerticesBreakNothing) {
  struct Case {
    const char* what;
    double refuseDrawing;
    double refuseVertex;
  };
  const Case cases[] = {
      {"no drawing objects", 1.0, 0.0}, {"no vertices", 0.0, 1.0}, {"some of both", 0.3, 0.3}};
  for (const Case& c : cases) {
    DropStroke();
    NewDocument();
    host.faults.plan.refuseDrawing = c.refuseDrawing;
    host.faults.plan.refuseDrawingVertex = c.refuseVertex;
    LayStroke(kFront, kPoints);
    EndStroke(kFront);
    MouseMove(kTop, PixelOf(kTop, kPoints[0]));
    for (const sim::DrawingObject& object : DrawnIn(kTop)) {
      for (const std::vector<int>& face : object.faces) {
        for (int v : face) {
          EXPECT_LT(v, static_cast<int>(object.vertices.size())) << c.what;
        }
      }
    }
    host.faults.plan = sim::FaultPlan();
    PlaceAll(kTop, kPoints);
    EXPECT_EQ(Vertices().size(), kPoints.size()) << c.what;
    EXPECT_TRUE(host.misuseLog.empty()) << c.what << ": " << Misuse();
  }
}

}  // namespace
