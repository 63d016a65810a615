#pragma once

// The key binding of the tool in the host's shortcut file; all zero binds nothing.
struct ShortcutKey {
  int ctrl = 0;     // 1: Ctrl must be held
  int shift = 0;    // 1: Shift must be held
  int alt = 0;      // 1: Alt must be held
  int keyCode = 0;  // Windows virtual-key code; 0 for no binding
};
