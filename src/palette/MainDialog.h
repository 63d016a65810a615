#pragma once

#include "host/HostCall.h"

class Orvinel;

// The floating palette: radio buttons "MOVE" (1003) and "DRAW" (1000) and the check box "Face" (1005),
// a modeless dialog from resource 106 owned by the host's main window. It never switches the mode itself:
// a button asks the host to run the switch through the station callback.
class CMainDlg {
 public:
  explicit CMainDlg(Orvinel& tool);
  ~CMainDlg();  // destroys the window if it still exists
  CMainDlg(const CMainDlg&) = delete;
  CMainDlg& operator=(const CMainDlg&) = delete;

  // Creates the hidden window, owned by owner, and raises it without activating it. False on failure.
  bool Create(MQWindow owner);
  // Shows or hides the window.
  void Show(bool visible);
  // Sets the check marks of "MOVE" and "DRAW" for the mode.
  void MarkMode(bool moveMode);

 private:
  Orvinel& tool_;
  MQWindow window_ = nullptr;
};
