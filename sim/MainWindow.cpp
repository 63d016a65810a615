// The host's main window, the owner of the plug-in's palette.

#include "sim/Host.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace sim {

#if defined(_WIN32)

// A real top-level window, never shown, so that the palette has a live owner to activate.
MQWindow Host::mainWindow() {
  if (mainWindow_ == nullptr) {
    mainWindow_ =
        CreateWindowExA(0, "STATIC", "Metasequoia (simulated host)", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 640, 480, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  return mainWindow_;
}

void Host::DestroyMainWindow() {
  if (mainWindow_ != nullptr) {
    DestroyWindow(static_cast<HWND>(mainWindow_));
    mainWindow_ = nullptr;
  }
}

#else

// No window system: an opaque token that names the window.
MQWindow Host::mainWindow() {
  if (mainWindow_ == nullptr) {
    mainWindow_ = handles_.Issue({HandleKind::Window, 0, 0});
  }
  return mainWindow_;
}

void Host::DestroyMainWindow() {
  handles_.Revoke(mainWindow_);
  mainWindow_ = nullptr;
}

#endif

}  // namespace sim
