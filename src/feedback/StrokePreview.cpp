// DRAW mode's part of the draw event: the stroke being laid, or the stroke being placed (recomputed for
// the last recorded mouse position first) and, while a mirrored placement is in force, the stroke as
// laid beside it. All in the host's "ColorTemp", every element kind shown. Then the old lines of sight of
// the points still to be placed (SightLines.cpp).

#include "draw/DrawEvents.h"
#include "feedback/PreviewPolyline.h"
#include "feedback/SightLines.h"
#include "host/Messages.h"

void DrawStrokePreview(DrawState& draw, const ViewPair& views, const PointerRecord& pointer, MQDocument doc,
                       const Color& color, const PlacementAids& aids) {
  if (!draw.placing) {
    DrawPreviewPolyline(doc, draw.strokePoints, color, kVisibilityAll);
    return;
  }
  UpdatePlacementPreview(draw, views, pointer);
  DrawPreviewPolyline(doc, draw.placedPoints, color, kVisibilityAll);
  if (draw.mirrorPlacement != DrawState::Mirror::off) {
    DrawPreviewPolyline(doc, draw.unmirroredStroke, color, kVisibilityAll);
  }
  DrawSightLines(draw, doc, aids);
}
