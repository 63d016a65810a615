/*
 * Turns the text of a session script into a list of commands and gathers one message per faulty
 * line, going on after a fault so that one reading reports them together. A table of forms drives
 * the work: its rows choose the reader function for a line, say where in the script the line may
 * stand, and supply the wording of errors and help. A line is split into words, matched to a row,
 * and read word by word through a LineReader into a fresh Command. Then come the checks that need
 * earlier lines: the phase and the snapshot names. A line that passes is appended and may move the
 * phase on.
 */
#include "sandbox/script/Script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "host/EventCodes.h"

// Sections: the form table (the language) | the word readers | the line reader | the script reader | help

namespace sandbox {

// A pane's number is its place in this list. LineReader::Pane spells out the same four words in
// the same order, so a change here must be made there too.
const char* const kPaneNames[4] = {"top", "front", "side", "persp"};

namespace {

// Where a form may stand: before the start line, between start and stop, after stop.
enum Phase { kSetup = 1, kRunning = 2, kStopped = 4 };

// Declared ahead because the table's function pointer type names it, while the class itself needs
// helpers that come after the table.
class LineReader;
using ReadArguments = bool (*)(LineReader&, Command&);

// One row of the language. FindForm takes the first row that fits, and rows that share a first
// word, as the expect rows do, are told apart by subject.
struct Form {
  Verb verb;
  const char* word;     // the first word
  const char* subject;  // expect forms: the second words that choose the form, "|"-separated
  const char* usage;
  const char* meaning;
  // A set of Phase bits, tested against the one bit of the current phase. kSetup | kRunning is 3,
  // so such a form passes in phase 1 or 2 and fails in phase 4.
  int phases;
  // Reads what follows the command word. It must return false only after r.Fail has set a message,
  // since ReadScript prints that message followed by the usage.
  ReadArguments read;
};

// The readers share a contract: they get a fresh Command, size its vectors before reading into
// them, and must account for the whole line, through End(), Modifiers() or Rest(), so that stray
// words are not silently dropped.
bool ReadSetting(LineReader& r, Command& c);
bool ReadShortcut(LineReader& r, Command& c);
bool ReadName(LineReader& r, Command& c);
bool ReadCube(LineReader& r, Command& c);
bool ReadSymmetry(LineReader& r, Command& c);
bool ReadNothing(LineReader& r, Command& c);
bool ReadKey(LineReader& r, Command& c);
bool ReadPointer(LineReader& r, Command& c);
bool ReadDrag(LineReader& r, Command& c);
bool ReadOrbit(LineReader& r, Command& c);
bool ReadPalette(LineReader& r, Command& c);
bool ReadSnapshot(LineReader& r, Command& c);
bool ReadExpectCount(LineReader& r, Command& c);
bool ReadExpectStatus(LineReader& r, Command& c);
bool ReadExpectHint(LineReader& r, Command& c);
bool ReadExpectVertex(LineReader& r, Command& c);

constexpr int kAnyPhase = kSetup | kRunning | kStopped;
// Sizes, positions, tolerances and angles stay within this (either sign): far beyond any scene of the
// sessions, and far enough inside a float's range that the geometry made of them stays finite.
constexpr float kMaxSceneValue = 1e7f;
// Forms that change the scene without needing the tool: they may prepare it before start or alter
// it while the tool runs.
constexpr int kBeforeStop = kSetup | kRunning;

// ---- the form table (the language) ---------------------------------------------------------------------

const Form kForms[] = {
    {Verb::kSetting, "setting", nullptr, "setting SECTION KEY VALUE", "a line of the host's settings file",
     kSetup, ReadSetting},
    {Verb::kShortcut, "shortcut", nullptr, "shortcut KEY [MODS]",
     "the tool's line of the host's shortcut file, e.g. \"shortcut K ctrl\"", kSetup, ReadShortcut},
    {Verb::kObject, "object", nullptr, "object NAME", "a new empty object, made current", kBeforeStop,
     ReadName},
    {Verb::kCube, "cube", nullptr, "cube SIZE X Y Z",
     "a cube of edge SIZE centred at (X, Y, Z), current object", kBeforeStop, ReadCube},
    {Verb::kSymmetry, "symmetry", nullptr, "symmetry on|off", "the host's symmetry editing", kBeforeStop,
     ReadSymmetry},
    {Verb::kStart, "start", nullptr, "start", "loads the plug-in, initialises and activates the tool", kSetup,
     ReadNothing},
    {Verb::kStop, "stop", nullptr, "stop", "deactivates the tool and ends it", kRunning, ReadNothing},
    {Verb::kKey, "key", nullptr, "key KEY [MODS]", "a key pressed and released", kRunning, ReadKey},
    {Verb::kClick, "click", nullptr, "click PANE AT [MODS]",
     "the pointer moves to AT (unless there), left button down and up", kRunning, ReadPointer},
    {Verb::kRightClick, "rclick", nullptr, "rclick PANE AT [MODS]",
     "the pointer moves to AT (unless there), right button down and up", kRunning, ReadPointer},
    {Verb::kDrag, "drag", nullptr, "drag PANE AT AT [MODS]",
     "the pointer moves to the first AT, left button down, eight moves to the second, up", kRunning,
     ReadDrag},
    {Verb::kHover, "hover", nullptr, "hover PANE AT [MODS]", "a pointer move", kRunning, ReadPointer},
    {Verb::kOrbit, "orbit", nullptr, "orbit PANE DEGREES",
     "turns the pane's camera about its look-at point, around world y", kRunning, ReadOrbit},
    {Verb::kPalette, "palette", nullptr, "palette move|draw|face", "clicks a button of the tool's palette",
     kRunning, ReadPalette},
    {Verb::kSnapshot, "snapshot", nullptr, "snapshot NAME",
     "every pane as NAME-PANE.svg and a row of the session page", kRunning, ReadSnapshot},
    {Verb::kExpectCount, "expect", "vertices|faces|edges|selected", "expect vertices|faces|edges|selected N",
     "live counts in the whole document", kAnyPhase, ReadExpectCount},
    {Verb::kExpectVertex, "expect", "vertex", "expect vertex N X Y Z [TOLERANCE]",
     "vertex number N (from 1, as in NAME.obj) lies within TOLERANCE (0.001) of (X, Y, Z)", kAnyPhase,
     ReadExpectVertex},
    {Verb::kExpectHint, "expect", "hint", "expect hint draw|placement|move|drag",
     "the status bar shows that hint of the tool", kAnyPhase, ReadExpectHint},
    {Verb::kExpectStatus, "expect", "status", "expect status TEXT...",
     "the status bar's text exactly (decoded from cp932)", kAnyPhase, ReadExpectStatus},
};

// Repeats by hand some limits coded elsewhere: the key names of KeyCode, the 1e7 of
// kMaxSceneValue, the characters of SafeName and the phases of the table. A change to one of those
// needs a change here.
const char* const kLanguageNotes =
    "PANE is top, front, side or persp. AT is a pixel position \"X Y\" (whole numbers from the pane's\n"
    "top-left corner) or a world point \"@X,Y,Z\" that is projected into the pane. MODS are shift, ctrl\n"
    "and alt, each at most once. KEY is F1 to F12, a letter, a digit, Backspace, Delete or Escape. NAME\n"
    "is letters, digits, '-' and '_'. Numbers (sizes, coordinates, tolerances, degrees) are finite and\n"
    "within +-1e7. Words are separated by blanks; '#' starts a comment; the comment lines before the first\n"
    "command head the session page.\n"
    "\n"
    "setting and shortcut lines come before start; key, click, rclick, drag, hover, orbit, palette and\n"
    "snapshot between start and stop; expect lines anywhere. A faulty line stops the session:\n"
    "FILE:LINE: what was wrong; expected FORM\n";

bool HasWord(const char* list, const std::string& word) {
  // The bars around both sides make only whole entries match: "vert" is not found in
  // "|vertices|faces|". A word that itself holds a bar, such as "vertices|faces", does match here,
  // but Choice refuses it later because it compares single entries.
  std::string all = std::string("|") + list + "|";
  return !word.empty() && all.find("|" + word + "|") != std::string::npos;
}

// ---- the word readers ------------------------------------------------------------------------------------

// Decimal digits with an optional minus sign, within 32 bits.
bool WholeNumber(const std::string& word, int& value) {
  // One leading minus is skipped. For "-5" the first other character is at 1, so the digits start
  // at 1; for "--5" it is at 2, so they start at 0 and the test below meets the minus and refuses
  // the word.
  size_t digits = word.find_first_not_of('-') == 1 ? 1 : 0;
  // At most nine digits pass, so the largest value is 999999999, which fits in 32 bits, and
  // std::stoi cannot throw on what is left. An empty word and a lone "-" fail here too.
  if (word.size() <= digits || word.size() > digits + 9 ||
      word.find_first_not_of("0123456789", digits) != std::string::npos) {
    return false;
  }
  value = std::stoi(word);
  return true;
}

bool RealNumber(const std::string& word, float& value) {
  // strtof skips leading blanks, and for an empty word it stops at once on the terminating zero,
  // which the test below would take for a full match. Both are refused first.
  if (word.empty() || std::isspace(static_cast<unsigned char>(word[0]))) return false;
  char* end = nullptr;
  float number = std::strtof(word.c_str(), &end);
  // The whole word must be consumed, so "1.5x" fails. The finite test refuses "inf" and "nan",
  // which strtof accepts, and numbers too large for a float, which it returns as infinity.
  if (*end != '\0' || !std::isfinite(number)) return false;
  value = number;
  return true;
}

// The Windows virtual-key code of a key name: F1 to F12, a letter (either case), a digit, Backspace,
// Delete or Escape; 0 for none.
int KeyCode(const std::string& name) {
  if (name == "Backspace") return 0x08;
  if (name == "Delete") return 0x2E;
  if (name == "Escape") return 0x1B;
  // For letters and digits the virtual-key code equals the ASCII code of the capital or the digit,
  // so "a" and "A" both give 0x41. A lone "F" is caught here as the letter and never reaches the
  // function-key test.
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
    return std::toupper(static_cast<unsigned char>(name[0]));
  }
  if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) return name[0];
  int number = 0;
  // The test for '0' refuses spellings such as "F05", which would otherwise read as 5. WholeNumber
  // lets a minus through, so the lower bound is what stops "F-1". "F5" gives 0x6F + 5 = 0x74.
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') && name[1] != '0' &&
      WholeNumber(name.substr(1), number) && number >= 1 && number <= 12) {
    return 0x6F + number;  // VK_F1 is 0x70
  }
  return 0;
}

// Keeps dots, slashes and blanks out of snapshot names, which become part of file names. The cast
// matters because isalnum is undefined for negative char values, as UTF-8 bytes can be.
bool SafeName(const std::string& name) {
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  }
  return !name.empty();
}

// ---- the line reader
// ---------------------------------------------------------------------------------------

// The words of one line after the first, read in order against the line's form.
class LineReader {
 public:
  // first is the index of the first word to read; ReadScript passes 1 to step over the command
  // word. For expect lines the subject is therefore still unread.
  LineReader(std::vector<std::string> words, size_t first) : words_(std::move(words)), next_(first) {}

  // The next word; false (error "missing WHAT") at the end of the line.
  bool Word(const char* what, std::string& word) {
    if (next_ >= words_.size()) return Fail(std::string("missing ") + what);
    word = words_[next_++];
    return true;
  }
  bool AtEnd() const { return next_ >= words_.size(); }
  // The rest of the line as one text, single blanks between the words.
  std::string Rest() {
    // The line was already cut at '#' and split at blanks, so a run of blanks in the script comes
    // out as one and a '#' cannot be part of the text.
    std::string text;
    for (; next_ < words_.size(); ++next_) text += (text.empty() ? "" : " ") + words_[next_];
    return text;
  }
  // The left side must be tested first: at the end of the line there is no words_[next_] to quote.
  bool End() { return AtEnd() || Fail("extra word '" + words_[next_] + "'"); }

  bool Real(const char* what, float& value) {
    std::string word;
    if (!Word(what, word)) return false;
    if (!RealNumber(word, value)) return Fail("'" + word + "' is not a number (" + what + ")");
    // The limit itself is allowed: 1e7 passes. NaN needs no thought here, as RealNumber has
    // refused it.
    return std::fabs(value) <= kMaxSceneValue || Fail("'" + word + "' is beyond +-1e7 (" + what + ")");
  }
  bool Whole(const char* what, int& value) {
    std::string word;
    if (!Word(what, word)) return false;
    // WholeNumber accepts negative numbers because pixel positions use it too; counts and vertex
    // numbers are held to 0 and above here.
    return (WholeNumber(word, value) && value >= 0) ||
           Fail("'" + word + "' is not a whole number (" + what + ")");
  }
  // One of the "|"-separated choices; its place in the list.
  bool Choice(const char* what, const char* choices, int& index) {
    std::string word;
    if (!Word(what, word)) return false;
    std::istringstream list(choices);
    // Counts up as the list is walked, so "side" in "top|front|side|persp" gives 2. Callers cast
    // this to an enum or use it as a pane number, which ties the order of the words to the order
    // of those values.
    index = 0;
    for (std::string choice; std::getline(list, choice, '|'); ++index) {
      if (choice == word) return true;
    }
    return Fail("'" + word + "' is not " + Alternatives(choices));
  }
  bool Pane(int& pane) { return Choice("PANE", "top|front|side|persp", pane); }
  // Takes one word for a world point and two for a pixel, so a form with two positions can mix
  // them: "@0,0,0 40 50" is a world point and then a pixel.
  bool Position(PanePosition& at) {
    std::string word;
    if (!Word("AT", word)) return false;
    if (word[0] == '@') {
      std::vector<float> xyz;
      // The added comma makes getline deliver an empty last part when the word already ends in
      // one: "1,2,3," becomes "1,2,3,,", whose fourth part is empty and refused. Without it
      // getline would drop the trailing comma unnoticed. A bare "@" likewise yields one empty
      // part.
      std::istringstream parts(word.substr(1) + ",");
      for (std::string part; std::getline(parts, part, ',');) {
        float v = 0;
        if (!RealNumber(part, v)) return Fail("'" + word + "' is not a world point @X,Y,Z");
        xyz.push_back(v);
      }
      if (xyz.size() != 3) return Fail("'" + word + "' is not a world point @X,Y,Z");
      for (float v : xyz) {
        if (std::fabs(v) > kMaxSceneValue) return Fail("'" + word + "' lies beyond +-1e7");
      }
      at.world = true;
      at.point = {xyz[0], xyz[1], xyz[2]};
      return true;
    }
    std::string second;
    if (!WholeNumber(word, at.x)) return Fail("'" + word + "' is neither a pixel X nor a world point @X,Y,Z");
    if (!Word("the pixel Y after X", second)) return false;
    return WholeNumber(second, at.y) || Fail("'" + second + "' is not a pixel Y");
  }
  // The rest of the line as modifiers.
  bool Modifiers(int& bits) {
    // Runs until no word is left, so forms that end in modifiers need no End() call: anything
    // extra is reported as an unknown modifier. The loop condition also guarantees that Word
    // succeeds.
    for (std::string word; !AtEnd();) {
      Word("MODS", word);
      int bit = word == "shift"  ? kButtonShift
                : word == "ctrl" ? kButtonCtrl
                : word == "alt"  ? kButtonAlt
                                 : 0;
      if (bit == 0) return Fail("unknown modifier '" + word + "' (shift, ctrl or alt)");
      // bits must come in as 0, because a bit already set counts as the same modifier given
      // before.
      if ((bits & bit) != 0) return Fail("modifier '" + word + "' given twice");
      bits |= bit;
    }
    return true;
  }
  bool Key(int& code) {
    std::string word;
    if (!Word("KEY", word)) return false;
    code = KeyCode(word);
    return code != 0 ||
           Fail("unknown key '" + word + "' (F1 to F12, a letter, a digit, Backspace, Delete or Escape)");
  }

  bool Fail(const std::string& what) {
    // The first message wins, so a caller can add a more general one after a failed read without
    // hiding the precise cause. Returning false lets callers write "return Fail(...)" or "test ||
    // Fail(...)".
    if (error.empty()) error = what;
    return false;
  }
  // "a|b|c" as "a, b or c".
  static std::string Alternatives(const char* choices) {
    std::vector<std::string> words;
    std::istringstream list(choices);
    for (std::string word; std::getline(list, word, '|');) words.push_back(word);
    // Needs at least one choice in the list. Two choices give "on or off", with no comma.
    std::string text = words[0];
    for (size_t i = 1; i < words.size(); ++i) text += (i + 1 == words.size() ? " or " : ", ") + words[i];
    return text;
  }

  std::string error;

 private:
  std::vector<std::string> words_;
  // Index of the next unread word. It only moves forward, so a word once read cannot be put back.
  size_t next_;
};

bool ReadSetting(LineReader& r, Command& c) {
  c.words.resize(3);
  if (!r.Word("SECTION", c.words[0]) || !r.Word("KEY", c.words[1]) || !r.Word("VALUE", c.words[2]))
    return false;
  // In INI-style text brackets enclose a section's name and the first '=' ends a key, so either
  // character inside the name itself would split the line in the wrong place.
  if (c.words[0].find_first_of("[]") != std::string::npos) return r.Fail("a SECTION holds no brackets");
  if (c.words[1].find('=') != std::string::npos) return r.Fail("a KEY holds no '='");
  return r.End();
}

bool ReadShortcut(LineReader& r, Command& c) { return r.Key(c.key) && r.Modifiers(c.modifiers); }

bool ReadName(LineReader& r, Command& c) {
  c.words.resize(1);
  return r.Word("NAME", c.words[0]) && r.End();
}

bool ReadCube(LineReader& r, Command& c) {
  // Order of the numbers: the edge, then the centre's x, y and z.
  c.numbers.resize(4);
  return r.Real("SIZE", c.numbers[0]) && r.Real("X", c.numbers[1]) && r.Real("Y", c.numbers[2]) &&
         r.Real("Z", c.numbers[3]) && r.End();
}

bool ReadSymmetry(LineReader& r, Command& c) {
  int index = 0;
  if (!r.Choice("on|off", "on|off", index)) return false;
  c.on = index == 0;
  return r.End();
}

bool ReadNothing(LineReader& r, Command&) { return r.End(); }

bool ReadKey(LineReader& r, Command& c) { return r.Key(c.key) && r.Modifiers(c.modifiers); }

bool ReadPointer(LineReader& r, Command& c) {
  c.at.resize(1);
  return r.Pane(c.pane) && r.Position(c.at[0]) && r.Modifiers(c.modifiers);
}

bool ReadDrag(LineReader& r, Command& c) {
  c.at.resize(2);
  return r.Pane(c.pane) && r.Position(c.at[0]) && r.Position(c.at[1]) && r.Modifiers(c.modifiers);
}

bool ReadOrbit(LineReader& r, Command& c) {
  c.numbers.resize(1);
  return r.Pane(c.pane) && r.Real("DEGREES", c.numbers[0]) && r.End();
}

bool ReadPalette(LineReader& r, Command& c) {
  int index = 0;
  if (!r.Choice("the button", "move|draw|face", index)) return false;
  // The cast relies on PaletteButton counting from 0 in the order move, draw, face. The count
  // kinds and hints below depend on their word lists in the same way.
  c.button = static_cast<PaletteButton>(index);
  return r.End();
}

bool ReadSnapshot(LineReader& r, Command& c) {
  c.words.resize(1);
  if (!r.Word("NAME", c.words[0])) return false;
  if (!SafeName(c.words[0])) return r.Fail("'" + c.words[0] + "' is not a NAME (letters, digits, '-', '_')");
  return r.End();
}

bool ReadExpectCount(LineReader& r, Command& c) {
  int index = 0;
  if (!r.Choice("what to count", "vertices|faces|edges|selected", index)) return false;
  c.countKind = static_cast<CountKind>(index);
  return r.Whole("N", c.count) && r.End();
}

bool ReadExpectStatus(LineReader& r, Command& c) {
  std::string word;
  // FindForm has already matched this word, so it is read only to step over it. The hint and
  // vertex readers do the same, while ReadExpectCount needs the word itself to pick the kind.
  if (!r.Word("status", word)) return false;
  c.words = {r.Rest()};
  return !c.words[0].empty() || r.Fail("missing TEXT");
}

bool ReadExpectHint(LineReader& r, Command& c) {
  std::string word;
  int index = 0;
  if (!r.Word("hint", word) || !r.Choice("the hint", "draw|placement|move|drag", index)) return false;
  c.hint = static_cast<Hint>(index);
  return r.End();
}

bool ReadExpectVertex(LineReader& r, Command& c) {
  std::string word;
  // Presets the tolerance in the fourth place; the coordinates overwrite the first three, and the
  // fourth changes only when the line gives a tolerance.
  c.numbers.assign(4, 0.001f);
  if (!r.Word("vertex", word) || !r.Whole("N", c.count)) return false;
  if (c.count < 1) return r.Fail("vertex numbers start at 1");
  if (!r.Real("X", c.numbers[0]) || !r.Real("Y", c.numbers[1]) || !r.Real("Z", c.numbers[2])) return false;
  // A word that is not a number, or one beyond the limit, keeps the message Real gave it, as Fail
  // holds on to the first. The wording below appears only for a readable number of 0 or less.
  if (!r.AtEnd() && (!r.Real("TOLERANCE", c.numbers[3]) || !(c.numbers[3] > 0))) {
    return r.Fail("TOLERANCE must be a number above 0");
  }
  return r.End();
}

// ---- the script reader
// -------------------------------------------------------------------------------------

std::vector<std::string> Words(const std::string& line) {
  // When there is no '#', find gives npos and substr takes the whole line. A '#' inside a word
  // cuts it as well: "a#b" leaves "a".
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  // A character other than a blank is known to exist by now, so the search from the end finds one.
  // For "  a b " first is 2 and the last is 4, which gives three characters, "a b".
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const Form* FindForm(const std::vector<std::string>& words) {
  for (const Form& form : kForms) {
    // words must not be empty; ReadScript skips such lines first. When the subject does not fit,
    // the search goes on, since a later expect row may.
    if (words[0] != form.word) continue;
    if (form.subject == nullptr || (words.size() > 1 && HasWord(form.subject, words[1]))) return &form;
  }
  return nullptr;
}

std::string AllCommands() {
  std::string text;
  for (const Form& form : kForms) {
    // Lists expect once although several rows have it. The search is for a substring, so click
    // must stay above rclick in the table: after "rclick," the text "click," would already be
    // found and click left out.
    if (text.find(std::string(form.word) + ",") == std::string::npos) text += std::string(form.word) + ", ";
  }
  return text.substr(0, text.size() - 2);
}

// Answers an expect line whose second word is missing or unknown, where no single form can be
// named.
std::string ExpectForms() {
  std::string text;
  for (const Form& form : kForms) {
    if (form.subject != nullptr) text += (text.empty() ? "" : " | ") + std::string(form.usage);
  }
  return text;
}

// Why the form may not stand in this phase, or "" when it may.
std::string PhaseProblem(const Form& form, int phase, std::string& expected) {
  // phase is a single bit. expected is left untouched when the form is allowed, so callers read it
  // only after a problem.
  if ((form.phases & phase) != 0) return "";
  // start needs its own wording, because in a later phase the general text would come out as
  // "start lines before start".
  if (form.verb == Verb::kStart) {
    expected = "one start line";
    return phase == kRunning ? "start given twice" : "start after stop";
  }
  std::string word = form.word;
  if (phase == kSetup) {
    expected = "a start line before the first " + word;
    return word + " before start";
  }
  if (phase == kRunning) {
    expected = word + " lines before start";
    return word + " after start";
  }
  expected = "only expect lines after stop";
  return word + " after stop";
}

}  // namespace

ScriptReading ReadScript(const std::string& fileName, const std::string& text) {
  ScriptReading reading;
  Script& script = reading.script;
  script.fileName = fileName;
  std::istringstream in(text);
  int phase = kSetup;
  std::set<std::string> snapshots;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    lineNumber += 1;
    // Text with CRLF line ends leaves the '\r' on the line. Word splitting would swallow it as a
    // blank, but Trimmed strips only spaces and tabs, so it would end up in the page's comment and
    // in command.text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words = Words(line);
    if (words.empty()) {
      std::string comment = Trimmed(line);
      // Only comment lines ahead of the first accepted command or first error are kept. Blank
      // lines between them are passed over, while a bare '#' adds an empty line.
      if (script.commands.empty() && reading.errors.empty() && !comment.empty() && comment[0] == '#') {
        script.comment.push_back(Trimmed(comment.substr(1)));
      }
      continue;
    }
    auto error = [&](const std::string& what, const std::string& expected) {
      reading.errors.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + what + "; expected " +
                               expected);
    };
    const Form* form = FindForm(words);
    if (form == nullptr) {
      if (words[0] == "expect") {
        error(words.size() < 2 ? "missing what to expect" : "unknown expectation '" + words[1] + "'",
              ExpectForms());
      } else {
        error("unknown command '" + words[0] + "'", "one of " + AllCommands());
      }
      continue;
    }
    Command command;
    command.verb = form->verb;
    command.line = lineNumber;
    // Kept as typed apart from the comment and the outer blanks, so the inner spacing survives
    // here even though the words lose it.
    command.text = Trimmed(line.substr(0, line.find('#')));
    LineReader reader(words, 1);
    if (!form->read(reader, command)) {
      error(reader.error, form->usage);
      continue;
    }
    std::string expected;
    // Comes after the arguments, so a misplaced line that is also malformed is reported for its
    // arguments alone.
    std::string problem = PhaseProblem(*form, phase, expected);
    if (!problem.empty()) {
      error(problem, expected);
      continue;
    }
    // The name is recorded only for a snapshot that passed the earlier checks, so a misplaced one
    // does not use its name up. insert reports false when the name is already there.
    if (form->verb == Verb::kSnapshot && !snapshots.insert(command.words[0]).second) {
      error("snapshot '" + command.words[0] + "' taken twice", "a new NAME for each snapshot");
      continue;
    }
    // Reached only by accepted lines. A faulty start line leaves the phase at kSetup, and later
    // key lines are then reported as standing before start as well.
    phase = form->verb == Verb::kStart ? kRunning : form->verb == Verb::kStop ? kStopped : phase;
    script.commands.push_back(std::move(command));
  }
  // Skipped when there are other errors, since a faulty start line may be the reason the phase
  // never moved. A script that starts but never stops is accepted.
  if (reading.errors.empty() && phase == kSetup) {
    reading.errors.push_back(fileName + ":" + std::to_string(lineNumber) +
                             ": the script never starts the tool; expected a start line");
  }
  // With errors present the script still holds the commands that passed, so the caller has to look
  // at errors before playing it.
  return reading;
}

// ---- help
// ----------------------------------------------------------------------------------------------------

std::string ScriptHelp() {
  std::string text =
      "A session script: the user's actions against the plug-in in the simulated host, one per line, with\n"
      "expectations checked on the way.\n\n";
  for (const Form& form : kForms) {
    std::string usage = form.usage;
    // Pads the usage to 40 columns so the meanings line up: "start" has 5 characters and gets 35
    // blanks. The size test keeps the unsigned subtraction from wrapping for a longer usage, which
    // gets one blank instead.
    text += "  " + usage + std::string(usage.size() < 40 ? 40 - usage.size() : 1, ' ') + form.meaning + "\n";
  }
  return text + "\n" + kLanguageNotes;
}

}  // namespace sandbox
