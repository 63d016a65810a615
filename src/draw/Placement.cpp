// The placement phase of DRAW mode (states placing and pressing of the table in Stroke.cpp): an ended
// stroke gets its depth point by point, each point going where the current line of sight through the
// mouse passes closest to its old line of sight (or, with Ctrl, onto the old line of sight itself), with
// a live preview of the points still to come.

#include "draw/DrawEvents.h"
#include "geometry/SceneConversions.h"
#include "geometry/SightLine.h"
#include "geometry/ViewSnapshot.h"
#include "host/DocumentAccess.h"
#include "host/HostFunctions.h"
#include "host/Station.h"

namespace {

// The snap of the point being placed for a pick in pickView: on the point's old line of sight, where it
// passes closest to the line of sight through the pick; the point itself when that fails.
Point3 SightSnap(const DrawState& draw, const ViewSnapshot& pickView, Point3 pick) {
  const Point3 laid = draw.strokePoints[draw.placeIndex];
  const Point3 snap =
      NearestPointOnSightLine(pick, laid, kSnapMaxDistance, kSnapMinAngle, pickView, draw.strokeView);
  return IsWritable(snap) ? snap : laid;
}

// Without Ctrl: under the mouse, where its line of sight passes the point's old one (the pick itself when
// that fails); with Ctrl: the snap for this very event's pick, so that the point goes exactly where the
// preview for this position shows it.
Point3 PlacedPosition(const DrawState& draw, const ViewPair& views, MQScene scene, Point3 pick,
                      const MouseState& state) {
  const Point3 laid = draw.strokePoints[draw.placeIndex];
  const Point3 placed = state.ctrl ? SightSnap(draw, CaptureViewSnapshot(scene), pick)
                                   : NearestPointOnSightLine(laid, pick, kSnapMaxDistance, kSnapMinAngle,
                                                             views.oldView, views.newView);
  // A view that gives the mouse no usable world position leaves the point where it was laid, on its old
  // line of sight.
  return IsWritable(placed) ? placed : laid;
}

}  // namespace

bool PlacementLeftDown(DrawState& draw, ViewPair& views, MQDocument doc, MQScene scene, Point3 pick,
                       const MouseState& state) {
  if (host.MQDoc_GetCurrentObjectIndex(doc) != draw.targetObjectIndex) {
    return true;
  }
  if (draw.placeIndex == 0) {
    // Any view may take the placement; from here on the stroke's view is the one saved at its end.
    views.newView = CaptureViewSnapshot(scene);
    draw.placementScene = scene;
    views.oldView = draw.strokeView;
    draw.viewLock = true;
    draw.savedCamera = CaptureCameraPose(scene);
  } else if (scene != draw.placementScene) {
    return true;
  }
  draw.pressing = 1;
  draw.placedPoints[draw.placeIndex] = PlacedPosition(draw, views, scene, pick, state);
  RedrawScene(scene);
  return true;
}

bool PlacementLeftMove(DrawState& draw, PointerRecord& pointer, const ViewPair& views, MQScene scene,
                       const MouseState& state) {
  if (scene != draw.placementScene || draw.pressing == 0) {
    return true;
  }
  draw.placedPoints[draw.placeIndex] =
      PlacedPosition(draw, views, scene, PickPoint(scene, state.x, state.y), state);
  pointer = {state.x, state.y, scene};
  RedrawAllViews();
  return true;
}

bool PlacementLeftUp(DrawState& draw, MQDocument doc, MQScene scene, const char* drawHint) {
  if (scene != draw.placementScene || draw.pressing == 0 || doc == nullptr) {
    return true;
  }
  const int objectIndex = host.MQDoc_GetCurrentObjectIndex(doc);
  MQObject object = FindObject(doc, objectIndex);
  ++draw.placeIndex;
  draw.pressing = 0;
  if (draw.placeIndex < draw.strokeCount) {
    return true;
  }
  const bool added = CommitWithSymmetry(draw, doc, objectIndex, object, draw.faceOption == 1);
  draw.ClearStroke();
  if (added) {
    UpdateUndo();
  }
  RedrawAllViews();
  SetStatusString(drawHint);
  return true;
}

bool DrawMouseMove(DrawState& draw, PointerRecord& pointer, MQScene scene, const MouseState& state) {
  // A pointer position without its view means nothing: it is neither recorded nor taken as a view change.
  if (!draw.placing || scene == nullptr) {
    return false;
  }
  if (scene != draw.strokeScene) {
    draw.RequestMirrorRevert();
  }
  pointer = {state.x, state.y, scene};
  RedrawAllViews();
  return false;
}

void UpdatePlacementPreview(DrawState& draw, const ViewPair& views, const PointerRecord& pointer) {
  // Only before the first placement click does oldView still hold the stroke's view as laid.
  if (draw.mirrorPlacement == DrawState::Mirror::revert && draw.placeIndex == 0 &&
      draw.placementScene == nullptr) {
    draw.mirrorPlacement = DrawState::Mirror::off;
    draw.strokeView = views.oldView;
    draw.strokePoints = draw.unmirroredStroke;
    draw.placedPoints = draw.strokePoints;
  }
  const int i = draw.placeIndex;
  const Point3 laid = draw.strokePoints[i];
  if (pointer.lastMouseScene == nullptr) {
    // No mouse position yet: the snap is the point itself and the rest of the stroke stays as it is.
    draw.sightSnapPoint = laid;
    draw.pointerSight = {};
    return;
  }
  const ViewSnapshot pickView = CaptureViewSnapshot(pointer.lastMouseScene);
  const Point3 pick = PickPoint(pointer.lastMouseScene, pointer.lastMouseX, pointer.lastMouseY);
  draw.sightSnapPoint = SightSnap(draw, pickView, pick);
  draw.pointerSight = SightDirection(pickView, pick);

  // Orthographic strokes: all old lines of sight are parallel, so every point moves by the same shift.
  // Perspective strokes: the stroke scales about the old camera by the ratio that takes the current point
  // to its snap, which keeps every point on its own old line of sight. Without a usable ratio (a point at
  // the camera, a degenerate view) the perspective stroke moves by the shift as well.
  const Point3 shift = draw.sightSnapPoint - laid;
  const Point3 camera = draw.strokeView.sight;
  const float laidDistance = Distance(camera, laid);
  bool scaled = false;
  if (!views.oldView.orthographic && laidDistance > 0.0f) {
    draw.depthRatio = Distance(camera, draw.sightSnapPoint) / laidDistance;
    scaled = std::isfinite(draw.depthRatio);
  }
  for (int j = i + draw.pressing; j < draw.strokeCount; ++j) {
    const Point3 shifted = draw.strokePoints[j] + shift;
    const Point3 preview = scaled ? camera + draw.depthRatio * (draw.strokePoints[j] - camera) : shifted;
    draw.placedPoints[j] = IsWritable(preview) ? preview : shifted;
  }
}
