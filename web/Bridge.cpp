// The web page's side of the simulated host: the page's JavaScript calls these C functions of the
// WebAssembly module. One module instance is one host with the plug-in linked in; the page makes a new
// instance for a fresh tool (a lesson). Geometry goes to the page as arrays in the module's memory,
// which the page reads through typed-array views, never as text.
//
// Entry points for the page's controls and status line:
//   int orv_state(void)
//     The tool's and the host's settings now, for the controls to show after a lesson, an Open, a New, a
//     mode switch by key and an undo: the size of a text read through orv_text, one KEY=VALUE a line:
//       mode=move|draw|none   the palette's checked mode
//       face=0|1              the palette's Face box
//       symmetry=0|1          the host's symmetry edit option
//       snapCentre=0|1        the host option "SnapSymmetryCenter" the tool reads at its activation
//       highlight=0|1         the host option "HighlightOver"
//       shortcut=KEY          the key of the tool's shortcut as its file names it (a letter, or a decimal
//                             key code); empty when none is bound
//       shortcutModifiers=M   of "c" (Ctrl), "s" (Shift), "a" (Alt), in that order; empty for none
//     0 without a host.
//   int orv_count(4)
//     The selected vertices that no live face (and no edge) uses: MOVE drags only vertices of faces, so
//     the status line can say why these stay.

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
// Natively the entry points are plain functions: bench/page drives them as web/bench.js does in a browser.
#define EMSCRIPTEN_KEEPALIVE
#endif
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "palette/Resource.h"
#include "platform/Windows.h"
#include "sandbox/HintTexts.h"
#include "sim/Host.h"
#include "web/Document.h"
#include "web/Frame.h"
#include "web/Lesson.h"
#include "web/Settings.h"
#include "web/Views.h"

namespace {

constexpr const char* kWorkFolder = "/work";

struct Page {
  std::unique_ptr<sim::Host> own;  // the page's host, while no lesson plays
  web::Lesson lesson;
  sim::Host* host = nullptr;  // the page's or the lesson's
  std::string ini;
  std::string shortcut;
  std::string message;
  std::string failure;  // what the last failed call could not do, until the page asks (orv_failure)
  std::string text;     // the last text answered
  web::Frames frame;
  int framePane = 0;          // the pane drawn last: orv_array's
  uint64_t changes = 0;       // counts the page's changes of the document that the host's edit count misses
  double grabDistance = 1.0;  // the axis distance the pointer grabbed the view at (orv_view)
  std::vector<float> sights;  // the lesson's lines of sight in one pane (orv_sight_lines)
};

Page page;

// Every export that does work runs through Guard: a failure (running out of memory included) ends the call
// with failed and a message for the page, not a trap that leaves the module unusable. The document is
// kept: work that makes a new document makes it aside first.
template <typename Result, typename Work>
Result Guard(Result failed, Work work) {
  const char* what = "an internal error";
  try {
    return work();
  } catch (const std::bad_alloc&) {
    what = "the page ran out of memory";
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  page.failure = std::string(what) + "; the document is kept";
  page.message = page.failure;
  return failed;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ShortcutFile(const sim::Host& host) { return host.shortcutFolder() + "/shortcut.dat"; }

// The host's settings and shortcut files as the page set them; the tool reads them at each activation.
void WriteSettings(sim::Host& host) {
  WriteFile(host.settingsFile(), page.ini);
  WriteFile(ShortcutFile(host), page.shortcut);
}

// A new document: everything the frame made is made again.
void NewDocument() {
  page.changes += 1;
  page.frame.Renew();
}

// The frame up to date with the host's document: the geometry changes with the plug-in's edits and the
// page's own.
void UpdateFrame() {
  page.frame.Update(page.host->doc(), (page.changes << 32) ^ static_cast<uint32_t>(page.host->geometryEdits));
}

int Answer(const std::string& text) {
  return Guard(0, [&] {
    page.text = text;
    return static_cast<int>(page.text.size());
  });
}

HWND PaletteControl(int id) {
  HWND palette = FindWindowA(nullptr, "Orvinel");
  return palette != nullptr ? GetDlgItem(palette, id) : nullptr;
}

// -1 when there is no palette; else bit 0: MOVE checked, bit 1: DRAW checked, bit 2: Face checked.
int PaletteState() {
  if (PaletteControl(IDC_MOVE) == nullptr) return -1;
  auto checked = [](int id) { return SendMessageA(PaletteControl(id), BM_GETCHECK, 0, 0) == BST_CHECKED; };
  return (checked(IDC_MOVE) ? 1 : 0) | (checked(IDC_DRAW) ? 2 : 0) | (checked(IDC_FACE) ? 4 : 0);
}

}  // namespace

extern "C" {

// Makes the page's host with an empty object and starts the tool; 0 when the tool cannot be loaded.
EMSCRIPTEN_KEEPALIVE int orv_open() {
  return Guard(0, [] {
    // No host until the new one is made: a failure leaves none rather than one that has gone.
    page.host = nullptr;
    page.lesson = web::Lesson();
    mkdir(kWorkFolder, 0777);
    page.own = std::make_unique<sim::Host>(kWorkFolder);
    page.host = page.own.get();
    // The benchmarks' lean host: no call log (a page runs for hours) and the plug-in's own handles trusted.
    page.host->lean = true;
    page.host->doc().AddObject("obj1");
    WriteSettings(*page.host);
    NewDocument();
    if (!page.host->Load()) {
      page.message = "the plug-in could not be started";
      return 0;
    }
    page.host->editOptions.editVertex = page.host->editOptions.editLine = page.host->editOptions.editFace = 1;
    page.host->Initialise();
    page.host->Activate(true);
    return 1;
  });
}

// The settings file's text ("[Section]" lines and KEY=VALUE lines) and the shortcut file's; the tool
// reads them when it is activated again.
EMSCRIPTEN_KEEPALIVE void orv_settings(const char* ini, const char* shortcut) {
  Guard(0, [&] {
    page.ini = ini;
    page.shortcut = shortcut;
    if (page.host == nullptr) return 0;
    page.host->Activate(false);
    WriteSettings(*page.host);
    page.host->Activate(true);
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE void orv_symmetry(int on) {
  if (page.host != nullptr) page.host->editOptions.symmetry = on != 0 ? 1 : 0;
}

// See the top of this file.
EMSCRIPTEN_KEEPALIVE int orv_state() {
  return Guard(0, [] {
    if (page.host == nullptr) return 0;
    const int palette = PaletteState();
    const web::ControlSettings settings =
        web::ReadControlSettings(ReadFile(page.host->settingsFile()), ReadFile(ShortcutFile(*page.host)));
    const char* mode = palette < 0          ? "none"
                       : (palette & 1) != 0 ? "move"
                       : (palette & 2) != 0 ? "draw"
                                            : "none";
    page.text = std::string("mode=") + mode + "\nface=" + ((palette > 0 && (palette & 4) != 0) ? "1" : "0") +
                "\nsymmetry=" + (page.host->editOptions.symmetry != 0 ? "1" : "0") +
                "\nsnapCentre=" + (settings.snapCentre ? "1" : "0") +
                "\nhighlight=" + (settings.highlight ? "1" : "0") + "\nshortcut=" + settings.shortcutKey +
                "\nshortcutModifiers=" + settings.shortcutModifiers + "\n";
    return static_cast<int>(page.text.size());
  });
}

// ---- events: each answers what the tool answered (non-zero: it took the event) ----

EMSCRIPTEN_KEEPALIVE int orv_mouse(int code, int pane, int x, int y, int buttons, int wheel) {
  return Guard(0, [&] {
    if (page.host == nullptr || pane < 0 || pane >= page.host->sceneCount()) return 0;
    return page.host->Mouse(code, pane, x, y, buttons, wheel);
  });
}

EMSCRIPTEN_KEEPALIVE int orv_key(int code, int pane, int key, int buttons) {
  return Guard(0, [&] {
    if (page.host == nullptr || pane < 0 || pane >= page.host->sceneCount()) return 0;
    return page.host->Key(code, pane, key, buttons);
  });
}

// ---- the views: what the host does with what the tool left, and the page's own view commands ----

// op 0 turn by a, b degrees; 1 grab at pixel (a, b): later pans and zooms keep the point there under
// the pointer; 2 pan from (a, b) to (c, d); 3 zoom by factor a about (b, c); 4 the pane's size a x b
// pixels; 5 frame the selection, or everything when nothing is selected; 6 frame everything; 7 reset.
// The tool is told that the view changed.
EMSCRIPTEN_KEEPALIVE void orv_view(int pane, int op, float a, float b, float c, float d) {
  Guard(0, [&] {
    if (page.host == nullptr || pane < 0 || pane >= page.host->sceneCount()) return 0;
    sim::Scene& scene = page.host->scene(pane);
    const sim::Document& doc = page.host->doc();
    switch (op) {
      case 0:
        web::Orbit(scene.camera, a, b);
        break;
      case 1:
        page.grabDistance = web::GrabDistance(scene, doc, a, b);
        return 0;
      case 2:
        web::Pan(scene, page.grabDistance, a, b, c, d);
        break;
      case 3:
        if (!web::Zoom(scene, page.grabDistance, a, b, c)) return 0;
        break;
      case 4:
        if (!(a >= 16 && b >= 16 && a <= 4096 && b <= 4096)) return 0;
        scene.camera.width = static_cast<int>(a);
        scene.camera.height = static_cast<int>(b);
        break;
      case 5:
      case 6: {
        web::Bounds bounds = op == 5 ? web::DocumentBounds(doc, true) : web::Bounds();
        if (bounds.empty) bounds = web::DocumentBounds(doc, false);
        if (!web::Frame(scene, bounds)) web::Reset(scene, pane);
        break;
      }
      case 7:
        web::Reset(scene, pane);
        break;
      default:
        return 0;
    }
    page.host->SceneUpdated(pane);
    return 0;
  });
}

// The pane's name as its label shows it, turned or not.
EMSCRIPTEN_KEEPALIVE int orv_pane_label(int pane) {
  return Guard(0, [&] {
    if (page.host == nullptr || pane < 0 || pane >= page.host->sceneCount()) return 0;
    return Answer(web::PaneLabel(page.host->scene(pane), pane));
  });
}

// A lesson's lines of sight of the stroke's points in the pane: x0, y0, x1, y1 per line, read through
// orv_sight_array. Answers the number of lines; none outside a lesson or behind the camera.
EMSCRIPTEN_KEEPALIVE int orv_sight_lines(int pane) {
  return Guard(0, [&] {
    page.sights.clear();
    if (!page.lesson.started() || pane < 0 || pane >= page.host->sceneCount()) return 0;
    const sim::Scene& scene = page.host->scene(pane);
    for (const auto& [from, to] : page.lesson.sightLines()) web::ProjectSegment(scene, from, to, page.sights);
    return static_cast<int>(page.sights.size() / 4);
  });
}
EMSCRIPTEN_KEEPALIVE const float* orv_sight_array() { return page.sights.data(); }

// ---- the palette, through the window table as a user's clicks ----

// Clicks control clickId (0: none), then answers PaletteState: -1 when there is no palette; else bit 0:
// MOVE checked, bit 1: DRAW checked, bit 2: Face checked.
EMSCRIPTEN_KEEPALIVE int orv_palette(int clickId) {
  return Guard(-1, [&] {
    if (clickId != 0) {
      HWND button = PaletteControl(clickId);
      if (button != nullptr) SendMessageA(button, BM_CLICK, 0, 0);
    }
    return PaletteState();
  });
}

// ---- texts: each answers the size of the text, read through orv_text ----

EMSCRIPTEN_KEEPALIVE const char* orv_text() { return page.text.data(); }
EMSCRIPTEN_KEEPALIVE int orv_status() { return Answer(page.host != nullptr ? page.host->statusBytes : ""); }
EMSCRIPTEN_KEEPALIVE int orv_message() { return Answer(page.message); }
// What the last failed call could not do (empty when nothing failed since the last ask); the page shows it.
EMSCRIPTEN_KEEPALIVE int orv_failure() {
  int size = Answer(page.failure);
  page.failure.clear();
  return size;
}
// The hints as the user reads them (UTF-8) and their English gloss: which 0 Japanese, 1 English.
EMSCRIPTEN_KEEPALIVE int orv_hint(int index, int which) {
  if (index < 0 || index >= static_cast<int>(std::size(sandbox::kHintTexts))) return -1;
  return Answer(which == 0 ? sandbox::kHintTexts[index].japanese : sandbox::kHintTexts[index].english);
}

// ---- the document's history and files (web/Document.h) ----

EMSCRIPTEN_KEEPALIVE int orv_undo() {
  return Guard(0, [] {
    if (page.host == nullptr || !web::Undo(*page.host)) return 0;
    page.changes += 1;
    return 1;
  });
}

EMSCRIPTEN_KEEPALIVE int orv_redo() {
  return Guard(0, [] {
    if (page.host == nullptr || !web::Redo(*page.host)) return 0;
    page.changes += 1;
    return 1;
  });
}

EMSCRIPTEN_KEEPALIVE int orv_redo_count() {
  return page.host != nullptr ? static_cast<int>(page.host->undoJournal().redoCount()) : 0;
}
// The steps the tool has ended since the host began (each one the host can undo): a change tells the page
// that the document was edited.
EMSCRIPTEN_KEEPALIVE int orv_steps() { return page.host != nullptr ? page.host->undoCount : 0; }

// Replaces the current object's content: 0 empty, 1 a cube, 2 a sphere of about size vertices, 3 a grid of
// about size vertices. Answers the vertex count, or -1 (nothing changed) for a size out of range.
EMSCRIPTEN_KEEPALIVE int orv_scene(int kind, int size) {
  return Guard(-1, [&] {
    if (page.host == nullptr) return -1;
    const int count = web::NewScene(*page.host, kind, size, page.message);
    if (count >= 0) NewDocument();
    return count;
  });
}

// Writes the document as OBJ to path (in the module's file system); 0 with orv_message saying why when it
// cannot (web::SaveObj).
EMSCRIPTEN_KEEPALIVE int orv_save_obj(const char* path) {
  return Guard(
      0, [&] { return page.host != nullptr && web::SaveObj(page.host->doc(), path, page.message) ? 1 : 0; });
}

// Opens an OBJ text as a new document (web::OpenObj). On an error the document stays and orv_message says
// what was wrong; on success orv_message says what the file had that the document does not take (empty:
// nothing).
EMSCRIPTEN_KEEPALIVE int orv_open_obj(const char* text, int size) {
  return Guard(0, [&] {
    if (page.host == nullptr || size < 0) return 0;
    if (!web::OpenObj(*page.host, std::string_view(text, static_cast<size_t>(size)), page.message)) return 0;
    NewDocument();
    return 1;
  });
}

// The host's "select all" (web::SelectAll); answers the number of selected vertices.
EMSCRIPTEN_KEEPALIVE int orv_select_all() {
  return Guard(0, [] { return page.host != nullptr ? web::SelectAll(*page.host) : 0; });
}

// ---- lessons: a session script played one line at a time in a fresh host (web/Lesson.h) ----

// Reads a script; 0 when it has errors (orv_message: one "FILE:LINE: ..." a line) and nothing changes.
EMSCRIPTEN_KEEPALIVE int orv_lesson(const char* name, const char* text) {
  return Guard(0, [&] {
    if (!page.lesson.Read(name, text, page.message)) return 0;
    page.host = nullptr;  // the lesson before has ended
    page.own.reset();
    mkdir(kWorkFolder, 0777);
    page.lesson.Start(std::string(kWorkFolder) + "/lesson");
    page.host = &page.lesson.host();
    NewDocument();
    return 1;
  });
}

EMSCRIPTEN_KEEPALIVE int orv_lesson_count() { return page.lesson.commandCount(); }
EMSCRIPTEN_KEEPALIVE int orv_lesson_line(int index) { return page.lesson.line(index); }
EMSCRIPTEN_KEEPALIVE int orv_lesson_text(int index) {
  return Guard(0, [&] { return Answer(page.lesson.text(index)); });
}
EMSCRIPTEN_KEEPALIVE int orv_lesson_comment() {
  return Guard(0, [] { return Answer(page.lesson.comment()); });
}
// Runs command index; 0 when the lesson cannot go on. orv_message: the failures so far.
EMSCRIPTEN_KEEPALIVE int orv_lesson_step(int index) {
  return Guard(0, [&] {
    const bool ok = page.lesson.Step(index, page.message);
    page.changes += 1;  // a command may edit the document by hand
    return ok ? 1 : 0;
  });
}
EMSCRIPTEN_KEEPALIVE int orv_cursor(int which) { return page.lesson.cursor(which); }

// ---- what the panes show (web/Frame.h) ----

// Brings the topology, positions and selection up to date. Answers the number of points.
EMSCRIPTEN_KEEPALIVE int orv_frame_begin() {
  return Guard(0, [] {
    if (page.host == nullptr) return 0;
    UpdateFrame();
    return page.frame.topology().points;
  });
}

// One pane: the tool's draw event, its drawing objects, and the document's picture when it changed.
EMSCRIPTEN_KEEPALIVE void orv_frame_pane(int pane) {
  Guard(0, [&] {
    if (page.host == nullptr || pane < 0 || pane >= page.host->sceneCount() || pane >= 4) return 0;
    UpdateFrame();
    page.frame.DrawPane(*page.host, pane);
    page.framePane = pane;
    return 0;
  });
}

// The pixels of a pane's last frame (RGBA, row by row, the pane's width x height).
EMSCRIPTEN_KEEPALIVE const uint32_t* orv_pixels(int pane) {
  return pane >= 0 && pane < 4 ? page.frame.pane(pane).raster.pixels() : nullptr;
}

// The arrays of the pane drawn last, for typed-array views: which 0 points, 1 point flags, 2 triangles,
// 3 triangle flags, 4 drawing segments. orv_array_size: their element counts.
EMSCRIPTEN_KEEPALIVE const void* orv_array(int which) {
  return page.frame.Array(page.framePane, which).first;
}
EMSCRIPTEN_KEEPALIVE int orv_array_size(int which) { return page.frame.Array(page.framePane, which).second; }

// The document's counts: which 0 vertices, 1 faces (two points: edges, counted apart), 2 edges, 3 selected
// elements, 4 selected vertices that no face uses. Kept with the frame: no walk of the document unless it
// changed.
EMSCRIPTEN_KEEPALIVE int orv_count(int which) {
  return Guard(0, [&] {
    if (page.host == nullptr) return 0;
    UpdateFrame();
    const sim::Document& doc = page.host->doc();
    if (which == 3) {
      return static_cast<int>(doc.selectedVertices.size() + doc.selectedLines.size() +
                              doc.selectedFaces.size());
    }
    if (which == 4) return page.frame.selection().loose;
    return which >= 0 && which < 3 ? page.frame.topology().counts[static_cast<size_t>(which)] : 0;
  });
}

}  // extern "C"
