#pragma once

// The host's settings that the page's controls show, read from the files the tool reads at its
// activation (the page's own settings or a lesson's), so that the controls cannot say otherwise.

#include <string>

namespace web {

struct ControlSettings {
  bool snapCentre = false;        // [Action] SnapSymmetryCenter
  bool highlight = false;         // [Action] HighlightOver
  std::string shortcutKey;        // the tool's key: a letter, or its decimal key code; empty: none bound
  std::string shortcutModifiers;  // of "c" (Ctrl), "s" (Shift), "a" (Alt), in that order
};

// From the settings file's text ("[Section]" lines and KEY=VALUE lines; a missing key is 0) and the
// shortcut file's (src/settings/ShortcutKey.h).
ControlSettings ReadControlSettings(const std::string& settings, const std::string& shortcut);

}  // namespace web
