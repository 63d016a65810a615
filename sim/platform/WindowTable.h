#pragma once

// The simulated host's stand-in for the Windows user interface that the plug-in's palette uses (the
// functions of src/platform/Windows.h on non-Windows systems): a table of windows for the palette dialog
// (resource 106 of the plug-in's module) and its three buttons, the active window, and the two cursors
// (resources 103 and 104). Tests drive it through the same Windows functions a Windows test would use
// (BM_CLICK, BM_GETCHECK, GetWindowRect, MoveWindow, GetActiveWindow, ...), plus the hooks below. Not
// built on Windows, which has the real ones.
//
// How it answers, as Windows does:
// - CreateDialogParamA builds the dialog hidden, centred on a 1280 x 1024 screen, with its controls, and
//   sends WM_INITDIALOG before it returns. Dialog units are 6/4 pixel wide and 13/8 pixel high; the frame
//   adds 3 pixels on each side and a caption of 19.
// - MoveWindow and SetWindowPos send WM_MOVE (lParam: the client area's top-left) when the position changes.
// - ShowWindow with SW_SHOW activates the window; hiding or destroying the active window activates its
//   owner. BM_CLICK activates the dialog, sets the check marks as an automatic radio button or check box
//   does (the radio buttons of the dialog form one group), then sends WM_COMMAND with BN_CLICKED.
// - MoveWindow and SetWindowPos keep the position to -32768..32767 and the size to 0..32767.
// - One monitor, the 1280 x 1024 screen, which is all work area (EnumDisplayMonitors, without applying a
//   clip or a device context, and GetMonitorInfoA).
// - LoadCursorA gives one shared handle per cursor resource; DestroyCursor counts the calls.

namespace sim::platform {

// While set, CreateDialogParamA fails (as when the resource cannot be found).
void SetDialogCreationFails(bool fails);

// DestroyCursor calls with a cursor of the plug-in's module so far.
int DestroyedCursorCount();

}  // namespace sim::platform
