// Start-up, shutdown and activation of the tool.
//
// | state    | entered by                   | palette        | mode                         |
// |----------|------------------------------|----------------|------------------------------|
// | created  | first entry call             | none           | not yet set                  |
// | started  | Startup true                 | exists, hidden | MOVE                         |
// | active   | SetActive with a true flag   | shown          | as moveMode, entered again   |
// | inactive | SetActive with a false flag  | hidden         | moveMode unchanged           |
// | ended    | Shutdown                     | none           | unchanged                    |

#include "geometry/ViewSnapshot.h"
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

bool Orvinel::Startup() {
  FinishPendingDragInCurrentDocument();
  hoverHighlight.hitType = 0;
  moveMode = true;
  draw.placing = false;
  draw.viewLock = false;
  draw.placeIndex = 0;
  ReadPalettePosition(winPosX, winPosY);
  drawHint = kDrawHint;
  moveHint = kMoveHint;
  if (palette != nullptr) {
    return true;
  }
  palette = std::make_unique<CMainDlg>(*this);
  if (!palette->Create(host.MQ_GetWindowHandle())) {
    palette.reset();
    return false;
  }
  return true;
}

void Orvinel::Shutdown() {
  FinishPendingDragInCurrentDocument();
  WritePalettePosition(winPosX, winPosY);
  palette.reset();
}

bool Orvinel::SetActive(MQDocument doc, bool flag) {
  if (palette == nullptr) {
    return false;
  }
  FinishPendingDrag(doc);
  palette->Show(flag);
  if (!flag) {
    draw.ClearStroke();
    move.ClearMoveState();
    hoverHighlight.hitType = 0;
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
    oldView = CaptureViewSnapshot(firstScene);
    newView = oldView;
  }
  ActivateWindow(host.MQ_GetWindowHandle());
  return true;
}
