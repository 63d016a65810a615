#pragma once

#include <vector>

#include "host/HostCall.h"

// The windowing calls that the tool makes outside its palette: its own module, its cursors, activation.

// The plug-in's own module (the DLL on Windows), where its resources are; found from an address inside
// it, so no module entry point is needed.
void* OwnModule();

// Cursor resource id of the plug-in's module, loaded as a shared cursor; null when it cannot be loaded.
MQCursor LoadModuleCursor(int resourceId);
void DestroyModuleCursor(MQCursor cursor);

// Gives activation to window (the host's main window). A null window is left alone.
void ActivateWindow(MQWindow window);

// A rectangle of the screen in pixels; right and bottom lie just outside it.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The work area of every monitor (the monitor less its task bars), in the system's order; empty when the
// system names none.
std::vector<ScreenRect> MonitorWorkAreas();
