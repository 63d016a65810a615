#pragma once

#include <cstdint>

#include "host/HostCall.h"

// A thin window framework: a modeless dialog window bound to an object. The dialog procedure finds the
// object stored in the window (from WM_INITDIALOG on) and hands it every message; what the object does
// not handle gets the standard dialog processing.
class DialogWindow {
 public:
  DialogWindow() = default;
  virtual ~DialogWindow();  // destroys the window if it still exists
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  // The window; null before it is created and once it has been destroyed, by this object or otherwise.
  MQWindow window() const { return window_; }

  // Handles one message of the window: true when handled, with the message's answer in result.
  virtual bool HandleMessage(unsigned int message, uintptr_t wParam, intptr_t lParam, intptr_t& result) = 0;

 protected:
  // Creates the window from dialog resource templateId of module, owned by owner. False on failure.
  bool CreateFromResource(void* module, int templateId, MQWindow owner);

 private:
  friend struct DialogWindowAccess;
  MQWindow window_ = nullptr;
};
