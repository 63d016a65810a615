// The settings the page's controls show, read from the host's files as the tool reads them.

#include <gtest/gtest.h>

#include "web/Settings.h"

namespace {

// Passes web::ReadControlSettings the text of a settings file and of a shortcut file, and checks
// the four fields it answers. The two options come from the first text, the key and its modifiers
// from the second; empty texts give false and empty strings.
TEST(WebControlSettings, ReadWhatTheToolReads) {
  struct Case {
    const char* what;
    const char* settings;
    const char* shortcut;
    bool snapCentre, highlight;
    const char* key;
    const char* modifiers;
  };
  // HighlightOver=1 under [Mouse] stays false, as only [Action] counts. A "-" after the key means
  // no modifiers. The X line has another tag and is skipped, so 112 wins over the later D.
  const Case cases[] = {
      {"nothing set", "", "", false, false, "", ""},
      {"both options on, a letter",
       "[Screen]\nColorTemp=65535\n[Action]\nHighlightOver=1\nSnapSymmetryCenter=1\n",
       "K - p 5c07b3e4 2e9a4f71\n", true, true, "K", ""},
      {"options of another section do not count, CRLF ends",
       "[Mouse]\r\nHighlightOver=1\r\n[Action]\r\nSnapSymmetryCenter=0\r\n", "", false, false, "", ""},
      {"a key code with modifiers, the first tagged line only", "[Action]\nSnapSymmetryCenter=1\n",
       "X - p 0000 0000\n112 cs p 5c07b3e4 2e9a4f71\nD - p 5c07b3e4 2e9a4f71\n", true, false, "112", "cs"},
      {"a tagged line that binds nothing", "", "- p 5c07b3e4 2e9a4f71\n", false, false, "", ""},
  };
  for (const Case& c : cases) {
    const web::ControlSettings read = web::ReadControlSettings(c.settings, c.shortcut);
    EXPECT_EQ(read.snapCentre, c.snapCentre) << c.what;
    EXPECT_EQ(read.highlight, c.highlight) << c.what;
    EXPECT_EQ(read.shortcutKey, c.key) << c.what;
    EXPECT_EQ(read.shortcutModifiers, c.modifiers) << c.what;
  }
}

}  // namespace
