// Taking back inside a stroke, without touching the document (so without an undo step):
//
// | key                 | laying                              | placing                                  |
// |---------------------|-------------------------------------|------------------------------------------|
// | Backspace or Delete | the last laid point goes; the only  | a press held: the point in hand goes     |
// |                     | one ends the stroke as if it had    | back to the preview; otherwise the last  |
// |                     | never begun                         | placed point's depth is forgotten (none  |
// |                     |                                     | placed: nothing changes)                 |
// | Escape              | the stroke is dropped               | the stroke is dropped                    |
//
// The keys are the tool's only while a stroke exists and no Ctrl, Shift or Alt is held; every other key
// event goes to the host as before. Once no point is placed, the placement's view lock goes as at a
// right-button up, so that the view can be turned before the placement starts again.

#include "draw/DrawEvents.h"
#include "host/EventCodes.h"
#include "host/Station.h"

namespace {

void DropStroke(DrawState& draw, const char* drawHint) {
  draw.ClearStroke();
  draw.pressing = 0;
  SetStatusString(drawHint);
}

void TakeBackPlaced(DrawState& draw) {
  if (draw.pressing != 0) {
    draw.pressing = 0;  // the button-up that follows fixes nothing
  } else if (draw.placeIndex > 0) {
    --draw.placeIndex;
  }
  if (draw.placeIndex == 0) {
    draw.viewLock = false;
  }
}

}  // namespace

bool DrawTakeBack(DrawState& draw, int key, const MouseState& state, const char* drawHint) {
  const bool stroke = draw.placing || draw.strokeScene != nullptr;
  const bool ours = key == kKeyBackspace || key == kKeyDelete || key == kKeyEscape;
  if (!stroke || !ours || state.ctrl || state.shift || state.alt) {
    return false;
  }
  if (key == kKeyEscape) {
    DropStroke(draw, drawHint);
  } else if (draw.placing) {
    TakeBackPlaced(draw);
  } else {
    if (!draw.strokePoints.empty()) {
      draw.strokePoints.pop_back();
    }
    if (draw.strokePoints.empty()) {
      DropStroke(draw, drawHint);
    }
  }
  RedrawAllViews();
  return true;
}
