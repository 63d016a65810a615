/*
 * Puts the module, cursor, activation and monitor calls behind plain handle types. Cursors are
 * looked up through OwnModule, so they come from the plug-in's resources and not the host
 * executable's, while the monitor list is gathered by a callback.
 */
#include "platform/Desktop.h"

#include "platform/Windows.h"

void* OwnModule() {
  HMODULE module = nullptr;
  // Any address inside this module names it; the count of references is left as it is.
  static const char anchor = 0;
  if (GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, &anchor,
          &module) == FALSE) {
    return nullptr;
  }
  return module;
}

MQCursor LoadModuleCursor(int resourceId) {
  HMODULE module = static_cast<HMODULE>(OwnModule());
  if (module == nullptr) {
    return nullptr;
  }
  return LoadCursorA(module, MAKEINTRESOURCEA(resourceId));
}

void DestroyModuleCursor(MQCursor cursor) {
  if (cursor != nullptr) {
    DestroyCursor(static_cast<HCURSOR>(cursor));
  }
}

void ActivateWindow(MQWindow window) {
  if (window != nullptr) {
    SetActiveWindow(static_cast<HWND>(window));
  }
}

namespace {

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC /*dc*/, LPRECT /*area*/, LPARAM data) {
  MONITORINFO info{};
  // GetMonitorInfoA requires the structure's size to be set before the call.
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info) != FALSE) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the list travels through the callback's integer.
    reinterpret_cast<std::vector<ScreenRect>*>(data)->push_back(
        ScreenRect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom});
  }
  // Continues the enumeration even when this monitor's query failed, so one failure does not hide
  // the remaining monitors.
  return TRUE;
}

}  // namespace

std::vector<ScreenRect> MonitorWorkAreas() {
  std::vector<ScreenRect> areas;
  // The callback runs before this call returns, so the address of the local list stays valid
  // throughout.
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}
