#pragma once

#include <string>
#include <vector>

#include "host/HostFunctions.h"

// A recording host for a tool object that lives inside the test program (not a loaded module): while it
// exists, the host table points at its functions. One at a time.
//
// It answers the calls of start-up, activation, the modes and the palette: the two system paths (a path
// of kHostPathSize bytes or more fills the whole buffer, without a terminating zero), the main window (a
// real hidden window on Windows), the station messages for status, cursor and redraws, the station
// callback (run at once with its document), the first scene and its values. Null handles are recorded
// in misuse.
class ToolHost {
 public:
  ToolHost();
  ~ToolHost();
  ToolHost(const ToolHost&) = delete;
  ToolHost& operator=(const ToolHost&) = delete;

  std::string settingsPath;    // MQ_GetSystemPath kind 3; empty: the host has none
  std::string shortcutFolder;  // kind 4

  std::vector<std::string> statusTexts;  // cp932 bytes of each set-status-string message
  std::vector<MQCursor> cursors;         // each set-cursor message
  int redrawAllRequests = 0;
  int stationCallbacks = 0;
  int snapshotReads = 0;  // scene values read from the first scene
  std::vector<std::string> misuse;

  MQDocument document() const;
  MQWindow mainWindow() const { return mainWindow_; }

 private:
  HostFunctions saved_;
  MQWindow mainWindow_ = nullptr;
};
