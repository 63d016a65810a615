#pragma once

#include <optional>
#include <string>

// The key binding of the tool in the host's shortcut file; all zero binds nothing.
struct ShortcutKey {
  int ctrl = 0;     // 1: Ctrl must be held
  int shift = 0;    // 1: Shift must be held
  int alt = 0;      // 1: Alt must be held
  int keyCode = 0;  // Windows virtual-key code; 0 for no binding
};

// The host's shortcut file, as read here:
//
// - Path: the folder of MQ_GetSystemPath kind 4 followed by "/shortcut.dat". A path that does not fit the
//   host's path buffer (kHostPathSize, terminating zero included), or an empty folder, is no file.
// - One entry a line. A line ends at a line feed; a carriage return just before it is dropped. A line may
//   be of any length; it is seen up to its first zero byte, the rest of it is ignored.
// - The tool's line holds the tag "p 5c07b3e4 2e9a4f71" (product ID and plug-in ID in lower-case hex);
//   the first such line is the only one read. Its key text is everything before the first space; its
//   modifier text runs from the first space up to the tag: 'c' Ctrl, 's' Shift, 'a' Alt, anywhere in it.
//   When no space comes before the tag, the modifier text is empty. Whatever follows the tag is ignored.

// Reads the file afresh; all zero when there is no folder, no file, a read error or no tagged line.
ShortcutKey ReadShortcutKey();

// The binding of one line (bytes without the line end), or none when the line has no tag.
std::optional<ShortcutKey> ShortcutFromLine(const std::string& line);

// An upper-case letter A to Z first gives its character code; otherwise the decimal digits at the start
// give the number (0 without any), held at 2147483647 when it grows beyond.
int KeyCodeFromText(const char* text);
