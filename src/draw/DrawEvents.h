#pragma once

// DRAW mode's functions over DrawState (state table: Stroke.cpp); each parameter list says what it may
// change. The entry points are the tool's (plugin/Orvinel.cpp).

#include "draw/DrawState.h"
#include "feedback/SightLines.h"
#include "geometry/ViewMemory.h"
#include "host/HostCall.h"
#include "plugin/CommandPlugin.h"
#include "settings/HostSettings.h"

// ---- the stroke (Stroke.cpp) ----
// A left press: lays a point, or places one (PlacementLeftDown) while placing.
bool DrawLeftDown(DrawState& draw, ViewPair& views, MQDocument doc, MQScene scene, const MouseState& state);
// A right press: ends a stroke of two points or more, into the placement or (Ctrl) onto the grid planes.
void DrawRightDown(DrawState& draw, const ViewPair& views, MQDocument doc, MQScene scene,
                   const MouseState& state);
// A right-button up: the view lock goes while no point is placed.
void DrawRightUp(DrawState& draw);
// A scene update: the view lock writes the camera back; an armed mirrored placement is marked for revert.
void DrawSceneUpdated(DrawState& draw, MQScene scene);

// ---- the placement (Placement.cpp) ----
bool PlacementLeftDown(DrawState& draw, ViewPair& views, MQDocument doc, MQScene scene, Point3 pick,
                       const MouseState& state);
bool PlacementLeftMove(DrawState& draw, PointerRecord& pointer, const ViewPair& views, MQScene scene,
                       const MouseState& state);
bool PlacementLeftUp(DrawState& draw, MQDocument doc, MQScene scene, const char* drawHint);
bool DrawMouseMove(DrawState& draw, PointerRecord& pointer, MQScene scene, const MouseState& state);
// Runs before every draw of the placement: where the point being placed snaps for the last recorded
// pointer position, and where the points after it go at the same relative depth.
void UpdatePlacementPreview(DrawState& draw, const ViewPair& views, const PointerRecord& pointer);

// ---- taking back (TakeBack.cpp) ----
// Backspace or Delete takes back the last point, laid or placed; Escape drops the stroke. Only while a
// stroke exists and without Ctrl, Shift or Alt; answers whether the key was taken.
bool DrawTakeBack(DrawState& draw, int key, const MouseState& state, const char* drawHint);

// ---- the commit (Commit.cpp) ----
// Commits placedPoints, and with the host's symmetry on their mirror image; the vertices made become
// DRAW's hand-over. Answers whether anything was added to the document.
bool CommitWithSymmetry(DrawState& draw, MQDocument doc, int objectIndex, MQObject object, bool faces);

// ---- the preview (feedback/StrokePreview.cpp) ----
// The stroke in color; while placing, the placement preview and the aids.
void DrawStrokePreview(DrawState& draw, const ViewPair& views, const PointerRecord& pointer, MQDocument doc,
                       const Color& color, const PlacementAids& aids);
