#pragma once

#include <cstddef>
#include <cstdint>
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

// Reads the file afresh; all zero when there is no folder, no file, a read error or no tagged line. The
// file is read once, in blocks, up to the end of the tag; memory stays the same whatever its size.
ShortcutKey ReadShortcutKey();

// The binding of one line (its bytes without the line feed), or none when the line has no tag.
std::optional<ShortcutKey> ShortcutFromLine(const std::string& line);

// An upper-case letter A to Z first gives its character code; otherwise the decimal digits at the start
// give the number (0 without any), held at 2147483647 when it grows beyond.
int KeyCodeFromText(const char* text);

// The shortcut file read as a stream of bytes, keeping of each line only what a binding can use: the key
// code so far, which modifier letters came up, and the last bytes that may still turn out to be the tag.
// A modifier letter counts once the tag can no longer begin at or before it.
class ShortcutScanner {
 public:
  static constexpr size_t kTagLength = 19;  // "p 5c07b3e4 2e9a4f71"

  // Takes the next bytes of the file; true once the tool's line has been found (the rest of the file does
  // not matter then).
  bool Take(const char* bytes, size_t count);
  // The binding of the first tagged line taken so far, or none.
  const std::optional<ShortcutKey>& binding() const { return binding_; }

 private:
  void TakeByte(char c);
  void StartLine();

  std::optional<ShortcutKey> binding_;
  // The line being read.
  uint64_t length_ = 0;           // bytes of the line taken, up to its first zero byte
  bool cutOff_ = false;           // a zero byte came: the rest of the line is not seen
  bool spaceSeen_ = false;        // the key text has ended
  uint64_t spaceAt_ = 0;          // where the first space is, once seen
  bool inDigits_ = false;         // the key text is still a run of leading digits
  ShortcutKey key_;               // key code and modifiers found so far
  char recent_[kTagLength] = {};  // the last kTagLength bytes of the line, in a ring
  size_t next_ = 0;               // where the next byte goes in recent_
};
