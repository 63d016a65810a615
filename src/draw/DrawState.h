#pragma once

#include <optional>
#include <vector>

#include "geometry/Point3.h"
#include "geometry/ViewSnapshot.h"
#include "host/HostCall.h"
#include "move/MoveState.h"

// How a strip of faces reads its outline (Commit.cpp).
enum class StripOrder {
  placementView,  // turned so that the faces turn one way on the placement view's screen
  reversed,       // read backwards: every face's corners in reverse order, as in a mirror image
};

// One DRAW stroke from its first click through its placement in depth to its commit; the state machine
// it goes through is tabled in Stroke.cpp. Only DRAW's functions (draw/, feedback/StrokePreview.cpp) change
// it, and the palette's "Face" box (Orvinel::TakePaletteReport).
struct DrawState {
  // Whether a mirrored placement is prepared (symmetry on at the end of the stroke).
  enum class Mirror {
    off,     // no mirrored placement
    armed,   // the stroke and its view are mirrored in x
    revert,  // a view changed: go back to the stroke as laid if no point is placed yet
  };

  std::vector<Point3> strokePoints;      // world; in click order, x negated after a mirrored end
  std::vector<Point3> placedPoints;      // world; what a commit turns into geometry
  std::vector<Point3> unmirroredStroke;  // world; the stroke as laid, kept while mirrored
  MQScene strokeScene = nullptr;         // view of the stroke; null while no stroke has begun
  MQScene placementScene = nullptr;      // view of the placement; null until its first click
  Mirror mirrorPlacement = Mirror::off;
  MQScene mirrorScene = nullptr;  // view of the right click that armed it; null unless armed
  bool placing = false;           // from a plain end of the stroke until commit or Clear
  int placeIndex = 0;             // points already placed
  int pressing = 0;               // 1 while a placement press is held
  int strokeCount = 0;            // points of the stroke, taken at the ending right click
  int targetObjectIndex = 0;      // current object at the ending right click
  bool viewLock = false;          // the view is held still (camera written back on scene updates)
  Point3 sightSnapPoint;          // world; old-line-of-sight snap of the last preview
  Point3 pointerSight;            // world direction of the pointer's line of sight at the last preview;
                                  // zero while no pointer position is recorded
  float depthRatio = 0.0f;        // relative depth of the last perspective preview
  int faceOption = 0;             // the palette's "Face" box at its last click: 1 ticked
  ViewSnapshot strokeView;        // the stroke's view at its end (mirrored with symmetry)
  CameraPose savedCamera;         // the camera the view lock holds

  // DRAW's hand-over to MOVE, passed on by the tool at the end of the event that set it
  // (TakeDrawnVertices): the vertices a commit made with their positions, or none at a new stroke.
  std::optional<DrawnVertices> handOver;

  // A view changed: an armed mirrored placement is marked for its revert (Placement.cpp), which happens
  // only if no placement click has come yet.
  void RequestMirrorRevert();

  // Drops the stroke (ClearStroke): placing, the lock, the mirror and both scenes, and the point lists
  // with their storage. Everything else keeps its value until it is next written.
  void ClearStroke();
};
