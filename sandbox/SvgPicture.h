#pragma once

#include <string>
#include <vector>

#include "sim/Host.h"

namespace sandbox {

// What a plug-in drawing object shows, as the runner reads it from the tool's phase.
enum class DrawingRole {
  kStroke,      // the stroke being laid
  kPlacing,     // the stroke being placed: the first placedCount points are placed, the rest previewed
  kMirrored,    // the stroke's mirrored copy during a mirrored placement
  kSightLines,  // the placement's old lines of sight
  kHover,       // the hover highlight
};

struct RoleDrawing {
  const sim::DrawingObject* drawing;
  DrawingRole role;
};

// What the picture explains beyond the host's own state.
struct PictureNotes {
  std::string stepName;
  std::string paneName;
  std::string status;         // UTF-8
  std::string statusEnglish;  // the gloss of a known hint, or ""
  std::string paletteState;
  int placedCount = 0;
  std::vector<std::pair<Point3, Point3>> sightLines;  // old lines of sight while laying, as world segments
  bool cursor = false;                                // the cursor of the last pointer action, in this pane
  int cursorX = 0;
  int cursorY = 0;
};

// One pane as the user would see it: the axes, every visible object (faces, edges, vertices), the old lines
// of sight of a stroke being laid, the plug-in's drawing objects in their colours, the selection above them,
// the cursor, the step and pane name, the palette's state and the status text with its gloss.
std::string SvgPicture(sim::Host& host, int pane, const std::vector<RoleDrawing>& drawings,
                       const PictureNotes& notes);

// Text made safe inside markup, as element content or a quoted attribute value.
std::string Escape(const std::string& text);

// The colours the pictures use for what is not the plug-in's own, for the page's legend.
extern const char* const kSelectionColour;
extern const char* const kSightLineColour;

}  // namespace sandbox
