#include "settings/ShortcutKey.h"

#include <cstdio>
#include <vector>

#include "host/HostFunctions.h"
#include "plugin/Identity.h"
#include "settings/HostSettings.h"

namespace {

constexpr const char* kShortcutFileName = "/shortcut.dat";
constexpr int kMaxKeyCode = 2147483647;
constexpr size_t kReadBlock = size_t{64} * 1024;

// "p <product ID> <plug-in ID>", each ID as eight lower-case hex digits.
struct ToolTag {
  ToolTag() {
    std::snprintf(text, sizeof text, "p %08x %08x", static_cast<unsigned>(kProductId),
                  static_cast<unsigned>(kPluginId));
  }
  char text[ShortcutScanner::kTagLength + 1];
};

const char* Tag() {
  static const ToolTag tag;
  return tag.text;
}

int AppendDigit(int code, int digit) {
  return code > (kMaxKeyCode - digit) / 10 ? kMaxKeyCode : code * 10 + digit;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int KeyCodeFromText(const char* text) {
  if (text[0] >= 'A' && text[0] <= 'Z') {
    return text[0];
  }
  int code = 0;
  for (const char* p = text; IsDigit(*p); ++p) {
    code = AppendDigit(code, *p - '0');
  }
  return code;
}

void ShortcutScanner::StartLine() {
  length_ = 0;
  cutOff_ = false;
  spaceSeen_ = false;
  spaceAt_ = 0;
  inDigits_ = false;
  key_ = ShortcutKey();
  next_ = 0;
}

bool ShortcutScanner::Take(const char* bytes, size_t count) {
  for (size_t k = 0; k < count && !binding_; ++k) {
    TakeByte(bytes[k]);
  }
  return binding_.has_value();
}

void ShortcutScanner::TakeByte(char c) {
  if (c == '\n') {
    StartLine();
    return;
  }
  if (cutOff_ || c == '\0') {
    cutOff_ = true;
    return;
  }
  const uint64_t at = length_++;
  // The key text: an upper-case letter first, else the leading digits.
  if (!spaceSeen_) {
    if (c == ' ') {
      spaceSeen_ = true;
      spaceAt_ = at;
    } else if (at == 0) {
      inDigits_ = IsDigit(c);
      key_.keyCode = c >= 'A' && c <= 'Z' ? c : inDigits_ ? c - '0' : 0;
    } else if (inDigits_ && IsDigit(c)) {
      key_.keyCode = AppendDigit(key_.keyCode, c - '0');
    } else {
      inDigits_ = false;
    }
  }
  // The byte kTagLength back can no longer belong to a tag: when it stands in the modifier text, it counts.
  char& slot = recent_[next_];
  next_ = next_ + 1 == kTagLength ? 0 : next_ + 1;  // now the oldest of the recent bytes
  if (at >= kTagLength && spaceSeen_ && at - kTagLength >= spaceAt_) {
    key_.ctrl |= slot == 'c' ? 1 : 0;
    key_.shift |= slot == 's' ? 1 : 0;
    key_.alt |= slot == 'a' ? 1 : 0;
  }
  slot = c;
  const char* tag = Tag();
  if (at + 1 < kTagLength || c != tag[kTagLength - 1]) {
    return;
  }
  for (size_t k = 0, i = next_; k < kTagLength; ++k, i = i + 1 == kTagLength ? 0 : i + 1) {
    if (recent_[i] != tag[k]) {
      return;
    }
  }
  binding_ = key_;
}

std::optional<ShortcutKey> ShortcutFromLine(const std::string& line) {
  ShortcutScanner scanner;
  scanner.Take(line.data(), line.size());
  return scanner.binding();
}

ShortcutKey ReadShortcutKey() {
  std::optional<std::string> folder = HostSystemPath(kSystemPathShortcutDir);
  if (!folder) {
    return ShortcutKey();
  }
  std::string path = *folder + kShortcutFileName;
  if (path.size() >= static_cast<size_t>(kHostPathSize)) {
    return ShortcutKey();
  }
  // Binary reading reads alike on every system (a carriage return never matters to a binding); fopen
  // shares the file with other programs for reading and writing.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return ShortcutKey();
  }
  // A read error ends the file where it happened: a binding read before it stands, none after it.
  ShortcutScanner scanner;
  std::vector<char> block(kReadBlock);
  size_t count = kReadBlock;
  while (count == kReadBlock && !scanner.binding()) {
    count = std::fread(block.data(), 1, block.size(), file);
    scanner.Take(block.data(), count);
  }
  std::fclose(file);
  return scanner.binding().value_or(ShortcutKey());
}
