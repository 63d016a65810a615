#pragma once

#include "geometry/ViewSnapshot.h"
#include "host/HostCall.h"

// What both modes read of the views, passed explicitly to the handlers that use it.

// The two views a mode measures between. DRAW's views become MOVE's: after a stroke the previous view is
// the stroke's and the current one the placement's, so that a drag with Ctrl slides the new vertices
// along the stroke's lines of sight. Activation sets both to the document's first scene.
//
// | member  | DRAW                                                          | MOVE              |
// |---------|---------------------------------------------------------------|-------------------|
// | oldView | the stroke's view as laid; from the first placement click on, | the previous view |
// |         | strokeView                                                    |                   |
// | newView | the placement view, from the first placement click on         | the current view  |
struct ViewPair {
  ViewSnapshot oldView;
  ViewSnapshot newView;
};

// The pointer's last recorded position: written by the pointer moves of both modes, read by the placement
// preview.
struct PointerRecord {
  int lastMouseX = 0;  // pixels
  int lastMouseY = 0;
  MQScene lastMouseScene = nullptr;  // view of that position; null until one is recorded
};
