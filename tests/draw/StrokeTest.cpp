// Laying a stroke in DRAW mode, ending it, the view lock and the grid path, through host events.

#include <string>
#include <vector>

#include "tests/support/Session.h"

namespace {
namespace {

using Stroke = DrawSession;

// Points of the front pane at whole pixels (0.02 world units per pixel, centre at pixel (200, 150)).
const std::vector<Point3> kFrontPoints = {{0.4f, 0.2f, 0.0f}, {1.0f, 0.6f, 0.0f}, {0.6f, -0.8f, 0.0f}};

// A press adds the point, not the release: the preview is read while the button is still down and
// already holds one vertex. The first press also ties the stroke to its view, so the later press
// in the top view adds nothing, while clicks back in the front view continue the same stroke.
TEST_F(Stroke, ClicksLayPointsInTheFirstViewOnly) {
  LeftDown(kFront, PixelOf(kFront, kFrontPoints[0]));
  ASSERT_EQ(host.redrawnScenes, std::vector<int>{kFront});
  std::vector<sim::DrawingObject> drawn = PreviewIn(kFront);
  EXPECT_EQ(LeftMove(kFront, PixelOf(kFront, kFrontPoints[1])), 0) << "a drag lays nothing";
  EXPECT_EQ(LeftUp(kFront, PixelOf(kFront, kFrontPoints[0])), 1);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].vertices.size(), 1u);
  // A lone point has no segment to draw, so it becomes a face with a single index. From two points
  // on the faces are pairs, one fewer than the points: three points give {0, 1} and {1, 2}.
  EXPECT_EQ(drawn[0].faces, std::vector<std::vector<int>>{{0}});
  EXPECT_EQ(drawn[0].visibility, -1);
  EXPECT_TRUE(drawn[0].instant);

  // Another view takes no point but is drawn again.
  LeftDown(kTop, {100, 100});
  EXPECT_EQ(host.redrawnScenes, std::vector<int>{kTop});
  ASSERT_EQ(PreviewIn(kTop).size(), 1u);
  EXPECT_EQ(PreviewIn(kTop)[0].vertices.size(), 1u);
  LeftUp(kTop, {100, 100});

  LeftClick(kFront, PixelOf(kFront, kFrontPoints[1]));
  LeftClick(kFront, PixelOf(kFront, kFrontPoints[2]));
  host.Draw(kFront);
  drawn = PreviewIn(kFront);
  ASSERT_EQ(drawn.size(), 1u);
  std::vector<Point3> expected;
  for (Point3 p : kFrontPoints) {
    // The expected points are what the host's pick returns for the clicked pixels, not the
    // constants themselves, so the comparison can ask for a tolerance of zero.
    expected.push_back(PickOf(kFront, PixelOf(kFront, p)));
  }
  ExpectPointsNear(drawn[0].vertices, expected, 0.0f, "stroke");
  EXPECT_EQ(drawn[0].faces, (std::vector<std::vector<int>>{{0, 1}, {1, 2}}));
  EXPECT_TRUE(Vertices().empty()) << "laying a stroke leaves the document alone";
}

// The press is still answered with 1 when the current object is unusable, just as when it lays a
// point. What tells the two apart is that no view is redrawn and that a following right-button
// move returns 0, so no lock was taken.
TEST_F(Stroke, ObjectThatCannotBeEditedTakesNoPoint) {
  struct Case {
    const char* what;
    void (*make)(sim::Document&);
  };
  const Case cases[] = {
      {"hidden", [](sim::Document& d) { d.object(0)->visible = false; }},
      {"locked", [](sim::Document& d) { d.object(0)->locked = true; }},
      {"deleted", [](sim::Document& d) { d.DeleteObject(0); }},
      {"no current object", [](sim::Document& d) { d.currentObject = -1; }},
      {"current index past the end", [](sim::Document& d) { d.currentObject = 5; }},
  };
  for (const Case& c : cases) {
    // Each case damages its document, so the next one needs a fresh document; otherwise a hidden
    // or deleted object would carry over and hide what that case checks.
    NewDocument();
    c.make(host.doc());
    EXPECT_EQ(LeftDown(kFront, {200, 150}), 1) << c.what;
    EXPECT_TRUE(host.redrawnScenes.empty()) << c.what;
    LeftUp(kFront, {200, 150});
    EXPECT_EQ(RightMove(kFront), 0) << c.what << ": no view lock";
    // The streamed message is evaluated just when the expectation fails, so front() is not reached
    // while the log is empty.
    EXPECT_TRUE(host.misuseLog.empty()) << c.what << ": " << host.misuseLog.front();
  }
}

TEST_F(Stroke, RightClickWithOnePointGoesOnWithTheStroke) {
  LeftClick(kFront, PixelOf(kFront, kFrontPoints[0]));
  EXPECT_EQ(RightDown(kFront), 0);
  // The answer to a right-button move shows the lock: 1 means the move is kept from turning the
  // view, 0 lets it through.
  EXPECT_EQ(RightMove(kFront), 1) << "the lock holds until the button comes up";
  EXPECT_EQ(RightUp(kFront), 0);
  EXPECT_EQ(RightMove(kFront), 0);
  // Starting the placement writes the placement hint to the status line, so a count of zero shows
  // that one point was not enough to end the stroke.
  EXPECT_EQ(host.statusCount, 0);

  LeftClick(kFront, PixelOf(kFront, kFrontPoints[1]));
  host.Draw(kFront);
  ASSERT_EQ(PreviewIn(kFront).size(), 1u);
  EXPECT_EQ(PreviewIn(kFront)[0].vertices.size(), 2u);
}

TEST_F(Stroke, PlainRightClickStartsThePlacement) {
  for (bool symmetry : {false, true}) {
    // The first pass leaves a placement under way; it has to be dropped before the symmetry
    // setting changes and a new stroke is laid.
    DropStroke();
    SetSymmetry(symmetry);
    LayStroke(kFront, kFrontPoints);
    std::vector<Point3> laid;
    for (Point3 p : kFrontPoints) {
      laid.push_back(PickOf(kFront, PixelOf(kFront, p)));
    }
    EXPECT_EQ(RightDown(kFront), 0);
    EXPECT_EQ(Status(), kPlacementHintText);
    EXPECT_EQ(RightUp(kFront), 0);
    EXPECT_EQ(RightMove(kFront), 0) << "the view is free to turn";

    host.Draw(kFront);
    std::vector<sim::DrawingObject> drawn = PreviewIn(kFront);
    // With symmetry the preview is two objects, and the mirrored one comes first: a point laid at
    // x = 0.4 is expected near x = -0.4 in drawn[0] and unchanged in drawn[1]. Without symmetry
    // drawn[0] is the stroke as laid.
    ASSERT_EQ(drawn.size(), symmetry ? 2u : 1u);
    std::vector<Point3> placed = laid;
    if (symmetry) {
      for (Point3& p : placed) {
        p = MirrorX(p);
      }
      ExpectPointsNear(drawn[1].vertices, laid, 0.0f, "stroke as laid");
    }
    ExpectPointsNear(drawn[0].vertices, placed, 0.0f, symmetry ? "mirrored stroke" : "stroke");
    EXPECT_TRUE(Vertices().empty());
  }
}

// A mouse event that brings no document (the host has none open) lays, ends and places nothing, and no
// null document reaches the host.
TEST_F(Stroke, EventsWithoutADocumentChangeNothing) {
  // Sends a null document together with a valid front scene, so the document is the one thing the
  // event lacks.
  auto withoutDocument = [this](int code, Pixel p, int buttons) {
    return RawMouse(nullptr, host.sceneHandle(kFront), code, p, buttons);
  };
  const Pixel first = PixelOf(kFront, kFrontPoints[0]);
  EXPECT_EQ(withoutDocument(kEventLeftButtonDown, first, kButtonLeft), 1);
  LayStroke(kFront, kFrontPoints);
  // With three points laid, this press would normally start the placement and the next one, with
  // Ctrl, would create the stroke in the document. Both must leave the stroke in its laying phase.
  EXPECT_EQ(withoutDocument(kEventRightButtonDown, first, kButtonRight), 0);
  EXPECT_EQ(withoutDocument(kEventRightButtonDown, first, kButtonRight | kButtonCtrl), 0);
  EXPECT_TRUE(Vertices().empty());
  host.Draw(kFront);
  ASSERT_EQ(PreviewIn(kFront).size(), 1u);
  EXPECT_EQ(PreviewIn(kFront)[0].vertices.size(), kFrontPoints.size()) << "the stroke goes on, as laid";

  EndStroke(kFront);
  const Pixel top = PixelOf(kTop, kFrontPoints[0]);
  // The press brings its document and the release does not, so the event that would fix the point
  // is the one that has to be ignored.
  LeftDown(kTop, top);
  EXPECT_EQ(withoutDocument(kEventLeftButtonUp, top, 0), 1);
  EXPECT_TRUE(Vertices().empty());
  EXPECT_EQ(host.undoCount, 0);
}

// A mouse event that names no view lays, ends, places and commits nothing in any phase, answers as its
// kind always does, and hands the host no null scene (the fixture's misuse log stays empty).
TEST_F(Stroke, EventsWithoutAViewChangeNothing) {
  const Pixel first = PixelOf(kFront, kFrontPoints[0]);
  EXPECT_EQ(WithoutScene(kEventLeftButtonDown, first, kButtonLeft), 1) << "idle";
  EXPECT_EQ(WithoutScene(kEventLeftButtonUp, first, 0), 1);
  LayStroke(kFront, kFrontPoints);
  EXPECT_EQ(WithoutScene(kEventLeftButtonDown, first, kButtonLeft), 1) << "laying";
  EXPECT_EQ(WithoutScene(kEventRightButtonDown, first, kButtonRight | kButtonCtrl), 0);
  EXPECT_EQ(WithoutScene(kEventRightButtonDown, first, kButtonRight), 0);
  EXPECT_TRUE(Vertices().empty()) << "no grid commit";
  EXPECT_EQ(Status(), kDrawHintText) << "the stroke is not ended";
  host.Draw(kFront);
  ASSERT_EQ(PreviewIn(kFront).size(), 1u);
  std::vector<Point3> laid;
  for (Point3 p : kFrontPoints) {
    laid.push_back(PickOf(kFront, PixelOf(kFront, p)));
  }
  ExpectPointsNear(PreviewIn(kFront)[0].vertices, laid, 0.0f, "the stroke as laid in its view");

  EndStroke(kFront);
  const Pixel aim = PixelOf(kTop, {kFrontPoints[0].x, 0.0f, 1.2f});
  MouseMove(kTop, aim);
  // This copy serves twice: it must still match after the events without a view, and its first
  // point is where the committed vertex is expected at the end.
  const std::vector<Point3> preview = PreviewIn(kTop)[0].vertices;
  // A pixel well away from the aim, so that an event wrongly accepted would visibly shift the
  // preview or the placed point.
  const Pixel elsewhere = PixelOf(kTop, {-1.0f, 0.0f, -2.0f});
  EXPECT_EQ(WithoutScene(kEventMouseMove, elsewhere, 0), 0) << "placing";
  EXPECT_EQ(WithoutScene(kEventLeftButtonDown, elsewhere, kButtonLeft | kButtonCtrl), 1);
  EXPECT_EQ(WithoutScene(kEventLeftButtonMove, elsewhere, kButtonLeft | kButtonCtrl), 1);
  EXPECT_EQ(WithoutScene(kEventLeftButtonUp, elsewhere, 0), 1);
  host.Draw(kTop);
  ExpectPointsNear(PreviewIn(kTop)[0].vertices, preview, 0.0f, "nothing placed, the preview kept");

  // A real press is now open. The move and release without a view must neither shift nor finish
  // it; the release in the top view that follows fixes the point at the aim.
  LeftDown(kTop, aim);
  EXPECT_EQ(WithoutScene(kEventLeftButtonMove, elsewhere, kButtonLeft), 1) << "pressing";
  EXPECT_EQ(WithoutScene(kEventLeftButtonUp, elsewhere, 0), 1);
  LeftUp(kTop, aim);
  Place(kTop, PixelOf(kTop, kFrontPoints[1]));
  EXPECT_EQ(WithoutScene(kEventLeftButtonUp, elsewhere, 0), 1) << "no press on the last point";
  EXPECT_TRUE(Vertices().empty());
  // Placing the last of the three points commits the whole stroke, as a single undo step. The
  // second and third points were placed at their own top-view pixels, so they come out where they
  // were laid.
  Place(kTop, PixelOf(kTop, kFrontPoints[2]));
  ExpectPointsNear(Vertices(), {preview[0], kFrontPoints[1], kFrontPoints[2]}, 0.001f, "placed");
  EXPECT_EQ(host.undoCount, 1);
}

TEST_F(Stroke, RightClickDuringThePlacementChangesNothing) {
  LayStroke(kFront, kFrontPoints);
  EndStroke(kFront);
  // Ending the stroke has already written a status text, so the check compares with this count
  // instead of zero.
  const int statusCount = host.statusCount;
  EXPECT_EQ(RightDown(kFront), 0);
  EXPECT_EQ(RightDown(kFront, kButtonCtrl), 0);
  EXPECT_EQ(host.statusCount, statusCount);
  EXPECT_EQ(host.undoCount, 0);
  EXPECT_TRUE(Vertices().empty());
  host.Draw(kFront);
  ASSERT_EQ(PreviewIn(kFront).size(), 1u);
  EXPECT_EQ(PreviewIn(kFront)[0].vertices.size(), kFrontPoints.size());
}

TEST_F(Stroke, ViewLockRestoresTheStrokesViewOnly) {
  const sim::Camera perspective = host.scene(kPerspective).camera;
  const sim::Camera top = host.scene(kTop).camera;
  LeftClick(kPerspective, {180, 140});
  EXPECT_EQ(RightMove(kPerspective), 1);

  // All four camera fields differ from the saved copy, so a restore that missed one of them would
  // show.
  sim::Camera turned = perspective;
  turned.position = {-3.0f, 9.0f, 4.0f};
  turned.lookAt = {1.0f, 0.5f, 0.0f};
  turned.angle = {10.0f, 20.0f, 30.0f};
  turned.fieldOfView = 0.5f;
  host.TurnCamera(kPerspective, turned);
  // The camera is compared after the scene update, not straight after the turn: the host reports
  // the change and the locked view is expected back at its old camera.
  host.SceneUpdated(kPerspective);
  const sim::Camera& restored = host.scene(kPerspective).camera;
  EXPECT_EQ(restored.position, perspective.position);
  EXPECT_EQ(restored.lookAt, perspective.lookAt);
  EXPECT_EQ(restored.angle, perspective.angle);
  EXPECT_EQ(restored.fieldOfView, perspective.fieldOfView);

  sim::Camera movedTop = top;
  movedTop.position = {1.0f, 50.0f, 2.0f};
  host.TurnCamera(kTop, movedTop);
  host.SceneUpdated(kTop);
  EXPECT_EQ(host.scene(kTop).camera.position, movedTop.position);

  // A right-button up while nothing is placed lets the view go.
  RightUp(kPerspective);
  host.TurnCamera(kPerspective, turned);
  host.SceneUpdated(kPerspective);
  EXPECT_EQ(host.scene(kPerspective).camera.position, turned.position);
}

TEST_F(Stroke, ViewLockHoldsThePlacementViewFromTheFirstFixedPoint) {
  // Two points are the least that show both states: the first fixed point leaves the placement
  // open, the second commits it.
  const std::vector<Point3> stroke(kFrontPoints.begin(), kFrontPoints.begin() + 2);
  const sim::Camera top = host.scene(kTop).camera;
  sim::Camera turned = top;
  turned.position = {2.0f, 80.0f, 1.0f};
  LayStroke(kFront, stroke);
  EndStroke(kFront);
  EXPECT_EQ(RightMove(kTop), 0);

  MouseMove(kTop, PixelOf(kTop, stroke[0]));
  LeftDown(kTop, PixelOf(kTop, stroke[0]));
  EXPECT_EQ(RightMove(kTop), 1) << "the first placement click takes the lock";
  host.TurnCamera(kTop, turned);
  host.SceneUpdated(kTop);
  // Taking the lock and holding the camera are separate steps. From the press on, right-button
  // moves are refused, but a turned camera is put back once a point is fixed.
  EXPECT_EQ(host.scene(kTop).camera.position, turned.position) << "no point is fixed yet";
  // The original camera has to return before the release, because the release pixel is computed
  // for it and it is the camera the lock is later expected to restore.
  host.TurnCamera(kTop, top);
  LeftUp(kTop, PixelOf(kTop, stroke[0]));

  // While a stroke is being laid this event would free the view; with a point fixed it must not.
  RightUp(kTop);
  EXPECT_EQ(RightMove(kTop), 1) << "a fixed point keeps the lock";
  host.TurnCamera(kTop, turned);
  host.SceneUpdated(kTop);
  EXPECT_EQ(host.scene(kTop).camera.position, top.position);
  host.TurnCamera(kFront, turned);
  host.SceneUpdated(kFront);
  EXPECT_EQ(host.scene(kFront).camera.position, turned.position) << "the stroke's view is free";

  Place(kTop, PixelOf(kTop, stroke[1]));
  EXPECT_EQ(Vertices().size(), 2u);
  host.TurnCamera(kTop, turned);
  host.SceneUpdated(kTop);
  EXPECT_EQ(host.scene(kTop).camera.position, turned.position) << "the commit releases the lock";
}

// Ctrl + right click: the stroke slides along its lines of sight onto a coordinate plane.
TEST_F(Stroke, GridPathCreatesTheStrokeOnACoordinatePlane) {
  sim::Camera leaning = host.scene(kPerspective).camera;
  leaning.position = {2.0f, 3.0f, 10.0f};
  leaning.lookAt = {1.0f, 1.0f, 0.0f};
  struct Case {
    const char* what;
    int scene;
    bool symmetry;
    std::vector<Point3> targets;  // where the lines of sight should meet a plane
    bool projected;               // false: the stroke is created as laid
    int copies;
  };
  // The first three cases have all their targets on one plane. In the last, two targets lie on x =
  // 0 and one on z = 0, so no single plane takes the stroke and it is created as laid. A stroke
  // wholly on x = 0 is its own mirror image, hence one copy despite symmetry.
  const Case cases[] = {
      {"side view: all on x = 0",
       kSide,
       true,
       {{0.0f, 0.4f, 0.2f}, {0.0f, -0.6f, 1.0f}, {0.0f, 1.2f, -0.4f}},
       true,
       1},
      {"front view: all on z = 0", kFront, true, kFrontPoints, true, 2},
      {"front view without symmetry", kFront, false, kFrontPoints, true, 1},
      {"x = 0 and z = 0 mixed",
       kPerspective,
       true,
       {{0.0f, 1.0f, 2.0f}, {3.0f, 1.0f, 0.0f}, {0.0f, 2.0f, 1.0f}},
       false,
       2},
  };
  for (const Case& c : cases) {
    NewDocument();
    host.TurnCamera(kPerspective, leaning);
    SetSymmetry(c.symmetry);
    std::vector<Point3> laid;
    for (Point3 p : c.targets) {
      LeftClick(c.scene, PixelOf(c.scene, p));
      laid.push_back(PickOf(c.scene, PixelOf(c.scene, p)));
    }
    // Clears what the laying clicks counted, so the undo step and the redraw request below belong
    // to the Ctrl press alone.
    host.ResetCounters();
    EXPECT_EQ(RightDown(c.scene, kButtonCtrl), 0) << c.what;
    EXPECT_EQ(host.undoCount, 1) << c.what;
    EXPECT_EQ(host.redrawAllRequests, 1) << c.what;
    // The stroke is already committed at the press, yet the lock lasts until the button comes up;
    // otherwise the remaining drag would turn the view.
    EXPECT_EQ(RightMove(c.scene), 1) << c.what << ": the rest of the press keeps the view";
    RightUp(c.scene, kButtonCtrl);
    EXPECT_EQ(RightMove(c.scene), 0) << c.what;

    std::vector<Point3> expected;
    for (size_t i = 0; i < c.targets.size(); ++i) {
      expected.push_back(c.projected ? c.targets[i] : laid[i]);
    }
    const float tolerance = c.projected ? 0.03f : 0.0f;  // half a pixel of the pick
    const std::vector<Point3> created = Vertices();
    // Three points in two copies give 6 vertices and (3 - 1) * 2 = 4 edges. The stroke itself
    // comes first and its mirror image follows as a second block.
    ASSERT_EQ(created.size(), expected.size() * c.copies) << c.what;
    ASSERT_EQ(target().faces.size(), (expected.size() - 1) * c.copies) << c.what;
    const std::vector<Point3> once(created.begin(), created.begin() + expected.size());
    ExpectPointsNear(once, expected, tolerance, c.what);
    if (c.projected) {
      for (Point3 v : once) {
        // The tolerance above covers the position within the plane; the coordinate across it must
        // be exactly zero.
        EXPECT_EQ(c.scene == kSide ? v.x : v.z, 0.0f) << c.what << ": exactly on the plane";
      }
    }
    if (c.copies == 2) {
      std::vector<Point3> mirrored(created.begin() + expected.size(), created.end());
      for (Point3& p : mirrored) {
        p = MirrorX(p);
      }
      ExpectPointsNear(mirrored, once, 0.0f, std::string(c.what) + ", mirrored copy");
    }
    // The second copy's indices start at 3, and no edge joins 2 to 3, so the copies stay separate.
    // With one copy the loop compares just the first two entries.
    const std::vector<std::vector<int>> edges = {{0, 1}, {1, 2}, {3, 4}, {4, 5}};
    for (size_t f = 0; f < target().faces.size(); ++f) {
      EXPECT_EQ(target().faces[f].points, edges[f]) << c.what;
    }
    // The stroke is gone.
    host.Draw(c.scene);
    EXPECT_TRUE(DrawnIn(c.scene).empty()) << c.what;
    EXPECT_TRUE(host.misuseLog.empty()) << c.what << ": " << host.misuseLog.front();
  }
}

}  // namespace
}  // namespace
