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
