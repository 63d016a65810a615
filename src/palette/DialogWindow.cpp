#include "palette/DialogWindow.h"

#include "platform/Windows.h"

struct DialogWindowAccess {
  static void Bind(DialogWindow& dialog, HWND window) { dialog.window_ = window; }
};

namespace {

INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // The object comes with the creation; messages before this one find none and go to the default.
    SetWindowLongPtrA(window, DWLP_USER, lParam);
    // The creation parameter and the window's data slot carry the object's address as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    DialogWindowAccess::Bind(*reinterpret_cast<DialogWindow*>(lParam), window);
  }
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  auto* dialog = reinterpret_cast<DialogWindow*>(GetWindowLongPtrA(window, DWLP_USER));
  if (dialog == nullptr) {
    return FALSE;
  }
  if (message == WM_NCDESTROY) {
    // The window goes away without the object (its owner, the host's main window, was destroyed): the
    // object forgets it, so no call ever reaches a dead or reused handle.
    SetWindowLongPtrA(window, DWLP_USER, 0);
    DialogWindowAccess::Bind(*dialog, nullptr);
    return FALSE;
  }
  intptr_t result = 0;
  if (!dialog->HandleMessage(message, wParam, lParam, result)) {
    return FALSE;
  }
  if (message == WM_INITDIALOG) {
    return static_cast<INT_PTR>(result);  // its answer is the procedure's own
  }
  SetWindowLongPtrA(window, DWLP_MSGRESULT, static_cast<LONG_PTR>(result));
  return TRUE;
}

}  // namespace

DialogWindow::~DialogWindow() {
  if (window_ != nullptr) {
    HWND window = static_cast<HWND>(window_);
    // Messages sent while the window goes must not reach the object, which is half destroyed by now.
    SetWindowLongPtrA(window, DWLP_USER, 0);
    DestroyWindow(window);
  }
}

bool DialogWindow::CreateFromResource(void* module, int templateId, MQWindow owner) {
  if (module == nullptr) {
    return false;
  }
  HWND window = CreateDialogParamA(static_cast<HINSTANCE>(module), MAKEINTRESOURCEA(templateId),
                                   static_cast<HWND>(owner), DialogProc, reinterpret_cast<LPARAM>(this));
  if (window == nullptr) {
    window_ = nullptr;  // WM_INITDIALOG may have bound the window that failed
    return false;
  }
  window_ = window;
  return true;
}
