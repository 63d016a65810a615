// Start-up, shutdown and activation of the tool.
//
// | state    | entered by                   | palette        | mode                         |
// |----------|------------------------------|----------------|------------------------------|
// | created  | first entry call             | none           | not yet set                  |
// | started  | Startup true                 | exists, hidden | MOVE                         |
// | started  | Startup again (any state     | kept in place, | MOVE, entered fully (marks,  |
// |          | but ended)                   | or a new one   | hint, cursor), stroke gone   |
// | active   | SetActive with a true flag   | shown          | as moveMode, entered again   |
// | inactive | SetActive with a false flag  | hidden         | moveMode unchanged           |
// | ended    | Shutdown                     | none           | unchanged                    |
//
// The one reset path, Reset, and what each occasion drops:
//
// | occasion                 | pending drag                 | stroke, MOVE state, | pointer's view |
// |                          |                              | hover record        |                |
// |--------------------------|------------------------------|---------------------|----------------|
// | start-up                 | finished in the host's       | dropped             | kept           |
// |                          | current document             |                     |                |
// | deactivation             | finished in its document     | dropped             | kept           |
// | document's end, new      | dropped unfinished: its      | dropped             | forgotten      |
// | document, a handler that | vertices are gone            |                     |                |
// | failed half way          |                              |                     |                |

#include "geometry/ViewSnapshot.h"
#include "host/Messages.h"
#include "host/Station.h"
#include "palette/MainDialog.h"
#include "platform/Desktop.h"
#include "plugin/Hints.h"
#include "plugin/Orvinel.h"
#include "settings/HostSettings.h"
#include "settings/ShortcutKey.h"

Orvinel::~Orvinel() {
  palette.reset();  // destroys its window
  if (cursorHandle != nullptr) {
    DestroyModuleCursor(cursorHandle);
    cursorHandle = nullptr;
  }
}

// A repeated start (the palette made by an earlier one) puts the tool back where a first start leaves
// it, as the user sees it: the window keeps its place, MOVE mode is entered fully, and the stroke, the
// MOVE memory and the hover record go (Reset).
bool Orvinel::Startup() {
  CutDragShortInCurrentDocument();
  const bool restart = palette != nullptr;
  drawHint = kDrawHint;
  moveHint = kMoveHint;
  if (restart) {
    palette->StorePosition();  // the file holds only the position of the last exit
    SwitchToMove(nullptr);
  } else {
    ReadPalettePosition(winPosX, winPosY);
    moveMode = true;
  }
  Reset(ResetScope::work);
  if (HasPaletteWindow()) {
    return true;
  }
  // None yet, or its window went with its owner: a new one, which shows the current mode and "Face".
  palette = std::make_unique<CMainDlg>(*this);
  if (!palette->Create(host.MQ_GetWindowHandle())) {
    palette.reset();
    return false;
  }
  return true;
}

void Orvinel::Shutdown() {
  CutDragShortInCurrentDocument();
  WritePalettePosition(winPosX, winPosY);
  palette.reset();
}

bool Orvinel::HasPaletteWindow() const { return palette != nullptr && palette->window() != nullptr; }

// Without a palette window the tool cannot be used and activation fails; a deactivation still drops
// what the tool was doing when it has been started.
bool Orvinel::SetActive(MQDocument doc, bool flag) {
  if (palette == nullptr || (flag && !HasPaletteWindow())) {
    return false;
  }
  CutDragShort(doc);
  palette->Show(flag);
  if (!flag) {
    Reset(ResetScope::work);
    RedrawAllViews();
    return false;
  }
  ReadHostSettings(colorTable, hostOptions);
  draw.ClearStroke();
  shortcutKey = ReadShortcutKey();
  if (moveMode) {
    SwitchToMove(doc);
  } else {
    SwitchToDraw(doc);
  }
  MQScene firstScene = doc != nullptr ? host.MQDoc_GetScene(doc, 0) : nullptr;
  if (firstScene != nullptr) {
    views.oldView = CaptureViewSnapshot(firstScene);
    views.newView = views.oldView;
  }
  ActivateWindow(host.MQ_GetWindowHandle());
  return true;
}

void Orvinel::Reset(ResetScope scope) noexcept {
  if (scope == ResetScope::document) {
    move.dragMoved = false;
    pointer.lastMouseScene = nullptr;
  }
  draw.ClearStroke();
  draw.handOver.reset();  // a handler that failed half way may have left one
  move.ClearMoveState();
  hoverHighlight.hitType = kHitNothing;
}

bool Orvinel::FinishPendingDrag(MQDocument doc) { return FinishDrag(move, views, doc, Release()); }

bool Orvinel::CutDragShort(MQDocument doc) {
  FinishPendingDrag(doc);
  EndGesture(move);
  return true;
}

void Orvinel::CutDragShortInCurrentDocument() {
  if (move.dragMoved) {
    RunWithCurrentDocument(&Orvinel::FinishPendingDrag);
  }
  EndGesture(move);
}
