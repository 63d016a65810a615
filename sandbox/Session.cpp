// The runner of a session script (Session.h): the simulated host with the plug-in, and a Runner that
// plays the commands one by one as the user would and records what they showed.
//
// Index
//   - constants and camera maths
//   - the Runner: commands and their dispatch
//   - setting up and the tool's life
//   - the user's actions
//   - what the pictures explain
//   - expectations
//   - RunSession and SessionPlayer

#include "sandbox/Session.h"

#include <cmath>
#include <fstream>
#include <map>
#include <memory>

#include "host/EventCodes.h"
#include "host/Messages.h"
#include "palette/Resource.h"
#include "platform/Windows.h"
#include "sandbox/HintTexts.h"
#include "sandbox/ObjWriter.h"
#include "sandbox/OutputFiles.h"
#include "sandbox/SvgPicture.h"
#include "sandbox/TextCodec.h"
#include "sim/Host.h"

namespace sandbox {
namespace {

// ---- constants and camera maths ----

constexpr int kDragSteps = 8;
// Colours of the modeller's settings file when the script sets none: ones that show on the panes' grey
// (Windows colour numbers, red in the lowest byte): yellow for the temporary geometry, magenta for the hover.
constexpr const char* kDefaultColours[][2] = {{"ColorTemp", "65535"}, {"ColorHighlight", "16711935"}};
constexpr double kPi = 3.14159265358979323846;

// Sine and cosine of an angle in degrees from + and * alone, so that both builds turn a camera alike (the
// C runtimes' own functions may differ in the last bit); exact at multiples of 90 degrees.
void TurnSineCosine(double degrees, double& sine, double& cosine) {
  double quarter = std::round(degrees / 90.0);
  double a = (degrees - 90.0 * quarter) * kPi / 180.0, a2 = a * a;  // |a| <= pi / 4
  double s = a, c = 1.0, term = a, cterm = 1.0;
  for (int k = 1; k <= 10; ++k) {
    term *= -a2 / ((2 * k) * (2 * k + 1));
    cterm *= -a2 / ((2 * k - 1) * (2 * k));
    s += term;
    c += cterm;
  }
  int q = static_cast<int>(std::fmod(std::fmod(quarter, 4.0) + 4.0, 4.0));
  sine = q == 0 ? s : q == 1 ? c : q == 2 ? -s : -c;
  cosine = q == 0 ? c : q == 1 ? -s : q == 2 ? -c : s;
}

// The line of sight through a pixel of a view, from the near plane to twice the look-at distance.
std::pair<Point3, Point3> SightSegment(const sim::Scene& scene, int x, int y) {
  const sim::Camera& camera = scene.camera;
  double reach = 2.0 * Distance(camera.position, camera.lookAt);
  return {scene.Unproject(x, y, camera.nearPlane), scene.Unproject(x, y, reach)};
}

// ---- the Runner: commands and their dispatch ----

class Runner {
 public:
  Runner(const Script& script, const SessionOptions& options) : script_(script), options_(options) {
    host_ = std::make_unique<sim::Host>(options_.outFolder);
    // No check of a session reads the host's call log, which would otherwise grow with every event (and
    // each event's calls with the document) for as long as the session runs.
    host_->callLogEnabled = false;
    object_ = &host_->doc().AddObject("obj1");
    steps_.emplace_back();
  }

  // Runs one command; false when the session cannot go on (the failure is recorded).
  bool Run(const Command& c) {
    line_ = c.line;
    steps_.back().lines.push_back(std::to_string(c.line) + ": " + c.text);
    std::string statusBefore = Status();
    bool ok = Dispatch(c);
    FollowStroke(c, statusBefore);
    return ok;
  }

  // Ends the tool if the script did not, writes the document and checks the host's misuse log.
  SessionResult Finish() {
    if (started_ && !stopped_) Stop();
    line_ = 0;
    std::string obj = options_.name + ".obj";
    if (WriteObj(host_->doc(), options_.outFolder + "/" + obj)) {
      result_.files.push_back(obj);
    } else {
      Fail("cannot write " + obj);
    }
    for (const std::string& misuse : host_->misuseLog) Fail("host misuse: " + misuse);
    result_.finalCounts = CountNow();
    steps_.pop_back();  // the lines after the last snapshot belong to no picture
    result_.steps = std::move(steps_);
    return std::move(result_);
  }

  sim::Host& host() { return *host_; }
  const std::vector<std::string>& failures() const { return result_.failures; }
  int cursorPane() const { return cursorPane_; }
  int cursorX() const { return cursorX_; }
  int cursorY() const { return cursorY_; }

 private:
  bool Dispatch(const Command& c) {
    switch (c.verb) {
      case Verb::kSetting:
        settings_[c.words[0]] += c.words[1] + "=" + c.words[2] + "\n";
        return true;
      case Verb::kShortcut:
        shortcut_ =
            ShortcutKeyText(c.key) + " " + ShortcutModifierText(c.modifiers) + " p 5c07b3e4 2e9a4f71\n";
        return true;
      case Verb::kObject:
        object_ = &host_->doc().AddObject(c.words[0]);
        host_->doc().currentObject = host_->doc().objectCount() - 1;
        return true;
      case Verb::kCube:
        AddCube(c.numbers[0], Point3{c.numbers[1], c.numbers[2], c.numbers[3]});
        return true;
      case Verb::kSymmetry:
        host_->editOptions.symmetry = c.on ? 1 : 0;
        return true;
      case Verb::kStart:
        return Start();
      case Verb::kStop:
        Stop();
        return true;
      case Verb::kKey:
        keyTaken_ = host_->Key(kEventKeyDown, 0, c.key, c.modifiers) != 0;
        host_->Key(kEventKeyUp, 0, c.key, c.modifiers);
        return true;
      case Verb::kClick:
      case Verb::kRightClick:
      case Verb::kHover:
        return Pointer(c);
      case Verb::kDrag:
        return Drag(c);
      case Verb::kOrbit:
        Orbit(c.pane, c.numbers[0]);
        return true;
      case Verb::kPalette:
        return ClickPalette(c.button);
      case Verb::kSnapshot:
        Snapshot(c.words[0]);
        return true;
      case Verb::kExpectCount:
      case Verb::kExpectStatus:
      case Verb::kExpectHint:
      case Verb::kExpectVertex:
        Expect(c);
        return true;
    }
    return true;
  }

  // ---- setting up and the tool's life ----

  // The key text of the host's shortcut file: a letter as itself, any other key as its decimal code.
  static std::string ShortcutKeyText(int key) {
    return key >= 'A' && key <= 'Z' ? std::string(1, static_cast<char>(key)) : std::to_string(key);
  }
  static std::string ShortcutModifierText(int mods) {
    std::string text = std::string((mods & kButtonCtrl) ? "c" : "") + ((mods & kButtonShift) ? "s" : "") +
                       ((mods & kButtonAlt) ? "a" : "");
    return text.empty() ? "-" : text;
  }

  bool Start() {
    for (const auto& [key, value] : kDefaultColours) {
      std::string& screen = settings_["Screen"];
      if (("\n" + screen).find("\n" + std::string(key) + "=") == std::string::npos) {
        screen += std::string(key) + "=" + value + "\n";
      }
    }
    std::string ini;
    for (const auto& [section, lines] : settings_) ini += "[" + section + "]\n" + lines;
    std::ofstream(host_->settingsFile()) << ini;
    std::ofstream(host_->shortcutFolder() + "/shortcut.dat") << shortcut_;
    if (!host_->Load(options_.pluginPath)) {
      Fail("cannot load the plug-in " + options_.pluginPath);
      return false;
    }
    host_->editOptions.editVertex = host_->editOptions.editLine = host_->editOptions.editFace = 1;
    host_->Initialise();
    host_->Activate(true);
    started_ = true;
    return true;
  }

  void Stop() {
    host_->Activate(false);
    host_->Exit();
    stopped_ = true;
  }

  void AddCube(float size, Point3 centre) {
    float h = size / 2;
    int first = -1;
    for (int k = 0; k < 8; ++k) {
      Point3 corner{centre.x + ((k & 1) ? h : -h), centre.y + ((k & 2) ? h : -h),
                    centre.z + ((k & 4) ? h : -h)};
      int index = object_->AddVertex(corner);
      first = first < 0 ? index : first;
    }
    static const int kQuads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                     {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& quad : kQuads) {
      object_->AddFace({first + quad[0], first + quad[1], first + quad[2], first + quad[3]});
    }
  }

  // ---- the user's actions ----

  // A position in pixels; a world point is projected into the pane as its camera stands now. False (the
  // failure recorded) for a world point that the pane cannot show.
  bool Pixel(int pane, const PanePosition& at, int& x, int& y) {
    const sim::Scene& scene = host_->scene(pane);
    if (!at.world) {
      x = at.x;
      y = at.y;
      if (!InPane(scene, x, y)) {
        Fail("the position (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside " +
             PaneText(pane));
        return false;
      }
      return true;
    }
    ScreenPoint s = scene.WorldToScreen(at.point);
    constexpr float kFar = 1e6f;  // pixels; keeps the rounding within int
    if (!(std::fabs(s.x) < kFar && std::fabs(s.y) < kFar) || (!scene.orthographic() && !(s.depth > 0.0f))) {
      Fail("the world point (" + FloatText(at.point.x) + ", " + FloatText(at.point.y) + ", " +
           FloatText(at.point.z) + ") is not on the " + kPaneNames[pane] + " pane's screen");
      return false;
    }
    x = static_cast<int>(std::lround(s.x));
    y = static_cast<int>(std::lround(s.y));
    if (!InPane(scene, x, y)) {
      Fail("the world point (" + FloatText(at.point.x) + ", " + FloatText(at.point.y) + ", " +
           FloatText(at.point.z) + ") is at (" + std::to_string(x) + ", " + std::to_string(y) +
           "), outside " + PaneText(pane));
      return false;
    }
    return true;
  }

  static bool InPane(const sim::Scene& scene, int x, int y) {
    return x >= 0 && y >= 0 && x < scene.camera.width && y < scene.camera.height;
  }

  // "the NAME pane (W x H pixels)".
  std::string PaneText(int pane) {
    const sim::Camera& camera = host_->scene(pane).camera;
    return std::string("the ") + kPaneNames[pane] + " pane (" + std::to_string(camera.width) + " x " +
           std::to_string(camera.height) + " pixels)";
  }

  bool Pointer(const Command& c) {
    int x = 0, y = 0;
    if (!Pixel(c.pane, c.at[0], x, y)) return false;
    int mods = c.modifiers;
    MovePointer(c.pane, x, y, mods, c.verb == Verb::kHover);
    if (c.verb == Verb::kClick) {
      host_->Mouse(kEventLeftButtonDown, c.pane, x, y, mods | kButtonLeft);
      host_->Mouse(kEventLeftButtonUp, c.pane, x, y, mods);
    } else {
      host_->Mouse(kEventRightButtonDown, c.pane, x, y, mods | kButtonRight);
      host_->Mouse(kEventRightButtonUp, c.pane, x, y, mods);
    }
    return true;
  }

  bool Drag(const Command& c) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!Pixel(c.pane, c.at[0], x0, y0) || !Pixel(c.pane, c.at[1], x1, y1)) return false;
    int mods = c.modifiers;
    MovePointer(c.pane, x0, y0, mods, false);
    host_->Mouse(kEventLeftButtonDown, c.pane, x0, y0, mods | kButtonLeft);
    for (int step = 1; step <= kDragSteps; ++step) {
      int x = x0 + (x1 - x0) * step / kDragSteps;
      int y = y0 + (y1 - y0) * step / kDragSteps;
      host_->Mouse(kEventLeftButtonMove, c.pane, x, y, mods | kButtonLeft);
    }
    host_->Mouse(kEventLeftButtonUp, c.pane, x1, y1, mods);
    SetCursor(c.pane, x1, y1);
    return true;
  }

  // The pointer goes where the user acts before any button does, as a real mouse gets there; a hover moves
  // it even when it is there already.
  void MovePointer(int pane, int x, int y, int mods, bool always) {
    if (always || pane != cursorPane_ || x != cursorX_ || y != cursorY_) {
      host_->Mouse(kEventMouseMove, pane, x, y, mods);
    }
    SetCursor(pane, x, y);
  }

  void SetCursor(int pane, int x, int y) {
    cursorPane_ = pane;
    cursorX_ = x;
    cursorY_ = y;
  }

  // Turns the camera about its look-at point around world y and tells the plug-in, as the host does.
  void Orbit(int pane, float degrees) {
    sim::Camera camera = host_->scene(pane).camera;
    double sine = 0, cosine = 1;
    TurnSineCosine(degrees, sine, cosine);
    double dx = camera.position.x - camera.lookAt.x, dz = camera.position.z - camera.lookAt.z;
    camera.position.x = static_cast<float>(camera.lookAt.x + dx * cosine + dz * sine);
    camera.position.z = static_cast<float>(camera.lookAt.z - dx * sine + dz * cosine);
    host_->TurnCamera(pane, camera);
    host_->SceneUpdated(pane);
    turned_[pane] = std::fmod(turned_[pane] + degrees, 360.0f);
  }

  // "front", or "front, turned 90 degrees" once the session has turned the pane's camera.
  std::string PaneCaption(int pane) const {
    std::string name = kPaneNames[pane];
    if (turned_[pane] == 0.0f) return name;
    return name + ", turned " + FloatText(turned_[pane]) + " degrees";
  }

  // The palette's buttons, clicked as the user clicks them (the window is found by its caption).
  static HWND PaletteControl(int id) {
    HWND palette = FindWindowA(nullptr, "Orvinel");
    return palette != nullptr ? GetDlgItem(palette, id) : nullptr;
  }

  bool ClickPalette(PaletteButton which) {
    static const int kIds[] = {IDC_MOVE, IDC_DRAW, IDC_FACE};
    HWND button = PaletteControl(kIds[static_cast<int>(which)]);
    if (button == nullptr) {
      Fail("the palette has no such button (is the tool active?)");
      return false;
    }
    SendMessageA(button, BM_CLICK, 0, 0);
    return true;
  }

  // "[MOVE] DRAW [x] Face": the palette's check marks as the user sees them.
  static std::string PaletteState() {
    auto checked = [](int id) {
      HWND button = PaletteControl(id);
      return button != nullptr && SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
    if (PaletteControl(IDC_MOVE) == nullptr) return "no palette";
    return std::string(checked(IDC_MOVE) ? "[MOVE] DRAW" : "MOVE [DRAW]") +
           (checked(IDC_FACE) ? "  [x] Face" : "  [ ] Face");
  }

  // ---- what the pictures explain ----

  std::string Status() const { return DecodeCp932(host_->statusBytes); }
  bool StatusIs(const std::string& status, Hint hint) const { return status == TextOf(hint).japanese; }

  // Follows the DRAW stroke from what the user did and the hint the tool showed: the lines of sight of the
  // points laid, and how many of them the placement has placed.
  void FollowStroke(const Command& c, const std::string& statusBefore) {
    std::string status = Status();
    bool laying = StatusIs(statusBefore, Hint::kDraw);
    bool placing = StatusIs(statusBefore, Hint::kPlacement);
    bool leftAction = c.verb == Verb::kClick || c.verb == Verb::kDrag;
    if (laying && c.verb == Verb::kClick && (strokeSights_.empty() || c.pane == strokePane_)) {
      strokePane_ = c.pane;
      strokeSights_.push_back(SightSegment(host_->scene(c.pane), cursorX_, cursorY_));
    }
    if (laying && c.verb == Verb::kRightClick && (c.modifiers & kButtonCtrl) != 0 &&
        strokeSights_.size() >= 2) {
      strokeSights_.clear();  // the grid path created the stroke at once
    }
    if (placing && leftAction) placedCount_ += 1;
    // A key that the tool took inside a stroke: Escape drops it (the hint tells), Backspace and Delete take
    // back the last point laid or placed.
    if (c.verb == Verb::kKey && keyTaken_ && (c.key == kKeyBackspace || c.key == kKeyDelete)) {
      if (laying && !strokeSights_.empty()) strokeSights_.pop_back();
      if (placing && placedCount_ > 0) placedCount_ -= 1;
    }
    if (c.verb == Verb::kKey && keyTaken_ && c.key == kKeyEscape) strokeSights_.clear();
    bool stillDrawing = StatusIs(status, Hint::kPlacement) || (StatusIs(status, Hint::kDraw) && !placing);
    if (!stillDrawing) strokeSights_.clear();
    if (!StatusIs(status, Hint::kPlacement)) placedCount_ = 0;
  }

  void Snapshot(const std::string& name) {
    Step& step = steps_.back();
    step.name = name;
    std::string status = Status();
    const HintText* hint = HintOfStatus(status);
    bool placing = StatusIs(status, Hint::kPlacement);
    bool moving = StatusIs(status, Hint::kMove) || StatusIs(status, Hint::kDrag);
    for (int pane = 0; pane < 4; ++pane) {
      host_->Draw(pane);
      std::vector<RoleDrawing> drawings;
      for (const sim::DrawPass& pass : host_->drawPasses) {
        if (pass.scene != pane) continue;
        // While placing: the placed stroke, its mirrored copy if any, then the lines of sight, which alone
        // show lines only.
        for (size_t k = 0; k < pass.objects.size(); ++k) {
          const bool sight = !moving && pass.objects[k].visibility == kVisibilityLines;
          DrawingRole role = moving     ? DrawingRole::kHover
                             : sight    ? DrawingRole::kSightLines
                             : !placing ? DrawingRole::kStroke
                             : k == 0   ? DrawingRole::kPlacing
                                        : DrawingRole::kMirrored;
          drawings.push_back({&pass.objects[k], role});
        }
      }
      PictureNotes notes;
      notes.stepName = name;
      notes.paneName = PaneCaption(pane);
      notes.status = status;
      notes.statusEnglish = hint != nullptr ? hint->english : "";
      notes.paletteState = PaletteState();
      notes.placedCount = placedCount_;
      if (!placing) notes.sightLines = strokeSights_;  // while placing, the tool draws its own
      notes.cursor = cursorPane_ == pane;
      notes.cursorX = cursorX_;
      notes.cursorY = cursorY_;
      step.svg[pane] = SvgPicture(*host_, pane, drawings, notes);
      WritePicture(name + "-" + kPaneNames[pane], step.svg[pane]);
    }
    step.counts = CountNow();
    steps_.emplace_back();
  }

  void WritePicture(const std::string& base, const std::string& svg) {
    std::string svgName = base + ".svg";
    if (!WriteTextFile(options_.outFolder + "/" + svgName, svg)) {
      Fail("cannot write " + svgName);
      return;
    }
    result_.files.push_back(svgName);
    if (!options_.png) return;
    std::string error =
        ConvertToPng(options_.outFolder + "/" + svgName, options_.outFolder + "/" + base + ".png");
    if (error.empty()) {
      result_.files.push_back(base + ".png");
    } else {
      Fail("cannot make " + base + ".png: " + error);
    }
  }

  // ---- expectations ----

  void Expect(const Command& c) {
    if (c.verb == Verb::kExpectStatus || c.verb == Verb::kExpectHint) {
      std::string wanted = c.verb == Verb::kExpectStatus ? c.words[0] : TextOf(c.hint).japanese;
      std::string got = Status();
      if (got == wanted) return;
      const HintText* shown = HintOfStatus(got);
      Fail("the status is " + (shown != nullptr ? std::string("the ") + shown->name + " hint " : "") + "\"" +
           got + "\", expected " +
           (c.verb == Verb::kExpectHint ? std::string("the ") + TextOf(c.hint).name + " hint " : "") + "\"" +
           wanted + "\"");
      return;
    }
    if (c.verb == Verb::kExpectVertex) {
      ExpectVertex(c);
      return;
    }
    static const char* const kNames[] = {"vertices", "faces", "edges", "selected"};
    Counts counts = CountNow();
    const int got[] = {counts.vertices, counts.faces, counts.edges, counts.selected};
    int index = static_cast<int>(c.countKind);
    if (got[index] != c.count) {
      Fail(std::string(kNames[index]) + " is " + std::to_string(got[index]) + ", expected " +
           std::to_string(c.count));
    }
  }

  void ExpectVertex(const Command& c) {
    Point3 wanted{c.numbers[0], c.numbers[1], c.numbers[2]};
    const sim::Document& doc = host_->doc();
    int number = 0;
    for (int i = 0; i < doc.objectCount(); ++i) {
      const sim::Object* object = doc.object(i);
      if (object == nullptr) continue;
      for (size_t v = 0; v < object->vertices.size(); ++v) {
        if (!object->IsLiveVertex(static_cast<int>(v)) || ++number != c.count) continue;
        Point3 p = object->vertices[v].position;
        float off = Distance(p, wanted);
        if (!(off <= c.numbers[3])) {
          Fail("vertex " + std::to_string(c.count) + " is at (" + FloatText(p.x) + ", " + FloatText(p.y) +
               ", " + FloatText(p.z) + "), " + FloatText(off) + " from the expected (" + FloatText(wanted.x) +
               ", " + FloatText(wanted.y) + ", " + FloatText(wanted.z) + ")");
        }
        return;
      }
    }
    Fail("there is no vertex " + std::to_string(c.count) + " (the document has " + std::to_string(number) +
         ")");
  }

  Counts CountNow() {
    const sim::Document& doc = host_->doc();
    Counts counts;
    for (int i = 0; i < doc.objectCount(); ++i) {
      const sim::Object* object = doc.object(i);
      if (object == nullptr) continue;
      counts.vertices += object->LiveVertexCount();
      for (int f = 0; f < static_cast<int>(object->faces.size()); ++f) {
        if (!object->IsLiveFace(f)) continue;
        (object->faces[f].points.size() == 2 ? counts.edges : counts.faces) += 1;
      }
    }
    counts.selected =
        static_cast<int>(doc.selectedVertices.size() + doc.selectedLines.size() + doc.selectedFaces.size());
    return counts;
  }

  void Fail(const std::string& what) {
    std::string where = script_.fileName + (line_ > 0 ? ":" + std::to_string(line_) : "") + ": ";
    result_.failures.push_back(where + what);
    steps_.back().failures.push_back(where + what);
  }

  const Script& script_;
  const SessionOptions& options_;
  std::unique_ptr<sim::Host> host_;
  sim::Object* object_ = nullptr;
  std::map<std::string, std::string> settings_;
  std::string shortcut_;
  bool started_ = false;
  bool stopped_ = false;
  int line_ = 0;
  float turned_[4] = {};  // degrees each pane's camera was turned by the session, modulo 360
  int cursorPane_ = -1;
  int cursorX_ = 0;
  int cursorY_ = 0;
  int strokePane_ = -1;
  std::vector<std::pair<Point3, Point3>> strokeSights_;
  int placedCount_ = 0;
  bool keyTaken_ = false;    // the tool's answer to the last key
  std::vector<Step> steps_;  // the last one collects the lines of the next snapshot
  SessionResult result_;
};

}  // namespace

// ---- RunSession and SessionPlayer ----

SessionResult RunSession(const Script& script, const SessionOptions& options) {
  Runner runner(script, options);
  for (const Command& command : script.commands) {
    if (!runner.Run(command)) break;
  }
  return runner.Finish();
}

struct SessionPlayer::State {
  State(Script s, SessionOptions o) : script(std::move(s)), options(std::move(o)), runner(script, options) {}
  Script script;
  SessionOptions options;
  Runner runner;
};

SessionPlayer::SessionPlayer(Script script, SessionOptions options)
    : state_(std::make_unique<State>(std::move(script), std::move(options))) {}
SessionPlayer::~SessionPlayer() = default;
bool SessionPlayer::Run(const Command& command) { return state_->runner.Run(command); }
const std::vector<std::string>& SessionPlayer::failures() const { return state_->runner.failures(); }
sim::Host& SessionPlayer::host() { return state_->runner.host(); }
int SessionPlayer::cursorPane() const { return state_->runner.cursorPane(); }
int SessionPlayer::cursorX() const { return state_->runner.cursorX(); }
int SessionPlayer::cursorY() const { return state_->runner.cursorY(); }

}  // namespace sandbox
