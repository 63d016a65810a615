#pragma once

#include <cstdint>

#include "host/HostCall.h"
#include "palette/DialogWindow.h"

class Orvinel;

// The floating palette: radio buttons "MOVE" (1003) and "DRAW" (1000) and the check box "Face" (1005),
// a modeless dialog from resource 106 owned by the host's main window. It never switches the mode itself:
// a button asks the host to run the switch through the station callback. It changes the tool only
// through Orvinel::TakePaletteReport: faceOption and the palette position.
//
// | message       | from             | action                                                  | answer |
// |---------------|------------------|---------------------------------------------------------|--------|
// | WM_INITDIALOG |                  | move to the palette position, keeping the size, or to    | 1      |
// |               |                  | (150, 100) when that is off every screen; show the marks |        |
// |               |                  | of the mode and the box of faceOption                    |        |
// | WM_MOVE       |                  | activate the host's window; store the top-left corner   | 1      |
// | WM_COMMAND    | "MOVE" or "DRAW" | activate the host's window; run the mode's switch        | 0      |
// | WM_COMMAND    | "Face"           | store its check state in faceOption; activate the host's | 0      |
class CMainDlg final : public DialogWindow {
 public:
  explicit CMainDlg(Orvinel& tool) : tool_(tool) {}

  // Creates the hidden window, owned by owner, and raises it without activating it. False on failure.
  bool Create(MQWindow owner);
  // Shows or hides the window.
  void Show(bool visible);
  // Sets the check marks of "MOVE" and "DRAW" for the mode.
  void MarkMode(bool moveMode);
  // Stores the window's top-left corner as the tool's palette position; nothing without a window.
  void StorePosition();

  bool HandleMessage(unsigned int message, uintptr_t wParam, intptr_t lParam, intptr_t& result) override;

 private:
  // Asks the host to run operation on the tool with its current document (station callback).
  void RequestSwitch(bool (Orvinel::*operation)(MQDocument doc));

  Orvinel& tool_;
};
