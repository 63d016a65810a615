// Placing an ended stroke along its old lines of sight, the live preview and the mirrored placement,
// through host events.

#include <limits>
#include <string>
#include <vector>

#include "tests/support/Session.h"

namespace {
namespace {

using Placement = DrawSession;

// World points at whole pixels of the front and top panes (0.02 world units per pixel), in view of the
// perspective pane.
const std::vector<Point3> kPoints = {
    {0.4f, 0.2f, 0.0f}, {1.0f, 0.6f, 0.2f}, {0.6f, -0.8f, 0.4f}, {-0.2f, -0.4f, 0.6f}};

std::vector<Point3> Mirrored(std::vector<Point3> points) {
  for (Point3& p : points) {
    p = MirrorX(p);
  }
  return points;
}

// kPoints pushed along the front view's lines of sight (z) to depth z, as the orthographic preview shows
// them for a mouse at that depth in the top view.
std::vector<Point3> AtDepth(float z) {
  std::vector<Point3> points;
  for (Point3 p : kPoints) {
    points.push_back({p.x, p.y, z});
  }
  return points;
}

// Screen distance in pixels between where point shows in the pane and pixel p.
float PixelError(sim::Host& host, int scene, Point3 point, Pixel p) {
  const ScreenPoint s = host.scene(scene).WorldToScreen(point);
  return std::hypot(s.x - static_cast<float>(p.x), s.y - static_cast<float>(p.y));
}

TEST_F(Placement, ClickPutsThePointUnderTheCursorOnItsOldLineOfSight) {
  struct Case {
    const char* what;
    int strokeScene;
    int placementScene;
    float tolerance;  // world units: the pick lies up to half a pixel off the aimed point
  };
  const Case cases[] = {
      {"front, placed from the top", kFront, kTop, 0.001f},
      {"front, placed from the side", kFront, kSide, 0.001f},
      {"perspective, placed from the front", kPerspective, kFront, 0.06f},
      {"top, placed in perspective", kTop, kPerspective, 0.06f},
  };
  for (const Case& c : cases) {
    NewDocument();
    LayStroke(c.strokeScene, kPoints);
    EndStroke(c.strokeScene);
    PlaceAll(c.placementScene, kPoints);
    const std::vector<Point3> placed = Vertices();
    ExpectPointsNear(placed, kPoints, c.tolerance, c.what);
    for (size_t i = 0; i < placed.size() && i < kPoints.size(); ++i) {
      EXPECT_LT(PixelError(host, c.placementScene, placed[i], PixelOf(c.placementScene, kPoints[i])), 0.01f)
          << c.what << ": point " << i << " under the cursor";
    }
    EXPECT_TRUE(host.misuseLog.empty()) << c.what << ": " << host.misuseLog.front();
  }
}

TEST_F(Placement, CtrlClickKeepsThePointOnItsOldLineOfSight) {
  LayStroke(kFront, kPoints);
  EndStroke(kFront);
  // The top pane's cursor aims beside each point: x off by 0.5, z at 1.5.
  std::vector<Point3> expected;
  for (Point3 p : kPoints) {
    Place(kTop, PixelOf(kTop, {p.x + 0.5f, 0.0f, 1.5f}), kButtonCtrl);
    expected.push_back({p.x, p.y, 1.5f});
  }
  const std::vector<Point3> placed = Vertices();
  ExpectPointsNear(placed, expected, 0.001f, "snapped");
  for (size_t i = 0; i < placed.size(); ++i) {
    EXPECT_LT(PixelError(host, kFront, placed[i], PixelOf(kFront, kPoints[i])), 0.01f)
        << "point " << i << " has not moved on the stroke's screen";
  }
}

TEST_F(Placement, ViewThatSeesTheStrokeFromItsOwnDirectionPlacesAtThePick) {
  const sim::Camera front = host.scene(kFront).camera;
  sim::Camera closer = front;
  closer.position.z = 50.0f;  // the same direction, another pick depth
  for (int modifiers : {0, kButtonCtrl}) {
    NewDocument();
    host.TurnCamera(kFront, front);
    LayStroke(kFront, kPoints);
    EndStroke(kFront);
    host.TurnCamera(kFront, closer);
    std::vector<Point3> expected;
    for (Point3 p : kPoints) {
      const Pixel aim = PixelOf(kFront, {p.x + 0.2f, p.y, 0.0f});
      // The snap fails: without Ctrl the pick of the current view, with Ctrl the stroke point itself.
      expected.push_back(modifiers == 0 ? PickOf(kFront, aim) : Point3{p.x, p.y, 98.9001f});
      Place(kFront, aim, modifiers);
    }
    ExpectPointsNear(Vertices(), expected, 0.001f, modifiers == 0 ? "without Ctrl" : "with Ctrl");
  }
}

TEST_F(Placement, OnlyAPressInThePlacementViewMovesAndFixesThePoint) {
  const std::vector<Point3> stroke(kPoints.begin(), kPoints.begin() + 2);
  LayStroke(kFront, stroke);
  EndStroke(kFront);
  LeftUp(kTop, PixelOf(kTop, stroke[0]));  // no press yet: nothing to fix
  MouseMove(kTop, PixelOf(kTop, stroke[0]));
  LeftDown(kTop, PixelOf(kTop, {0.0f, 0.0f, 0.0f}));
  LeftUp(kFront, PixelOf(kFront, stroke[0]));  // another view: the press goes on
  LeftMove(kTop, PixelOf(kTop, stroke[0]));    // drags the point to where it belongs
  LeftUp(kTop, PixelOf(kTop, stroke[0]));
  EXPECT_TRUE(Vertices().empty()) << "one of two points is placed";

  LeftClick(kFront, PixelOf(kFront, {1.0f, 1.0f, 0.0f}));  // not the placement view
  LeftMove(kTop, PixelOf(kTop, {1.0f, 0.0f, 1.0f}));       // no press
  LeftUp(kTop, PixelOf(kTop, stroke[1]));
  EXPECT_TRUE(Vertices().empty());

  Place(kTop, PixelOf(kTop, stroke[1]));
  ExpectPointsNear(Vertices(), stroke, 0.001f, "placed");
}

TEST_F(Placement, ClickWhileAnotherObjectIsCurrentDoesNothing) {
  host.doc().AddObject("other");
  LayStroke(kFront, kPoints);
  EndStroke(kFront);
  host.doc().currentObject = 1;
  MouseMove(kTop, PixelOf(kTop, kPoints[0]));
  EXPECT_EQ(LeftDown(kTop, PixelOf(kTop, kPoints[0])), 1);
  EXPECT_TRUE(host.redrawnScenes.empty());
  LeftUp(kTop, PixelOf(kTop, kPoints[0]));
  host.doc().currentObject = 0;
  PlaceAll(kTop, kPoints);
  ExpectPointsNear(Vertices(), kPoints, 0.001f, "placed once the object is current again");
  EXPECT_TRUE(host.doc().object(1)->vertices.empty());
}

// The points not yet placed follow the point under the mouse along their own old lines of sight.
TEST_F(Placement, PreviewOfAnOrthographicStrokeMovesItAlongItsLinesOfSight) {
  LayStroke(kFront, kPoints);
  EndStroke(kFront);
  MouseMove(kTop, PixelOf(kTop, {kPoints[0].x, 0.0f, 1.2f}));
  std::vector<Point3> expected = AtDepth(1.2f);
  ASSERT_EQ(PreviewIn(kTop).size(), 1u);
  ExpectPointsNear(PreviewIn(kTop)[0].vertices, expected, 0.001f, "preview");

  // While a point is pressed it stays where the press put it; the rest follow the mouse.
  LeftDown(kTop, PixelOf(kTop, kPoints[0]));
  MouseMove(kTop, PixelOf(kTop, {kPoints[0].x, 0.0f, -0.6f}));
  for (size_t i = 1; i < expected.size(); ++i) {
    expected[i].z = -0.6f;
  }
  expected[0] = kPoints[0];
  ExpectPointsNear(PreviewIn(kTop)[0].vertices, expected, 0.001f, "preview while pressed");
}

// A stroke dropped while a point was pressed leaves no press behind: the next placement previews its
// first point like any other.
TEST_F(Placement, APressCutShortByADroppedStrokeDoesNotCarryIntoTheNextPlacement) {
  LayStroke(kFront, kPoints);
  EndStroke(kFront);
  LeftDown(kTop, PixelOf(kTop, kPoints[0]));
  DropStroke();
  LayStroke(kFront, kPoints);
  EndStroke(kFront);
  MouseMove(kTop, PixelOf(kTop, {kPoints[0].x, 0.0f, 1.2f}));
  ASSERT_EQ(PreviewIn(kTop).size(), 1u);
  ExpectPointsNear(PreviewIn(kTop)[0].vertices, AtDepth(1.2f), 0.001f, "preview");
}

TEST_F(Placement, PreviewOfAPerspectiveStrokeScalesItAboutTheOldCamera) {
  const Point3 camera = host.scene(kPerspective).camera.position;
  LayStroke(kPerspective, kPoints);
  EndStroke(kPerspective);
  for (float z : {0.0f, 2.0f, -3.0f}) {
    MouseMove(kFront, PixelOf(kFront, {kPoints[0].x, kPoints[0].y, z}));
    ASSERT_EQ(PreviewIn(kFront).size(), 1u);
    const std::vector<Point3> preview = PreviewIn(kFront)[0].vertices;
    ASSERT_EQ(preview.size(), kPoints.size());
    EXPECT_LT(PixelError(host, kFront, preview[0], PixelOf(kFront, kPoints[0])), 0.5f) << z;
    const float ratio = Distance(preview[0], camera) /
                        Distance(PickOf(kPerspective, PixelOf(kPerspective, kPoints[0])), camera);
    EXPECT_GT(ratio, 1.0f) << z;
    for (size_t i = 0; i < preview.size(); ++i) {
      const Point3 laid = PickOf(kPerspective, PixelOf(kPerspective, kPoints[i]));
      EXPECT_LT(PixelError(host, kPerspective, preview[i], PixelOf(kPerspective, kPoints[i])), 0.01f)
          << z << ": point " << i << " on its old line of sight";
      EXPECT_NEAR(Distance(preview[i], camera) / Distance(laid, camera), ratio, 1e-4f * ratio)
          << z << ": point " << i << " at the same relative depth";
    }
  }
}

// Whichever point is being placed, every point not yet placed is previewed on its own old line of sight:
// seen from the stroke's view it has not left the pixel it was laid at.
TEST_F(Placement, PreviewKeepsEveryPointOnItsOwnLineOfSight) {
  struct Case {
    const char* what;
    int strokeScene;
    int placementScene;
    Point3 (*aim)(Point3 p, float depth);  // where the cursor points for stroke point p
  };
  const Case cases[] = {
      {"orthographic, placed from the top", kFront, kTop,
       [](Point3 p, float depth) {
         return Point3{p.x, 0.0f, depth};
       }},
      {"perspective, placed from the top", kPerspective, kTop,
       [](Point3 p, float depth) {
         return Point3{p.x, 0.0f, depth};
       }},
      {"perspective, placed from the side", kPerspective, kSide,
       [](Point3 p, float depth) {
         return Point3{0.0f, p.y, depth};
       }},
  };
  const std::vector<Point3> points = {kPoints[0], kPoints[1],          kPoints[2],
                                      kPoints[3], {0.8f, 0.4f, -0.4f}, {-0.6f, 0.2f, -0.2f}};
  const float depths[] = {2.0f, -1.5f, 0.6f, 2.5f, -2.0f, 1.0f};
  for (const Case& c : cases) {
    for (size_t n = 3; n <= points.size(); ++n) {
      const std::vector<Point3> stroke(points.begin(), points.begin() + n);
      NewDocument();
      LayStroke(c.strokeScene, stroke);
      EndStroke(c.strokeScene);
      for (size_t i = 0; i < n; ++i) {
        const Pixel aim = PixelOf(c.placementScene, c.aim(stroke[i], depths[i]));
        MouseMove(c.placementScene, aim);
        ASSERT_EQ(PreviewIn(c.placementScene).size(), 1u) << c.what;
        const std::vector<Point3> preview = PreviewIn(c.placementScene)[0].vertices;
        ASSERT_EQ(preview.size(), n) << c.what;
        for (size_t j = i; j < n; ++j) {
          EXPECT_LT(PixelError(host, c.strokeScene, preview[j], PixelOf(c.strokeScene, stroke[j])), 0.01f)
              << c.what << ", " << n << " points, placing " << i << ": point " << j;
        }
        LeftClick(c.placementScene, aim);
      }
      EXPECT_EQ(Vertices().size(), n) << c.what;
    }
  }
}

// A Ctrl-drag fixes the point at the snap for the position of the release, where the preview showed it.
TEST_F(Placement, CtrlDragFixesThePointAtTheSnapOfTheRelease) {
  for (int strokeScene : {kFront, kPerspective}) {
    NewDocument();
    const std::vector<Point3> stroke(kPoints.begin(), kPoints.begin() + 2);
    LayStroke(strokeScene, stroke);
    EndStroke(strokeScene);
    const Pixel release = PixelOf(kTop, {stroke[0].x, 0.0f, 1.5f});
    MouseMove(kTop, release);
    const Point3 snap = PreviewIn(kTop)[0].vertices[0];

    const Pixel press = PixelOf(kTop, {stroke[0].x, 0.0f, 0.5f});
    MouseMove(kTop, press);
    LeftDown(kTop, press, kButtonCtrl);
    LeftMove(kTop, PixelOf(kTop, {stroke[0].x, 0.0f, 1.0f}), kButtonCtrl);
    LeftMove(kTop, release, kButtonCtrl);
    LeftUp(kTop, release, kButtonCtrl);
    Place(kTop, PixelOf(kTop, stroke[1]));
    ASSERT_EQ(Vertices().size(), 2u) << strokeScene;
    ExpectPointsNear({Vertices()[0]}, {snap}, 1e-5f,
                     "fixed point, stroke in pane " + std::to_string(strokeScene));
  }
}

// Symmetry on: the stroke's mirror image, seen from the mirrored camera, pairs with the view itself, so
// the stroke can be placed in the view it was drawn in.
TEST_F(Placement, MirroredPlacementHoldsWhileNoViewChanges) {
  SetSymmetry(true);
  LayStroke(kPerspective, kPoints);
  EndStroke(kPerspective);
  MouseMove(kPerspective, PixelOf(kPerspective, MirrorX(kPoints[0])));
  ASSERT_EQ(PreviewIn(kPerspective).size(), 2u) << "the placement and the stroke as laid";
  PlaceAll(kPerspective, Mirrored(kPoints));
  const std::vector<Point3> created = Vertices();
  ASSERT_EQ(created.size(), 2 * kPoints.size());
  ExpectPointsNear({created.begin(), created.begin() + 4}, Mirrored(kPoints), 0.08f, "mirror image");
  ExpectPointsNear({created.begin() + 4, created.end()}, kPoints, 0.08f, "stroke");
}

TEST_F(Placement, MirroredPlacementIsRevertedWhenAViewChangesFirst) {
  struct Case {
    const char* what;
    void (*change)(Placement&);
  };
  const Case cases[] = {
      {"scene update of the stroke's view", [](Placement& t) { t.host.SceneUpdated(kPerspective); }},
      {"scene update of another view", [](Placement& t) { t.host.SceneUpdated(kTop); }},
      {"pointer in another view",
       [](Placement& t) {
         t.MouseMove(kFront, {10, 10});
       }},
  };
  for (const Case& c : cases) {
    NewDocument();
    SetSymmetry(true);
    LayStroke(kPerspective, kPoints);
    EndStroke(kPerspective);
    c.change(*this);
    host.Draw(kFront);
    ASSERT_EQ(PreviewIn(kFront).size(), 1u) << c.what << ": the mirrored outline is gone";
    const std::vector<Point3> preview = PreviewIn(kFront)[0].vertices;
    ASSERT_EQ(preview.size(), kPoints.size()) << c.what;
    for (size_t i = 0; i < preview.size(); ++i) {
      EXPECT_LT(PixelError(host, kPerspective, preview[i], PixelOf(kPerspective, kPoints[i])), 0.01f)
          << c.what << ": point " << i << " on the line of sight it was laid on";
    }

    PlaceAll(kFront, kPoints);
    const std::vector<Point3> created = Vertices();
    ASSERT_EQ(created.size(), 2 * kPoints.size()) << c.what;
    ExpectPointsNear({created.begin(), created.begin() + 4}, kPoints, 0.06f, c.what);
    ExpectPointsNear({created.begin() + 4, created.end()}, Mirrored(kPoints), 0.06f, c.what);
    EXPECT_TRUE(host.misuseLog.empty()) << c.what << ": " << host.misuseLog.front();
  }
}

// A click that names no view is no placement click: a view change after it still reverts the mirrored
// placement.
TEST_F(Placement, ClickWithoutAViewLeavesTheMirroredPlacementRevertible) {
  SetSymmetry(true);
  LayStroke(kPerspective, kPoints);
  EndStroke(kPerspective);
  const Pixel first = PixelOf(kPerspective, MirrorX(kPoints[0]));
  WithoutScene(kEventLeftButtonDown, first, kButtonLeft);
  WithoutScene(kEventLeftButtonUp, first, 0);
  MouseMove(kFront, PixelOf(kFront, kPoints[0]));
  ASSERT_EQ(PreviewIn(kFront).size(), 1u) << "reverted: the mirrored outline is gone";
  PlaceAll(kFront, kPoints);
  const std::vector<Point3> created = Vertices();
  ASSERT_EQ(created.size(), 2 * kPoints.size());
  ExpectPointsNear({created.begin(), created.begin() + 4}, kPoints, 0.06f, "stroke as laid");
}

// Once the first placement click has taken the mirrored view, a view change no longer undoes it.
TEST_F(Placement, MirroredPlacementStaysAfterTheFirstPlacementClick) {
  SetSymmetry(true);
  LayStroke(kPerspective, kPoints);
  EndStroke(kPerspective);
  const Pixel first = PixelOf(kPerspective, MirrorX(kPoints[0]));
  MouseMove(kPerspective, first);
  LeftDown(kPerspective, first);
  host.SceneUpdated(kPerspective);
  LeftMove(kPerspective, first);
  ASSERT_EQ(PreviewIn(kPerspective).size(), 2u);
  LeftUp(kPerspective, first);
  PlaceAll(kPerspective, Mirrored({kPoints.begin() + 1, kPoints.end()}));
  const std::vector<Point3> created = Vertices();
  ASSERT_EQ(created.size(), 2 * kPoints.size());
  ExpectPointsNear({created.begin(), created.begin() + 4}, Mirrored(kPoints), 0.08f, "mirror image");
  ExpectPointsNear({created.begin() + 4, created.end()}, kPoints, 0.08f, "stroke");
}

// Before any pointer move the preview has no mouse position: it reads no view and leaves the stroke as
// laid. A Ctrl click then places the point at the snap for its own position all the same.
TEST_F(Placement, PreviewWithoutAMousePositionKeepsTheStroke) {
  LayStroke(kFront, kPoints);
  EndStroke(kFront);
  host.ResetCounters();
  host.Draw(kTop);
  for (const std::string& call : host.callLog) {
    EXPECT_NE(call, "MQScene_FloatValue");
  }
  std::vector<Point3> laid;
  for (Point3 p : kPoints) {
    laid.push_back(PickOf(kFront, PixelOf(kFront, p)));
  }
  ASSERT_EQ(PreviewIn(kTop).size(), 1u);
  ExpectPointsNear(PreviewIn(kTop)[0].vertices, laid, 0.0f, "preview");
  LeftDown(kTop, {30, 30}, kButtonCtrl);
  const Point3 snap = {laid[0].x, laid[0].y, PickOf(kTop, {30, 30}).z};
  ExpectPointsNear({PreviewIn(kTop)[0].vertices[0]}, {snap}, 0.001f, "Ctrl click");
}

// A view that gives the mouse no finite world position (its far plane at infinity) cannot place a point
// by the mouse: the point stays where it was laid, on its old line of sight.
TEST_F(Placement, ViewWithoutAFinitePickLeavesThePointWhereItWasLaid) {
  LayStroke(kFront, kPoints);
  EndStroke(kFront);
  sim::Camera endless = host.scene(kTop).camera;
  endless.farPlane = std::numeric_limits<float>::infinity();
  host.TurnCamera(kTop, endless);
  ASSERT_FALSE(IsFinite(PickOf(kTop, {120, 80})));
  PlaceAll(kTop, kPoints);
  std::vector<Point3> laid;
  for (Point3 p : kPoints) {
    laid.push_back(PickOf(kFront, PixelOf(kFront, p)));
  }
  ExpectPointsNear(Vertices(), laid, 0.0f, "placed");

  // Such a view lays no stroke either.
  LeftClick(kTop, {120, 80});
  EXPECT_EQ(RightMove(kTop), 0) << "no stroke began";
  host.Draw(kTop);
  EXPECT_TRUE(DrawnIn(kTop).empty());
}

// A perspective view whose depth range is empty picks every pixel at the camera itself, so the distance
// of the first point from the camera is 0 and no depth ratio exists: the preview moves the stroke
// without scaling, and everything stays finite.
TEST_F(Placement, StrokeLaidAtTheCameraPreviewsAndCommitsFinitePoints) {
  sim::Camera flat = host.scene(kPerspective).camera;
  flat.nearPlane = 0.0f;
  flat.farPlane = 0.0f;
  host.TurnCamera(kPerspective, flat);
  LayStroke(kPerspective, kPoints);
  EndStroke(kPerspective);
  MouseMove(kFront, PixelOf(kFront, kPoints[0]));
  ASSERT_EQ(PreviewIn(kFront).size(), 1u);
  const std::vector<Point3> preview = PreviewIn(kFront)[0].vertices;
  ASSERT_EQ(preview.size(), kPoints.size()) << "a vertex the host refused would cut the polyline short";
  for (Point3 p : preview) {
    EXPECT_TRUE(IsFinite(p));
  }
  PlaceAll(kFront, kPoints);
  ASSERT_EQ(Vertices().size(), kPoints.size());
  for (Point3 p : Vertices()) {
    EXPECT_TRUE(IsFinite(p));
  }
}

// The current object goes away while the last point is pressed: nothing is added anywhere, and the stroke
// ends as any other.
TEST_F(Placement, CommitToAnObjectThatWentAwayAddsNothing) {
  const std::vector<Point3> stroke(kPoints.begin(), kPoints.begin() + 2);
  LayStroke(kFront, stroke);
  EndStroke(kFront);
  Place(kTop, PixelOf(kTop, stroke[0]));
  MouseMove(kTop, PixelOf(kTop, stroke[1]));
  LeftDown(kTop, PixelOf(kTop, stroke[1]));
  host.doc().DeleteObject(0);
  host.ResetCounters();
  EXPECT_EQ(LeftUp(kTop, PixelOf(kTop, stroke[1])), 1);
  EXPECT_EQ(host.undoCount, 0) << "nothing changed: no undo step";
  EXPECT_EQ(host.redrawAllRequests, 1);
  for (const std::string& call : host.callLog) {
    EXPECT_NE(call, "MQObj_AddVertex");
  }
  host.Draw(kTop);
  EXPECT_TRUE(DrawnIn(kTop).empty()) << "the stroke is cleared";
}

// The grid path takes only an object the user lets be edited, as a click does: with the current object
// gone, hidden or locked it creates nothing and registers nothing, and the stroke stays, to be created
// once the object can take it.
TEST_F(Placement, GridPathLeavesAnObjectThatCannotBeEditedAlone) {
  struct Case {
    const char* what;
    void (*spoil)(sim::Document& doc);
    void (*mend)(sim::Document& doc);
  };
  const Case cases[] = {
      {"gone", [](sim::Document& doc) { doc.currentObject = -1; },
       [](sim::Document& doc) { doc.currentObject = 0; }},
      {"hidden", [](sim::Document& doc) { doc.object(0)->visible = false; },
       [](sim::Document& doc) { doc.object(0)->visible = true; }},
      {"locked", [](sim::Document& doc) { doc.object(0)->locked = true; },
       [](sim::Document& doc) { doc.object(0)->locked = false; }},
  };
  SetSymmetry(true);
  for (const Case& c : cases) {
    NewDocument();
    LayStroke(kFront, kPoints);
    c.spoil(host.doc());
    host.ResetCounters();
    EXPECT_EQ(RightDown(kFront, kButtonCtrl), 0) << c.what;
    RightUp(kFront, kButtonCtrl);
    EXPECT_TRUE(Vertices().empty()) << c.what;
    EXPECT_EQ(host.undoCount, 0) << c.what;
    host.Draw(kFront);
    EXPECT_EQ(PreviewIn(kFront).size(), 1u) << c.what << ": the stroke stays";
    c.mend(host.doc());
    EndStroke(kFront, kButtonCtrl);
    EXPECT_EQ(Vertices().size(), 2 * kPoints.size()) << c.what << ": created, mirrored, once it can be";
    EXPECT_EQ(host.undoCount, 1) << c.what;
  }
}

}  // namespace
}  // namespace
