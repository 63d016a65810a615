#pragma once

#include "draw/DrawState.h"
#include "host/HostCall.h"
#include "settings/HostSettings.h"

// What the placement shows beside the stroke, as the host's settings ask for it.
struct PlacementAids {
  bool sightLines = false;    // the old lines of sight of the points still to be placed
  bool depthWarning = false;  // the lines the pointer's view places badly in warningColor
  Color lineColor;
  Color warningColor;
};

// Below this angle between a point's old line of sight and the pointer's line of sight (10 degrees), one
// pixel of the pointer moves the point's depth by more than about six pixels' worth.
constexpr float kShallowSightCosine = 0.98480775f;

// Draws the old lines of sight of the points still to be placed (from placeIndex on) as at most two
// instant drawing objects of doc, each of two-point faces shown as lines only: the lines in
// aids.lineColor, and, with aids.depthWarning, the lines of the points whose old line of sight meets the
// pointer's line of sight at less than 10 degrees in aids.warningColor. While a mirrored placement is in
// force, each line's mirror image in x goes with it, except for a point on x = 0, whose partner is itself.
// Nothing without aids.sightLines or outside the placement phase.
void DrawSightLines(const DrawState& draw, MQDocument doc, const PlacementAids& aids);
