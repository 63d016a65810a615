// The two modes and the ways between them: the palette's buttons (through the station callback), the
// tool's shortcut and activation. Every switch sets the cursor, the palette's check marks and the hint.

#include "draw/DrawEvents.h"
#include "host/Messages.h"
#include "host/Station.h"
#include "palette/MainDialog.h"
#include "palette/Resource.h"
#include "platform/Desktop.h"
#include "plugin/Orvinel.h"

bool Orvinel::SwitchToMove(MQDocument /*doc*/) {
  EnterMode(true);
  return true;
}

bool Orvinel::SwitchToDraw(MQDocument doc) {
  CutDragShort(doc);
  EnterMode(false);
  return true;
}

// What every switch does for the mode it enters: the views are redrawn when the mode it leaves shows
// something (a stroke begun, a hover outline), that mode's state goes (ClearStroke, ClearMoveState), and
// the flag, the cursor, the check marks and the hint are set.
void Orvinel::EnterMode(bool intoMove) {
  const bool shown = intoMove ? draw.strokeScene != nullptr : hoverHighlight.hitType != kHitNothing;
  if (shown) {
    RedrawAllViews();
  }
  if (intoMove) {
    draw.ClearStroke();
  } else {
    move.ClearMoveState();
  }
  moveMode = intoMove;
  UpdateCursor();
  if (palette != nullptr) {
    palette->MarkMode(moveMode);
  }
  SetStatusString(moveMode ? moveHint : drawHint);
}

// Only the host option "ChangeCursor" exactly 1 lets the tool set its own cursor.
void Orvinel::UpdateCursor() {
  if (hostOptions["ChangeCursor"] != 1) {
    return;
  }
  cursorHandle = LoadModuleCursor(moveMode ? IDC_CURSOR_MOVE : IDC_CURSOR_DRAW);
  SetCursor(cursorHandle);
}

// While a stroke exists, DRAW takes its take-back keys first. Otherwise the shortcut toggles the mode when
// the key and all three modifiers are exactly the binding's.
bool Orvinel::HandleKeyDown(MQDocument doc, MQScene /*scene*/, int key, const MouseState& state) {
  if (!moveMode && DrawTakeBack(draw, key, state, drawHint)) {
    return true;
  }
  bool matches = (state.ctrl ? 1 : 0) == shortcutKey.ctrl && (state.shift ? 1 : 0) == shortcutKey.shift &&
                 (state.alt ? 1 : 0) == shortcutKey.alt && key == shortcutKey.keyCode;
  if (!matches) {
    return false;
  }
  if (moveMode) {
    SwitchToDraw(doc);
  } else {
    SwitchToMove(doc);
  }
  return true;
}
