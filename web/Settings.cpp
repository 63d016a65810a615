/*
 * Turns the text of two files into the values the page's controls show. The settings text is
 * walked line by line under the current section, then the shortcut text is searched on its own
 * until its first recognised line. Whatever neither text supplies keeps the struct's default.
 */
#include "web/Settings.h"

#include <cstdlib>
#include <sstream>

#include "settings/ShortcutKey.h"

namespace web {

namespace {

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

ControlSettings ReadControlSettings(const std::string& settings, const std::string& shortcut) {
  ControlSettings read;
  std::istringstream lines(settings);
  std::string section;
  for (std::string line; std::getline(lines, line);) {
    line = Trim(line);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    const size_t equals = line.find('=');
    if (section != "Action" || equals == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, equals));
    // atoi takes the leading integer, so "1" and "-1" turn a setting on, while "0", "yes" or
    // nothing after the equals sign turns it off.
    const bool on = std::atoi(line.c_str() + equals + 1) != 0;
    if (key == "SnapSymmetryCenter") read.snapCentre = on;
    if (key == "HighlightOver") read.highlight = on;
  }
  std::istringstream cuts(shortcut);
  for (std::string line; std::getline(cuts, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::optional<ShortcutKey> key = ShortcutFromLine(line);
    if (!key) continue;
    if (key->keyCode != 0) {
      // Codes 65 to 90 are the ASCII capitals: 65 gives "A", while 112 gives "112".
      read.shortcutKey = key->keyCode >= 'A' && key->keyCode <= 'Z'
                             ? std::string(1, static_cast<char>(key->keyCode))
                             : std::to_string(key->keyCode);
      read.shortcutModifiers =
          std::string(key->ctrl != 0 ? "c" : "") + (key->shift != 0 ? "s" : "") + (key->alt != 0 ? "a" : "");
    }
    break;  // the first tagged line is the tool's
  }
  return read;
}

}  // namespace web
