// The stroke phase of DRAW mode: laying points with the left button, ending the stroke with the right
// button (or creating it on a grid plane with Ctrl), and the view lock that holds the view still.
//
// | state   | meaning                         | left by                                                  |
// |---------|---------------------------------|----------------------------------------------------------|
// | idle    | strokeScene null, placing false | first left click on a present, visible, unlocked object  |
// | laying  | strokeScene set, placing false  | right click with >= 2 points: placing; with Ctrl: commit |
// | placing | placing true                    | Placement.cpp                                            |
//
// The view lock: set at the first point (camera captured), at the first placement click and at the end
// of the grid path; dropped by ClearStroke and by every right-button up while no point is placed yet.

#include "geometry/SceneConversions.h"
#include "geometry/SightLine.h"
#include "geometry/ViewSnapshot.h"
#include "host/DocumentAccess.h"
#include "host/HostFunctions.h"
#include "host/Station.h"
#include "plugin/Hints.h"
#include "plugin/Orvinel.h"

// Both phases start here: only the current object, present, visible and unlocked, takes a click.
// An event without a document or without a view lays and places nothing.
bool Orvinel::DrawLeftDown(MQDocument doc, MQScene scene, const MouseState& state) {
  if (doc == nullptr || scene == nullptr) {
    return true;
  }
  if (EditableObject(doc, host.MQDoc_GetCurrentObjectIndex(doc)) == nullptr) {
    return true;
  }
  const Point3 pick = PickPoint(scene, state.x, state.y);
  if (draw.placing) {
    return PlacementLeftDown(doc, scene, pick, state);
  }
  // A view that gives the pixel no usable world position lays no point (and begins no stroke).
  if (IsWritable(pick)) {
    if (draw.strokeScene == nullptr) {
      oldView = CaptureViewSnapshot(scene);
      draw.strokeScene = scene;
      draw.viewLock = true;
      savedCamera = CaptureCameraPose(scene);
      move.grabOrigins.clear();
    }
    if (scene == draw.strokeScene) {
      draw.strokePoints.push_back(pick);
    }
  }
  RedrawScene(scene);
  return true;
}

bool Orvinel::HandleRightDown(MQDocument doc, MQScene scene, const MouseState& state) {
  if (moveMode || draw.placing || doc == nullptr || scene == nullptr) {
    return false;
  }
  draw.strokeCount = static_cast<int>(draw.strokePoints.size());
  if (draw.strokeCount < 2) {
    return false;  // the stroke goes on
  }
  draw.targetObjectIndex = host.MQDoc_GetCurrentObjectIndex(doc);
  if (state.ctrl) {
    CommitOnGridPlanes(doc);
    return false;
  }
  draw.placing = true;
  draw.pressing = 0;  // a press cut short by a dropped stroke must not carry into this placement
  strokeView = oldView;
  editOptions = GetEditOptions();
  if (editOptions.symmetry != 0) {
    // Placed along the lines of sight of the stroke's mirror image until a view changes (Placement.cpp).
    draw.mirrorPlacement = DrawState::Mirror::armed;
    draw.mirrorScene = scene;
    draw.unmirroredStroke = draw.strokePoints;
    for (Point3& p : draw.strokePoints) {
      p = MirrorX(p);
    }
    strokeView.sight.x = -oldView.sight.x;
  } else {
    draw.mirrorPlacement = DrawState::Mirror::off;
    draw.mirrorScene = nullptr;
  }
  draw.placedPoints = draw.strokePoints;
  SetStatusString(kPlacementHint);
  // The lock stays; the right-button up that follows drops it, so the user can turn the view.
  return false;
}

// Ctrl + right click: every point slides along its line of sight onto a coordinate plane and the stroke
// is created at once. A stroke that does not end up in one plane is created as laid.
// Like a click, it leaves an object that the user has hidden or locked alone: nothing happens, and the
// stroke stays, to be created once the object can take it.
void Orvinel::CommitOnGridPlanes(MQDocument doc) {
  MQObject object = EditableObject(doc, draw.targetObjectIndex);
  if (object == nullptr) {
    return;
  }
  int nx = 0;
  int ny = 0;
  int nz = 0;
  draw.placedPoints.clear();
  for (const Point3& p : draw.strokePoints) {
    const Point3 q = ProjectToGridPlane(oldView, p);
    draw.placedPoints.push_back(q);
    nx += q.x != 0.0f ? 1 : 0;
    ny += q.y != 0.0f ? 1 : 0;
    nz += q.z != 0.0f ? 1 : 0;
  }
  if (nx > 0 && ny > 0 && nz > 0) {
    draw.placedPoints = draw.strokePoints;
  }
  CommitWithSymmetry(doc, draw.targetObjectIndex, object, false);
  draw.ClearStroke();
  draw.viewLock = true;  // the rest of this right-button press must not turn the view
  UpdateUndo();
  RedrawAllViews();
}

bool Orvinel::HandleRightMove(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
  return draw.viewLock;
}

bool Orvinel::HandleRightUp(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
  if (draw.placeIndex == 0) {
    draw.viewLock = false;
  }
  return false;
}

void Orvinel::HandleSceneUpdated(MQDocument /*doc*/, MQScene scene) {
  const bool laidHere = scene == draw.strokeScene && !draw.placing;
  const bool placedHere = scene == draw.placementScene && draw.placeIndex != 0;
  if (draw.viewLock && (laidHere || placedHere)) {
    RestoreCameraPose(scene, savedCamera);
  }
  draw.RequestMirrorRevert();
}
