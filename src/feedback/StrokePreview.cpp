// DRAW mode's part of the draw event: the stroke being laid, or the stroke being placed (recomputed for
// the last recorded mouse position first) and, while a mirrored placement is in force, the stroke as
// laid beside it. All in the host's "ColorTemp", every element kind shown.

#include "draw/DrawState.h"
#include "feedback/PreviewPolyline.h"
#include "host/Messages.h"
#include "plugin/Orvinel.h"

void Orvinel::DrawStrokePreview(MQDocument doc) {
  if (!draw.placing) {
    DrawPreviewPolyline(doc, draw.strokePoints, colorTable["ColorTemp"], kVisibilityAll);
    return;
  }
  UpdatePlacementPreview();
  DrawPreviewPolyline(doc, draw.placedPoints, colorTable["ColorTemp"], kVisibilityAll);
  if (draw.mirrorPlacement != DrawState::Mirror::off) {
    DrawPreviewPolyline(doc, draw.unmirroredStroke, colorTable["ColorTemp"], kVisibilityAll);
  }
}
