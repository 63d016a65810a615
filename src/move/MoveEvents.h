#pragma once

// MOVE mode's functions over MoveState and the view pair; each parameter list says what it may change.

#include "geometry/ViewMemory.h"
#include "host/HostCall.h"
#include "move/MoveState.h"
#include "plugin/CommandPlugin.h"

// What a drag's release reads of the tool's settings.
struct DragRelease {
  bool snapToCentre = false;   // the host option "SnapSymmetryCenter" is on
  const char* hint = nullptr;  // the MOVE hint, shown again
};

// The MOVE press (Pick.cpp): finishes a drag the host lost the button-up of, picks and selects the element
// under the cursor, gathers the listed vertices, turns the views over in a new view and prepares the drag.
bool PickAndSelect(MoveState& move, ViewPair& views, MQDocument doc, MQScene scene, const MouseState& state,
                   const DragRelease& release);

// One drag step (Drag.cpp): moves the listed vertices; nothing without a list.
bool DragStep(MoveState& move, const ViewPair& views, MQDocument doc, MQScene scene, const MouseState& state);

// The release of a drag that has moved vertices: partners placed, the hint, one undo step; nothing
// without one. Answers true.
bool FinishDrag(MoveState& move, const ViewPair& views, MQDocument doc, const DragRelease& release);

// Drops the list of the gesture, so that nothing moves or is released until the next press.
void EndGesture(MoveState& move);
