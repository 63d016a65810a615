// The window functions the plug-in calls, for the systems other than Windows (which has the real ones): a
// table of windows with the plug-in's palette dialog, its buttons and one screen.
//
// Index
//   - the palette's dialog template
//   - the window table and its helpers
//   - settings for tests (sim::platform)
//   - modules and cursors
//   - creating and destroying windows
//   - showing, placing and activating
//   - dialog items and messages
//   - monitors
#if !defined(_WIN32)

#include "sim/platform/WindowTable.h"

#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/Windows.h"

#define SIM_API __attribute__((visibility("default")))

namespace {

// ---- the palette's dialog template ----

// Dialog resource 106 of the plug-in's module, in dialog units.
struct ControlTemplate {
  int id;
  const char* text;
  DWORD style;
  int x, y, width, height;
};
constexpr int kPaletteTemplate = 106;
constexpr const char* kPaletteCaption = "Orvinel";
constexpr int kPaletteWidth = 42;
constexpr int kPaletteHeight = 54;
constexpr ControlTemplate kPaletteControls[] = {
    {1003, "MOVE", 0x50001809, 4, 5, 34, 14},
    {1000, "DRAW", 0x50001809, 4, 19, 34, 14},
    {1005, "Face", 0x50010003, 6, 39, 31, 8},
};
constexpr DWORD kButtonTypeMask = 0x0F;
constexpr DWORD kAutoCheckBox = 0x03;
constexpr DWORD kAutoRadioButton = 0x09;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kFrame = 3;
constexpr int kCaption = 19;

int UnitsToPixelsX(int units) { return units * 6 / 4; }
int UnitsToPixelsY(int units) { return units * 13 / 8; }

// ---- the window table and its helpers ----

struct Window {
  HWND parent = nullptr;  // controls: their dialog
  HWND owner = nullptr;   // dialogs: their owner
  std::string caption;
  int id = 0;
  DWORD style = 0;
  RECT rect{};  // dialogs: screen; controls: relative to the dialog's client area
  bool visible = false;
  WPARAM check = BST_UNCHECKED;
  DLGPROC procedure = nullptr;
  LONG_PTR user = 0;
  LONG_PTR messageResult = 0;
};

struct Table {
  std::map<HWND, Window> windows;
  std::vector<HWND> order;  // creation order of dialogs, newest last
  uintptr_t nextHandle = 0x1000;
  HWND active = nullptr;
  bool failCreation = false;
  int destroyedCursors = 0;
};

// Never destroyed: a plug-in module still loaded at exit may use it from its own static destructors.
Table& TheTable() {
  static Table* table = new Table;
  return *table;
}

// Tokens that stand for the plug-in's module and its two cursors.
char moduleToken;
char drawCursorToken;
char moveCursorToken;
// The one monitor, the whole screen its work area (as Wine shows a virtual X screen).
char monitorToken;

HMODULE PluginModule() { return reinterpret_cast<HMODULE>(&moduleToken); }

Window* Find(HWND handle) {
  auto found = TheTable().windows.find(handle);
  return found != TheTable().windows.end() ? &found->second : nullptr;
}

// A window handle is a number that never names memory.
HWND NewHandle() {
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return reinterpret_cast<HWND>(TheTable().nextHandle += 0x10);
}

// Delivers a message to a dialog's procedure the way the dialog manager answers it.
LRESULT Deliver(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(dialog);
  if (window == nullptr || window->procedure == nullptr) {
    return 0;
  }
  INT_PTR handled = window->procedure(dialog, message, wParam, lParam);
  window = Find(dialog);  // the procedure may have destroyed it
  if (message == WM_INITDIALOG || window == nullptr) {
    return handled;
  }
  return handled != FALSE ? window->messageResult : 0;
}

// Windows keeps a window's position and size to 16 bits (measured on Wine: x and y to -32768..32767,
// width and height to 0..32767), so its edges never overflow.
int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

void MoveTo(HWND handle, Window& window, int x, int y, int width, int height) {
  x = Clamp(x, -32768, 32767);
  y = Clamp(y, -32768, 32767);
  width = Clamp(width, 0, 32767);
  height = Clamp(height, 0, 32767);
  bool moved = window.rect.left != x || window.rect.top != y;
  window.rect = RECT{x, y, x + width, y + height};
  if (moved && window.parent == nullptr) {
    Deliver(handle, WM_MOVE, 0, MAKELPARAM(x + kFrame, y + kFrame + kCaption));
  }
}

void Click(HWND button, Window& control) {
  TheTable().active = control.parent;
  DWORD type = control.style & kButtonTypeMask;
  if (type == kAutoRadioButton) {
    for (auto& [handle, other] : TheTable().windows) {
      if (other.parent == control.parent && (other.style & kButtonTypeMask) == kAutoRadioButton) {
        other.check = handle == button ? BST_CHECKED : BST_UNCHECKED;
      }
    }
  } else if (type == kAutoCheckBox) {
    control.check = control.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  }
  Deliver(control.parent, WM_COMMAND, MAKEWPARAM(control.id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace

// ---- settings for tests (sim::platform) ----

namespace sim::platform {

void SetDialogCreationFails(bool fails) { TheTable().failCreation = fails; }

int DestroyedCursorCount() { return TheTable().destroyedCursors; }

}  // namespace sim::platform

extern "C" {

// ---- modules and cursors ----

SIM_API BOOL WINAPI GetModuleHandleExA(DWORD /*flags*/, LPCSTR /*moduleName*/, HMODULE* module) {
  if (module == nullptr) {
    return FALSE;
  }
  *module = PluginModule();
  return TRUE;
}

SIM_API HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (instance != PluginModule()) {
    return nullptr;
  }
  if (name == MAKEINTRESOURCEA(103)) {
    return reinterpret_cast<HCURSOR>(&drawCursorToken);
  }
  if (name == MAKEINTRESOURCEA(104)) {
    return reinterpret_cast<HCURSOR>(&moveCursorToken);
  }
  return nullptr;
}

SIM_API BOOL WINAPI DestroyCursor(HCURSOR cursor) {
  if (cursor != reinterpret_cast<HCURSOR>(&drawCursorToken) &&
      cursor != reinterpret_cast<HCURSOR>(&moveCursorToken)) {
    return FALSE;
  }
  ++TheTable().destroyedCursors;
  return TRUE;
}

// ---- creating and destroying windows ----

SIM_API HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner,
                                       DLGPROC dialogProc, LPARAM initParam) {
  Table& table = TheTable();
  if (table.failCreation || instance != PluginModule() ||
      templateName != MAKEINTRESOURCEA(kPaletteTemplate)) {
    return nullptr;
  }
  int width = UnitsToPixelsX(kPaletteWidth) + 2 * kFrame;
  int height = UnitsToPixelsY(kPaletteHeight) + 2 * kFrame + kCaption;
  int left = (kScreenWidth - width) / 2;
  int top = (kScreenHeight - height) / 2;
  HWND dialog = NewHandle();
  Window& window = table.windows[dialog];
  window.owner = owner;
  window.caption = kPaletteCaption;
  window.style = 0x80C008CC;
  window.rect = RECT{left, top, left + width, top + height};
  window.procedure = dialogProc;
  table.order.push_back(dialog);
  HWND first = nullptr;
  for (const ControlTemplate& item : kPaletteControls) {
    HWND control = NewHandle();
    Window& child = table.windows[control];
    child.parent = dialog;
    child.caption = item.text;
    child.id = item.id;
    child.style = item.style;
    child.visible = true;
    int x = UnitsToPixelsX(item.x);
    int y = UnitsToPixelsY(item.y);
    child.rect = RECT{x, y, x + UnitsToPixelsX(item.width), y + UnitsToPixelsY(item.height)};
    if (first == nullptr) {
      first = control;
    }
  }
  Deliver(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
  return Find(dialog) != nullptr ? dialog : nullptr;
}

SIM_API BOOL WINAPI DestroyWindow(HWND handle) {
  Table& table = TheTable();
  Window* window = Find(handle);
  if (window == nullptr) {
    return FALSE;
  }
  // The last message a window gets, while its handle is still valid.
  if (window->procedure != nullptr) {
    window->procedure(handle, WM_NCDESTROY, 0, 0);
    window = Find(handle);
    if (window == nullptr) {
      return TRUE;
    }
  }
  if (table.active == handle) {
    table.active = window->owner;
  }
  for (auto it = table.windows.begin(); it != table.windows.end();) {
    it = it->second.parent == handle ? table.windows.erase(it) : std::next(it);
  }
  table.windows.erase(handle);
  for (auto it = table.order.begin(); it != table.order.end(); ++it) {
    if (*it == handle) {
      table.order.erase(it);
      break;
    }
  }
  return TRUE;
}

SIM_API BOOL WINAPI IsWindow(HWND handle) { return Find(handle) != nullptr ? TRUE : FALSE; }

// ---- showing, placing and activating ----

SIM_API BOOL WINAPI ShowWindow(HWND handle, int command) {
  Window* window = Find(handle);
  if (window == nullptr) {
    return FALSE;
  }
  BOOL wasVisible = window->visible ? TRUE : FALSE;
  window->visible = command != SW_HIDE;
  if (command == SW_SHOW) {
    TheTable().active = handle;
  } else if (command == SW_HIDE && TheTable().active == handle) {
    TheTable().active = window->owner;
  }
  return wasVisible;
}

SIM_API BOOL WINAPI IsWindowVisible(HWND handle) {
  Window* window = Find(handle);
  if (window == nullptr || !window->visible) {
    return FALSE;
  }
  return window->parent == nullptr ? TRUE : IsWindowVisible(window->parent);
}

SIM_API BOOL WINAPI SetWindowPos(HWND handle, HWND /*insertAfter*/, int x, int y, int width, int height,
                                 UINT flags) {
  Window* window = Find(handle);
  if (window == nullptr) {
    return FALSE;
  }
  RECT rect = window->rect;
  if ((flags & SWP_NOMOVE) != 0) {
    x = rect.left;
    y = rect.top;
  }
  if ((flags & SWP_NOSIZE) != 0) {
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
  }
  MoveTo(handle, *window, x, y, width, height);
  if ((flags & SWP_NOACTIVATE) == 0 && window->parent == nullptr) {
    TheTable().active = handle;
  }
  return TRUE;
}

SIM_API BOOL WINAPI MoveWindow(HWND handle, int x, int y, int width, int height, BOOL /*repaint*/) {
  Window* window = Find(handle);
  if (window == nullptr) {
    return FALSE;
  }
  MoveTo(handle, *window, x, y, width, height);
  return TRUE;
}

SIM_API BOOL WINAPI GetWindowRect(HWND handle, LPRECT rect) {
  Window* window = Find(handle);
  if (window == nullptr || rect == nullptr) {
    return FALSE;
  }
  *rect = window->rect;
  if (window->parent != nullptr) {
    const RECT& dialog = Find(window->parent)->rect;
    int dx = dialog.left + kFrame;
    int dy = dialog.top + kFrame + kCaption;
    *rect = RECT{rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
  }
  return TRUE;
}

SIM_API HWND WINAPI SetActiveWindow(HWND handle) {
  HWND previous = TheTable().active;
  TheTable().active = handle;
  return previous;
}

SIM_API HWND WINAPI GetActiveWindow() { return TheTable().active; }

// ---- dialog items and messages ----

SIM_API HWND WINAPI GetWindow(HWND handle, UINT relation) {
  Window* window = Find(handle);
  return window != nullptr && relation == GW_OWNER ? window->owner : nullptr;
}

SIM_API HWND WINAPI GetDlgItem(HWND dialog, int id) {
  for (auto& [handle, window] : TheTable().windows) {
    if (window.parent == dialog && dialog != nullptr && window.id == id) {
      return handle;
    }
  }
  return nullptr;
}

SIM_API HWND WINAPI FindWindowA(LPCSTR /*className*/, LPCSTR windowName) {
  const std::vector<HWND>& order = TheTable().order;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (windowName == nullptr || Find(*it)->caption == windowName) {
      return *it;
    }
  }
  return nullptr;
}

SIM_API LRESULT WINAPI SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(handle);
  if (window == nullptr) {
    return 0;
  }
  if (window->parent == nullptr) {
    return Deliver(handle, message, wParam, lParam);
  }
  switch (message) {
    case BM_GETCHECK:
      return static_cast<LRESULT>(window->check);
    case BM_SETCHECK:
      window->check = wParam;
      return 0;
    case BM_CLICK:
      Click(handle, *window);
      return 0;
    default:
      return 0;
  }
}

SIM_API LONG_PTR WINAPI SetWindowLongPtrA(HWND handle, int index, LONG_PTR value) {
  Window* window = Find(handle);
  if (window == nullptr || window->parent != nullptr || (index != DWLP_USER && index != DWLP_MSGRESULT)) {
    return 0;
  }
  LONG_PTR& slot = index == DWLP_USER ? window->user : window->messageResult;
  LONG_PTR previous = slot;
  slot = value;
  return previous;
}

SIM_API LONG_PTR WINAPI GetWindowLongPtrA(HWND handle, int index) {
  Window* window = Find(handle);
  if (window == nullptr || window->parent != nullptr || (index != DWLP_USER && index != DWLP_MSGRESULT)) {
    return 0;
  }
  return index == DWLP_USER ? window->user : window->messageResult;
}

// ---- monitors ----

SIM_API BOOL WINAPI EnumDisplayMonitors(HDC /*dc*/, LPCRECT /*clip*/, MONITORENUMPROC callback, LPARAM data) {
  if (callback == nullptr) {
    return FALSE;
  }
  RECT screen{0, 0, kScreenWidth, kScreenHeight};
  callback(reinterpret_cast<HMONITOR>(&monitorToken), nullptr, &screen, data);
  return TRUE;
}

SIM_API BOOL WINAPI GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info) {
  if (monitor != reinterpret_cast<HMONITOR>(&monitorToken) || info == nullptr ||
      info->cbSize != sizeof *info) {
    return FALSE;
  }
  info->rcMonitor = RECT{0, 0, kScreenWidth, kScreenHeight};
  info->rcWork = info->rcMonitor;
  info->dwFlags = 1;  // the primary monitor
  return TRUE;
}

}  // extern "C"

#endif  // !defined(_WIN32)
