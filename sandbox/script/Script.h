#pragma once

// The session script language: the words of each line, the forms they may take, the reading of a whole
// script into commands, and the help text. Nothing here touches the simulated host, so the reader can be
// fed any text (a fuzzer does).
//
// The language itself (every form, what it does, where it may stand) is written once, in the form table of
// Script.cpp; ScriptHelp() prints it and every reading error quotes the form it expected.

#include <string>
#include <vector>

#include "geometry/Point3.h"

namespace sandbox {

enum class Verb {
  kSetting,
  kShortcut,
  kObject,
  kCube,
  kSymmetry,
  kStart,
  kStop,
  kKey,
  kClick,
  kRightClick,
  kDrag,
  kHover,
  kOrbit,
  kPalette,
  kSnapshot,
  kExpectCount,
  kExpectStatus,
  kExpectHint,
  kExpectVertex,
};

enum class PaletteButton { kMove, kDraw, kFace };
enum class CountKind { kVertices, kFaces, kEdges, kSelected };
// The tool's four status hints, by the names a script uses for them.
enum class Hint { kDraw, kPlacement, kMove, kDrag };

// A position in a pane: pixels from its top-left corner, or a world point that the runner projects into
// the pane when the line runs.
struct PanePosition {
  bool world = false;
  int x = 0;
  int y = 0;
  Point3 point;
};

// One line of a script, read. Only the fields of its verb are set.
struct Command {
  Verb verb = Verb::kStart;
  int line = 0;                    // 1-based
  std::string text;                // the line without its comment and outer blanks, for captions
  std::vector<std::string> words;  // setting: SECTION KEY VALUE; object, snapshot: NAME; status: TEXT
  int pane = -1;                   // 0 top, 1 front, 2 side, 3 persp
  std::vector<PanePosition> at;    // click, rclick, hover: one; drag: two
  int modifiers = 0;               // host button bits of shift, ctrl and alt
  int key = 0;                     // key, shortcut: the Windows virtual-key code
  std::vector<float> numbers;      // cube: SIZE X Y Z; orbit: DEGREES; expect vertex: X Y Z TOLERANCE
  int count = 0;                   // expect counts: N; expect vertex: the vertex number N
  bool on = false;                 // symmetry
  PaletteButton button = PaletteButton::kMove;
  CountKind countKind = CountKind::kVertices;
  Hint hint = Hint::kDraw;
};

struct Script {
  std::string fileName;
  std::vector<std::string> comment;  // the comment lines before the first command, without their '#'
  std::vector<Command> commands;
};

// What reading a script gave: the script, and one message per faulty line, each
// "FILE:LINE: what was wrong; expected FORM". A script with errors must not be run.
struct ScriptReading {
  Script script;
  std::vector<std::string> errors;
};

// Reads a script's text; fileName is what the messages name. Never fails otherwise.
ScriptReading ReadScript(const std::string& fileName, const std::string& text);

// The language as the user reads it (orvinel-sandbox --help).
std::string ScriptHelp();

// The names the language gives the panes, in host scene order.
extern const char* const kPaneNames[4];

}  // namespace sandbox
