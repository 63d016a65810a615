#include "settings/ShortcutKey.h"

#include <cstdio>
#include <string_view>

#include "host/HostFunctions.h"
#include "plugin/Identity.h"
#include "settings/HostSettings.h"

namespace {

constexpr const char* kShortcutFileName = "/shortcut.dat";
constexpr int kMaxKeyCode = 2147483647;

std::string ToolTag() {
  char tag[32];
  std::snprintf(tag, sizeof tag, "p %08x %08x", static_cast<unsigned>(kProductId),
                static_cast<unsigned>(kPluginId));
  return tag;
}

// The next line of file without its line end, as text-mode reading gives it. False at the end of the
// file (when nothing is left) or on a read error.
bool ReadLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = 0;
  while ((c = std::getc(file)) != EOF) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
  return std::ferror(file) == 0 && !line.empty();
}

}  // namespace

int KeyCodeFromText(const char* text) {
  if (text[0] >= 'A' && text[0] <= 'Z') {
    return text[0];
  }
  int code = 0;
  for (const char* p = text; *p >= '0' && *p <= '9'; ++p) {
    int digit = *p - '0';
    code = code > (kMaxKeyCode - digit) / 10 ? kMaxKeyCode : code * 10 + digit;
  }
  return code;
}

std::optional<ShortcutKey> ShortcutFromLine(const std::string& line) {
  std::string_view text(line.c_str());  // up to the first zero byte
  const std::string tag = ToolTag();
  size_t tagAt = text.find(tag);
  if (tagAt == std::string_view::npos) {
    return std::nullopt;
  }
  size_t spaceAt = text.find(' ');  // the tag holds a space, so there is one
  ShortcutKey key;
  key.keyCode = KeyCodeFromText(std::string(text.substr(0, spaceAt)).c_str());
  if (spaceAt < tagAt) {
    std::string_view modifiers = text.substr(spaceAt, tagAt - spaceAt);
    key.ctrl = modifiers.find('c') != std::string_view::npos ? 1 : 0;
    key.shift = modifiers.find('s') != std::string_view::npos ? 1 : 0;
    key.alt = modifiers.find('a') != std::string_view::npos ? 1 : 0;
  }
  return key;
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
  // Binary reading with the carriage returns dropped by ReadLine reads alike on every system; fopen shares
  // the file with other programs for reading and writing.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return ShortcutKey();
  }
  ShortcutKey result;
  std::string line;
  while (ReadLine(file, line)) {
    if (std::optional<ShortcutKey> key = ShortcutFromLine(line)) {
      result = *key;
      break;
    }
  }
  std::fclose(file);
  return result;
}
