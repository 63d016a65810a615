// DRAW mode: one stroke at a time, laid with the left button, ended with the right button (or created on
// the grid planes with Ctrl), placed in depth point by point (Placement.cpp) and committed (Commit.cpp).
// This file runs the stroke phase and the view lock; its table is the whole DRAW state machine.
//
// | state    | meaning                          | left by                                                 |
// |----------|----------------------------------|---------------------------------------------------------|
// | idle     | strokeScene null, placing false  | first left click on a present, visible, unlocked object |
// |          |                                  | that gives a usable point: laying                       |
// | laying   | strokeScene set, placing false   | right click with >= 2 points: placing; with Ctrl: the   |
// |          |                                  | commit on the grid planes, then idle; ClearStroke: idle |
// | placing  | placing true, pressing 0         | left down in the placement's view (any view before the  |
// |          |                                  | first placement click) on the stroke's object: pressing |
// | pressing | placing true, pressing 1         | left up in placementScene: placeIndex + 1, placing; at  |
// |          |                                  | strokeCount the commit, then idle; ClearStroke: idle    |
//
// ClearStroke is run by every switch of mode, activation, deactivation, start-up and the reset path, and
// by Escape; Backspace and Delete take back one point of the laying or the placement (TakeBack.cpp).
//
// The view lock: set at the first point (camera captured), at the first placement click and at the end
// of the grid path; dropped by ClearStroke and by every right-button up while no point is placed yet.
//
// Mirrored placement: armed by the ending right click with symmetry on; marked for revert by any scene
// update and by a pointer move in another view than the stroke's; reverted by the next preview as long
// as no placement click has come (the stroke and its view go back to the stroke as laid).

#include "draw/DrawEvents.h"
#include "geometry/SceneConversions.h"
#include "geometry/SightLine.h"
#include "geometry/ViewSnapshot.h"
#include "host/DocumentAccess.h"
#include "host/HostFunctions.h"
#include "host/Station.h"
#include "plugin/Hints.h"

// Both phases start here: only the current object, present, visible and unlocked, takes a click.
// An event without a document or without a view lays and places nothing.
bool DrawLeftDown(DrawState& draw, ViewPair& views, MQDocument doc, MQScene scene, const MouseState& state) {
  if (doc == nullptr || scene == nullptr) {
    return true;
  }
  if (EditableObject(doc, host.MQDoc_GetCurrentObjectIndex(doc)) == nullptr) {
    return true;
  }
  const Point3 pick = PickPoint(scene, state.x, state.y);
  if (draw.placing) {
    return PlacementLeftDown(draw, views, doc, scene, pick, state);
  }
  // A view that gives the pixel no usable world position lays no point (and begins no stroke).
  if (IsWritable(pick)) {
    if (draw.strokeScene == nullptr) {
      views.oldView = CaptureViewSnapshot(scene);
      draw.strokeScene = scene;
      draw.viewLock = true;
      draw.savedCamera = CaptureCameraPose(scene);
      draw.handOver.emplace();  // the last stroke's vertices are no longer the ones drawn last
    }
    if (scene == draw.strokeScene) {
      draw.strokePoints.push_back(pick);
    }
  }
  RedrawScene(scene);
  return true;
}

namespace {

// Ctrl + right click: every point slides along its line of sight onto a coordinate plane and the stroke
// is created at once. A stroke that does not end up in one plane is created as laid.
// Like a click, it leaves an object that the user has hidden or locked alone: nothing happens, and the
// stroke stays, to be created once the object can take it.

void CommitOnGridPlanes(DrawState& draw, const ViewPair& views, MQDocument doc) {
  MQObject object = EditableObject(doc, draw.targetObjectIndex);
  if (object == nullptr) {
    return;
  }
  int nx = 0;
  int ny = 0;
  int nz = 0;
  draw.placedPoints.clear();
  for (const Point3& p : draw.strokePoints) {
    const Point3 q = ProjectToGridPlane(views.oldView, p);
    draw.placedPoints.push_back(q);
    nx += q.x != 0.0f ? 1 : 0;
    ny += q.y != 0.0f ? 1 : 0;
    nz += q.z != 0.0f ? 1 : 0;
  }
  if (nx > 0 && ny > 0 && nz > 0) {
    draw.placedPoints = draw.strokePoints;
  }
  const bool added = CommitWithSymmetry(draw, doc, draw.targetObjectIndex, object, false);
  draw.ClearStroke();
  draw.viewLock = true;  // the rest of this right-button press must not turn the view
  if (added) {
    UpdateUndo();
  }
  RedrawAllViews();
}

}  // namespace

void DrawRightDown(DrawState& draw, const ViewPair& views, MQDocument doc, MQScene scene,
                   const MouseState& state) {
  if (draw.placing || doc == nullptr || scene == nullptr) {
    return;
  }
  draw.strokeCount = static_cast<int>(draw.strokePoints.size());
  if (draw.strokeCount < 2) {
    return;  // the stroke goes on
  }
  draw.targetObjectIndex = host.MQDoc_GetCurrentObjectIndex(doc);
  if (state.ctrl) {
    CommitOnGridPlanes(draw, views, doc);
    return;
  }
  draw.placing = true;
  draw.pressing = 0;  // a press cut short by a dropped stroke must not carry into this placement
  draw.strokeView = views.oldView;
  if (GetEditOptions().symmetry != 0) {
    // Placed along the lines of sight of the stroke's mirror image until a view changes (Placement.cpp).
    draw.mirrorPlacement = DrawState::Mirror::armed;
    draw.mirrorScene = scene;
    draw.unmirroredStroke = draw.strokePoints;
    for (Point3& p : draw.strokePoints) {
      p = MirrorX(p);
    }
    draw.strokeView.sight.x = -views.oldView.sight.x;
  } else {
    draw.mirrorPlacement = DrawState::Mirror::off;
    draw.mirrorScene = nullptr;
  }
  draw.placedPoints = draw.strokePoints;
  SetStatusString(kPlacementHint);
  // The lock stays; the right-button up that follows drops it, so the user can turn the view.
}

void DrawRightUp(DrawState& draw) {
  if (draw.placeIndex == 0) {
    draw.viewLock = false;
  }
}

void DrawSceneUpdated(DrawState& draw, MQScene scene) {
  const bool laidHere = scene == draw.strokeScene && !draw.placing;
  const bool placedHere = scene == draw.placementScene && draw.placeIndex != 0;
  if (draw.viewLock && (laidHere || placedHere)) {
    RestoreCameraPose(scene, draw.savedCamera);
  }
  draw.RequestMirrorRevert();
}
