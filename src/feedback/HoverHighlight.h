#pragma once

#include <vector>

#include "geometry/ViewMemory.h"
#include "host/HostCall.h"
#include "plugin/CommandPlugin.h"
#include "settings/HostSettings.h"

// The element under the pointer in MOVE mode. Vertices are kept by unique ID so the outline stays on the
// same vertices when indices shift. Only hitType is meaningful while it is 0.
struct HoverHighlight {
  int objectIndex = 0;
  int vertexIndex = 0;         // vertex hits
  int lineIndex = 0;           // line hits: line number within faceIndex
  int faceIndex = 0;           // line and face hits
  int hitType = 0;             // 0 nothing, 1 vertex, 2 line, 4 face
  std::vector<int> vertexIds;  // unique IDs in outline order: 1 vertex, 2 line ends, every face corner
  int visibility = 0;          // of the outline's drawing object: 1 points, 2 lines
};

// A MOVE-mode pointer move (Hover.cpp): records the pointer and the element under it.
bool TrackHover(HoverHighlight& hover, PointerRecord& pointer, MQDocument doc, MQScene scene,
                const MouseState& state);

// The outline of the hover record in color (HoverDraw.cpp); nothing while highlightOver is off.
void DrawHoverHighlight(const HoverHighlight& hover, MQDocument doc, bool highlightOver, const Color& color);
