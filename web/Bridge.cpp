// The web page's side of the simulated host: the page's JavaScript calls these C functions of the
// WebAssembly module. One module instance is one host with the plug-in linked in; the page makes a new
// instance for a fresh tool (a lesson). Geometry goes to the page as arrays in the module's memory,
// which the page reads through typed-array views, never as text.

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/EventCodes.h"
#include "palette/Resource.h"
#include "platform/Windows.h"
#include "sandbox/HintTexts.h"
#include "sandbox/ObjWriter.h"
#include "sandbox/Session.h"
#include "sim/Host.h"
#include "web/ObjReader.h"
#include "web/Raster.h"
#include "web/Shapes.h"

namespace {

constexpr const char* kWorkFolder = "/work";
// Past this many points a pane is drawn thin (Rasterise), as a modeller's views thin out a dense mesh.
constexpr size_t kDotLimit = 40000;
// The sandbox pictures' colours.
constexpr uint32_t kBackground = web::Rgb(92, 92, 96);
constexpr uint32_t kEdge = web::Rgb(225, 225, 230);
constexpr uint32_t kVertex = web::Rgb(235, 235, 240);
constexpr uint32_t kSelection = web::Rgb(255, 150, 40);
constexpr uint32_t kAxes[3] = {web::Rgb(200, 80, 80), web::Rgb(80, 200, 80), web::Rgb(80, 80, 220)};

// What one pane shows, in pixels of the pane: filled by orv_frame, read by the page.
struct Frame {
  std::vector<float> points;   // x, y of every vertex of a visible object
  std::vector<uint8_t> flags;  // per point: 1 selected, 2 behind the camera
  std::vector<float> drawing;  // drawing objects: x0, y0, x1, y1, r, g, b per segment (r < 0: a point)
  std::vector<float> axes;     // x0, y0, x1, y1 of the x, y and z axes
};

// The document's lines and faces as point numbers of the frame: kept while the topology stays.
struct Topology {
  std::vector<uint32_t> lines;            // pairs, each edge once
  std::vector<uint8_t> lineFlags;         // 1 selected
  std::vector<uint32_t> lineOf;           // the line of each face's line k, in the order of the faces' walk
  std::vector<uint8_t> inLine;            // per point: 1 when a line ends at it
  std::vector<uint32_t> faces;            // triangles of the faces' fans
  std::vector<uint8_t> faceFlags;         // per triangle: 1 selected
  std::vector<int> firstPoint;            // per object slot: its first point number, -1 when hidden or empty
  std::vector<std::vector<int>> pointOf;  // per object slot: point number of each vertex, -1 when deleted
  std::string key;
};

struct Page {
  std::unique_ptr<sim::Host> own;
  std::unique_ptr<sandbox::SessionPlayer> lesson;
  sim::Host* host = nullptr;
  std::string ini;
  std::string shortcut;
  std::string message;
  std::string failure;  // what the last failed call could not do, until the page asks (orv_failure)
  std::string text;     // the last text answered
  Frame frame;
  Topology topology;
  int topologyEpoch = 0;
  std::vector<sim::Document> redo;
  web::Raster panes[4];
  sandbox::ScriptReading reading;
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

// The host's settings and shortcut files as the page set them; the tool reads them at each activation.
void WriteSettings(sim::Host& host) {
  WriteFile(host.settingsFile(), page.ini);
  WriteFile(host.shortcutFolder() + "/shortcut.dat", page.shortcut);
}

void Touch() {
  page.topologyEpoch += 1;
  page.redo.clear();
}

std::string TopologyKey(const sim::Document& doc) {
  std::string key = std::to_string(page.topologyEpoch);
  for (int i = 0; i < doc.objectCount(); ++i) {
    const sim::Object* object = doc.object(i);
    if (object == nullptr) continue;
    key += "/" + std::to_string(i) + ":" + std::to_string(object->vertices.size()) + ":" +
           std::to_string(object->faces.size()) + ":" + std::to_string(object->layout()) +
           (object->visible ? "v" : "h");
  }
  return key;
}

// The topology is built aside and becomes current (its key set) only once complete; while it is being
// built, the panes have none, so a failure leaves nothing half made to draw.
void BuildTopology(const sim::Document& doc) {
  std::string key = TopologyKey(doc);
  if (key == page.topology.key) return;
  page.topology = Topology();
  page.frame.points.clear();
  page.frame.flags.clear();
  Topology t;
  int next = 0;
  std::unordered_map<uint64_t, uint32_t> known;  // (lower, higher point) of every line made so far
  t.firstPoint.assign(static_cast<size_t>(doc.objectCount()), -1);
  t.pointOf.assign(static_cast<size_t>(doc.objectCount()), {});
  for (int i = 0; i < doc.objectCount(); ++i) {
    const sim::Object* object = doc.object(i);
    if (object == nullptr || !object->visible) continue;
    t.firstPoint[i] = next;
    std::vector<int>& pointOf = t.pointOf[i];
    pointOf.assign(object->vertices.size(), -1);
    for (size_t v = 0; v < object->vertices.size(); ++v) {
      if (!object->vertices[v].deleted) pointOf[v] = next++;
    }
    for (const sim::Face& face : object->faces) {
      if (face.deleted || face.points.size() < 2) continue;
      size_t n = face.points.size();
      size_t lines = n == 2 ? 1 : n;
      for (size_t k = 0; k < lines; ++k) {
        uint32_t a = static_cast<uint32_t>(pointOf[face.points[k]]);
        uint32_t b = static_cast<uint32_t>(pointOf[face.points[(k + 1) % n]]);
        uint64_t key = (static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
        auto [at, added] = known.emplace(key, static_cast<uint32_t>(t.lines.size() / 2));
        if (added) t.lines.insert(t.lines.end(), {a, b});
        t.lineOf.push_back(at->second);
      }
      for (size_t k = 2; k < n; ++k) {
        t.faces.push_back(static_cast<uint32_t>(pointOf[face.points[0]]));
        t.faces.push_back(static_cast<uint32_t>(pointOf[face.points[k - 1]]));
        t.faces.push_back(static_cast<uint32_t>(pointOf[face.points[k]]));
      }
    }
  }
  t.inLine.assign(static_cast<size_t>(next), 0);
  for (uint32_t point : t.lines) t.inLine[point] = 1;
  page.frame.points.assign(static_cast<size_t>(next) * 2, 0.0f);
  page.frame.flags.assign(static_cast<size_t>(next), 0);
  t.lineFlags.assign(t.lines.size() / 2, 0);
  t.faceFlags.assign(t.faces.size() / 3, 0);
  t.key = std::move(key);
  page.topology = std::move(t);
}

// The selection as flags of the points, lines and triangles.
void MarkSelection(const sim::Document& doc) {
  Topology& t = page.topology;
  std::fill(page.frame.flags.begin(), page.frame.flags.end(), 0);
  std::fill(t.lineFlags.begin(), t.lineFlags.end(), 0);
  std::fill(t.faceFlags.begin(), t.faceFlags.end(), 0);
  for (const auto& [slot, vertex] : doc.selectedVertices) {
    if (slot < 0 || slot >= static_cast<int>(t.pointOf.size())) continue;
    const std::vector<int>& pointOf = t.pointOf[slot];
    if (vertex >= 0 && vertex < static_cast<int>(pointOf.size()) && pointOf[vertex] >= 0) {
      page.frame.flags[pointOf[vertex]] = 1;
    }
  }
  if (doc.selectedLines.empty() && doc.selectedFaces.empty()) return;
  // Face lines and triangles are numbered in the order BuildTopology walks them; a face line is marked
  // through the distinct line it is (lineOf), as faces share their edges.
  size_t line = 0, triangle = 0;
  for (int i = 0; i < doc.objectCount(); ++i) {
    const sim::Object* object = doc.object(i);
    if (object == nullptr || !object->visible) continue;
    for (size_t f = 0; f < object->faces.size(); ++f) {
      const sim::Face& face = object->faces[f];
      if (face.deleted || face.points.size() < 2) continue;
      size_t n = face.points.size();
      size_t lines = n == 2 ? 1 : n;
      bool faceSelected = doc.selectedFaces.count({i, static_cast<int>(f)}) != 0;
      if (line + lines > t.lineOf.size() || triangle + (n - 2) > t.faceFlags.size()) return;
      for (size_t k = 0; k < lines; ++k, ++line) {
        if (doc.selectedLines.count({i, static_cast<int>(f), static_cast<int>(k)}) != 0)
          t.lineFlags[t.lineOf[line]] = 1;
      }
      for (size_t k = 2; k < n; ++k, ++triangle) t.faceFlags[triangle] = faceSelected ? 1 : 0;
    }
  }
}

// A view's projection for many points at once: the camera's distance and the screen offsets times the
// distance (perspective) or alone (orthographic) are linear in the point, so four projections by the host's
// own maths give their coefficients, and each point then costs a few multiplications.
class Projector {
 public:
  explicit Projector(const sim::Scene& scene)
      : orthographic_(scene.orthographic()),
        centreX_(scene.camera.width * 0.5),
        centreY_(scene.camera.height * 0.5),
        near_(scene.camera.nearPlane),
        base_(scene.camera.lookAt) {
    const double* at = Linear(scene.Project(base_));
    std::copy(at, at + 3, zero_);
    for (int axis = 0; axis < 3; ++axis) {
      Point3 moved = base_;
      (axis == 0 ? moved.x : axis == 1 ? moved.y : moved.z) += 1.0f;
      const double* q = Linear(scene.Project(moved));
      for (int k = 0; k < 3; ++k) slope_[k][axis] = q[k] - zero_[k];
    }
  }

  void operator()(Point3 p, float& x, float& y, bool& behind) const {
    double d[3] = {p.x - static_cast<double>(base_.x), p.y - static_cast<double>(base_.y),
                   p.z - static_cast<double>(base_.z)};
    double q[3];
    for (int k = 0; k < 3; ++k)
      q[k] = zero_[k] + slope_[k][0] * d[0] + slope_[k][1] * d[1] + slope_[k][2] * d[2];
    double scale = orthographic_ ? 1.0 : std::fabs(q[0]) > 1e-12 ? 1.0 / q[0] : 0.0;
    x = static_cast<float>(centreX_ + q[1] * scale);
    y = static_cast<float>(centreY_ + q[2] * scale);
    behind = !orthographic_ && !(q[0] > near_);
  }

 private:
  // Distance, and the offsets from the centre (times the distance in perspective).
  const double* Linear(const sim::Projection& p) {
    double factor = orthographic_ ? 1.0 : p.distance;
    linear_[0] = p.distance;
    linear_[1] = (p.x - centreX_) * factor;
    linear_[2] = (p.y - centreY_) * factor;
    return linear_;
  }

  bool orthographic_;
  double centreX_, centreY_, near_;
  Point3 base_;
  double linear_[3] = {};
  double zero_[3] = {};
  double slope_[3][3] = {};
};

void ProjectDrawings(sim::Host& host, int pane) {
  std::vector<float>& out = page.frame.drawing;
  out.clear();
  Projector project(host.scene(pane));
  for (const sim::DrawPass& pass : host.drawPasses) {
    if (pass.scene != pane) continue;
    for (const sim::DrawingObject& drawing : pass.objects) {
      if (drawing.visibility == 0) continue;
      float rgb[3] = {1.0f, 1.0f, 1.0f};
      if (drawing.colorOn != 0) std::copy(drawing.color, drawing.color + 3, rgb);
      auto segment = [&](Point3 a, Point3 b, bool point) {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool behindA = false, behindB = false;
        project(a, x0, y0, behindA);
        project(b, x1, y1, behindB);
        if (behindA || behindB) return;
        out.insert(out.end(), {x0, y0, x1, y1, point ? -1.0f - rgb[0] : rgb[0], rgb[1], rgb[2]});
      };
      for (const std::vector<int>& face : drawing.faces) {
        size_t n = face.size();
        bool valid = std::all_of(face.begin(), face.end(), [&](int v) {
          return v >= 0 && v < static_cast<int>(drawing.vertices.size());
        });
        if (!valid || n == 0) continue;
        if (n == 1) {
          segment(drawing.vertices[face[0]], drawing.vertices[face[0]], true);
          continue;
        }
        size_t lines = n == 2 ? 1 : n;
        for (size_t k = 0; k < lines; ++k) {
          segment(drawing.vertices[face[k]], drawing.vertices[face[(k + 1) % n]], false);
        }
      }
    }
  }
}

int Answer(const std::string& text) {
  return Guard(0, [&] {
    page.text = text;
    return static_cast<int>(page.text.size());
  });
}

// Turns a camera about its look-at point: yaw about world y, pitch about the camera's own side axis.
void Orbit(sim::Camera& camera, float yawDegrees, float pitchDegrees) {
  double yaw = yawDegrees * 3.14159265358979323846 / 180.0,
         pitch = pitchDegrees * 3.14159265358979323846 / 180.0;
  double dx = camera.position.x - camera.lookAt.x, dy = camera.position.y - camera.lookAt.y,
         dz = camera.position.z - camera.lookAt.z;
  double radius = std::sqrt(dx * dx + dy * dy + dz * dz);
  double heading = std::atan2(dx, dz) + yaw;
  double elevation = std::asin(std::clamp(dy / radius, -1.0, 1.0)) + pitch;
  elevation = std::clamp(elevation, -1.55, 1.55);
  camera.position.x = static_cast<float>(camera.lookAt.x + radius * std::cos(elevation) * std::sin(heading));
  camera.position.y = static_cast<float>(camera.lookAt.y + radius * std::sin(elevation));
  camera.position.z = static_cast<float>(camera.lookAt.z + radius * std::cos(elevation) * std::cos(heading));
  camera.up = {0.0f, 1.0f, 0.0f};
}

HWND PaletteControl(int id) {
  HWND palette = FindWindowA(nullptr, "Orvinel");
  return palette != nullptr ? GetDlgItem(palette, id) : nullptr;
}

// The document's part of a pane as pixels: the axes, the lines, the vertices, the selection above. A dense
// mesh (more than kDotLimit points) is drawn thin: its lines one pixel wide, dots only for selected points
// that no line shows.
void Rasterise(const sim::Scene& scene, web::Raster& raster) {
  const Frame& f = page.frame;
  const Topology& t = page.topology;
  const bool dense = f.flags.size() > kDotLimit;
  raster.Clear(scene.camera.width, scene.camera.height, kBackground);
  for (int a = 0; a < 3; ++a) {
    const float* axis = &f.axes[static_cast<size_t>(a) * 5];
    if (axis[4] == 0.0f) raster.Line(axis[0], axis[1], axis[2], axis[3], kAxes[a], false);
  }
  for (uint8_t selected = 0; selected <= 1; ++selected) {
    for (size_t s = 0; s < t.lineFlags.size(); ++s) {
      uint32_t a = t.lines[2 * s], b = t.lines[2 * s + 1];
      uint8_t on = t.lineFlags[s] == 1 || (f.flags[a] & f.flags[b] & 1) == 1 ? 1 : 0;
      if (on != selected || ((f.flags[a] | f.flags[b]) & 2) != 0) continue;
      raster.Line(f.points[2 * a], f.points[2 * a + 1], f.points[2 * b], f.points[2 * b + 1],
                  selected ? kSelection : kEdge, selected == 1 && !dense);
    }
  }
  for (uint8_t selected = dense ? 1 : 0; selected <= 1; ++selected) {
    for (size_t p = 0; p < f.flags.size(); ++p) {
      if ((f.flags[p] & 1) != selected || (f.flags[p] & 2) != 0 || (dense && t.inLine[p] != 0)) continue;
      raster.Dot(f.points[2 * p], f.points[2 * p + 1], dense ? 1 : 2, selected ? kSelection : kVertex);
    }
  }
}

// The arrays of the last frame by number (see orv_array): their first element and element count.
template <typename T>
std::pair<const void*, int> View(const std::vector<T>& array) {
  return {array.data(), static_cast<int>(array.size())};
}
std::pair<const void*, int> FrameArray(int which) {
  switch (which) {
    case 0:
      return View(page.frame.points);
    case 1:
      return View(page.frame.flags);
    case 2:
      return View(page.topology.faces);
    case 3:
      return View(page.topology.faceFlags);
    case 4:
      return View(page.frame.drawing);
  }
  return {nullptr, 0};
}

}  // namespace

extern "C" {

// Makes the page's host with an empty object and starts the tool; 0 when the tool cannot be loaded.
EMSCRIPTEN_KEEPALIVE int orv_open() {
  return Guard(0, [] {
    // No host until the new one is made: a failure leaves none rather than one that has gone.
    page.host = nullptr;
    page.lesson.reset();
    mkdir(kWorkFolder, 0777);
    page.own = std::make_unique<sim::Host>(kWorkFolder);
    page.host = page.own.get();
    // The benchmarks' lean host: no call log (a page runs for hours) and the plug-in's own handles trusted.
    page.host->lean = true;
    page.host->doc().AddObject("obj1");
    WriteSettings(*page.host);
    Touch();
    if (!page.host->Load("Orvinel")) {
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

// ---- events: each answers what the tool answered (non-zero: it took the event) ----

EMSCRIPTEN_KEEPALIVE int orv_mouse(int code, int pane, int x, int y, int buttons, int wheel) {
  return Guard(0, [&] {
    if (page.host == nullptr || pane < 0 || pane >= page.host->sceneCount()) return 0;
    int undoBefore = page.host->undoCount;
    int answer = page.host->Mouse(code, pane, x, y, buttons, wheel);
    if (page.host->undoCount != undoBefore) page.redo.clear();
    return answer;
  });
}

EMSCRIPTEN_KEEPALIVE int orv_key(int code, int pane, int key, int buttons) {
  return Guard(0, [&] {
    if (page.host == nullptr || pane < 0 || pane >= page.host->sceneCount()) return 0;
    int undoBefore = page.host->undoCount;
    int answer = page.host->Key(code, pane, key, buttons);
    if (page.host->undoCount != undoBefore) page.redo.clear();
    return answer;
  });
}

// What the host does with what the tool left: 0 turn (a, b degrees), 1 pan (a, b pixels), 2 zoom (factor
// a), 3 the pane's size (a x b pixels). The tool is told that the view changed.
EMSCRIPTEN_KEEPALIVE void orv_view(int pane, int op, float a, float b) {
  Guard(0, [&] {
    if (page.host == nullptr || pane < 0 || pane >= page.host->sceneCount()) return 0;
    sim::Scene& scene = page.host->scene(pane);
    sim::Camera& camera = scene.camera;
    if (op == 0) {
      Orbit(camera, a, b);
    } else if (op == 1) {
      Point3 origin = scene.ScreenToWorld(camera.width / 2.0f, camera.height / 2.0f, 0.5f);
      Point3 moved = scene.ScreenToWorld(camera.width / 2.0f - a, camera.height / 2.0f - b, 0.5f);
      Point3 shift{moved.x - origin.x, moved.y - origin.y, moved.z - origin.z};
      camera.position = {camera.position.x + shift.x, camera.position.y + shift.y,
                         camera.position.z + shift.z};
      camera.lookAt = {camera.lookAt.x + shift.x, camera.lookAt.y + shift.y, camera.lookAt.z + shift.z};
    } else if (op == 2 && a > 0.0f && std::isfinite(a)) {
      if (scene.orthographic()) {
        camera.orthoScale = std::clamp(camera.orthoScale * a, 1e-5f, 10.0f);
      } else {
        Point3 d{camera.position.x - camera.lookAt.x, camera.position.y - camera.lookAt.y,
                 camera.position.z - camera.lookAt.z};
        float scale = std::clamp(a, 0.2f, 5.0f);
        camera.position = {camera.lookAt.x + d.x * scale, camera.lookAt.y + d.y * scale,
                           camera.lookAt.z + d.z * scale};
      }
    } else if (op == 3 && a >= 16 && b >= 16 && a <= 4096 && b <= 4096) {
      camera.width = static_cast<int>(a);
      camera.height = static_cast<int>(b);
    } else {
      return 0;
    }
    page.host->SceneUpdated(pane);
    return 0;
  });
}

// ---- the palette, through the window table as a user's clicks ----

// -1 when there is no palette; else bit 0: MOVE checked, bit 1: DRAW checked, bit 2: Face checked.
EMSCRIPTEN_KEEPALIVE int orv_palette(int clickId) {
  return Guard(-1, [&] {
    if (clickId != 0) {
      HWND button = PaletteControl(clickId);
      if (button != nullptr) SendMessageA(button, BM_CLICK, 0, 0);
    }
    if (PaletteControl(IDC_MOVE) == nullptr) return -1;
    auto checked = [](int id) { return SendMessageA(PaletteControl(id), BM_GETCHECK, 0, 0) == BST_CHECKED; };
    return (checked(IDC_MOVE) ? 1 : 0) | (checked(IDC_DRAW) ? 2 : 0) | (checked(IDC_FACE) ? 4 : 0);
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

// ---- undo and redo ----

// The host takes back the tool's last step; the state it left is kept for a redo.
EMSCRIPTEN_KEEPALIVE int orv_undo() {
  return Guard(0, [] {
    if (page.host == nullptr) return 0;
    sim::Document before = page.host->doc();
    if (!page.host->Undo()) return 0;
    page.redo.push_back(std::move(before));
    page.topologyEpoch += 1;
    page.host->Event(kEventUndo, nullptr);
    return 1;
  });
}

// Puts back what the last undo took, as an edit of its own that the host can take back again.
EMSCRIPTEN_KEEPALIVE int orv_redo() {
  return Guard(0, [] {
    if (page.host == nullptr || page.redo.empty()) return 0;
    std::vector<sim::Document> redo = std::move(page.redo);
    sim::Document again = std::move(redo.back());
    redo.pop_back();
    web::JournalDifference(page.host->doc(), again, page.host->undoJournal());
    page.host->doc() = std::move(again);
    page.host->undoJournal().Mark(page.host->undoLimit);
    page.redo = std::move(redo);
    page.topologyEpoch += 1;
    page.host->Event(kEventRedo, nullptr);
    return 1;
  });
}

EMSCRIPTEN_KEEPALIVE int orv_redo_count() { return static_cast<int>(page.redo.size()); }

// ---- documents ----

// Replaces the current object's content: 0 empty, 1 a cube, 2 a sphere of about size vertices, 3 a grid of
// about size vertices. Answers the vertex count, or -1 (nothing changed) for a size out of range.
EMSCRIPTEN_KEEPALIVE int orv_scene(int kind, int size) {
  return Guard(-1, [&] {
    if (page.host == nullptr) return -1;
    sim::Object shape;
    if (!web::MakeShape(kind, size, shape, page.message)) return -1;
    sim::Document& doc = page.host->doc();
    sim::Object* object = doc.object(doc.currentObject);
    if (object == nullptr) return -1;
    page.host->Activate(false);
    doc.ClearSelection();
    object->vertices.clear();
    object->faces.clear();
    object->Compact();
    for (const sim::Vertex& v : shape.vertices) object->AddVertex(v.position);
    for (const sim::Face& f : shape.faces) object->AddFace(f.points);
    page.host->ForgetUndo();
    Touch();
    page.host->Activate(true);
    return object->LiveVertexCount();
  });
}

// Writes the document as OBJ to path (in the module's file system); 0 with orv_message saying why when it
// cannot. What the page saves it can open: a document beyond the reader's caps is refused, not written.
EMSCRIPTEN_KEEPALIVE int orv_save_obj(const char* path) {
  return Guard(0, [&] {
    if (page.host == nullptr) return 0;
    const sim::Document& doc = page.host->doc();
    // As floats: the float nearest the cap is written as the cap's own text, which the reader takes.
    constexpr float kFar = static_cast<float>(web::kMaxObjCoordinate);
    long vertices = 0;
    bool far = false;
    for (int i = 0; i < doc.objectCount(); ++i) {
      const sim::Object* object = doc.object(i);
      if (object == nullptr) continue;
      for (size_t v = 0; v < object->vertices.size(); ++v) {
        if (!object->IsLiveVertex(static_cast<int>(v))) continue;
        const Point3& p = object->vertices[v].position;
        vertices += 1;
        far = far || !(std::fabs(p.x) <= kFar && std::fabs(p.y) <= kFar && std::fabs(p.z) <= kFar);
      }
    }
    if (far) {
      page.message = "a vertex lies beyond the coordinates the page opens";
      return 0;
    }
    if (vertices == 0) {
      page.message = "the document has no vertices: an OBJ file of it would not open";
      return 0;
    }
    if (vertices > web::kMaxObjVertices) {
      page.message = "the document has " + std::to_string(vertices) + " vertices; the page saves up to " +
                     std::to_string(web::kMaxObjVertices) + ", as many as it opens";
      return 0;
    }
    if (!sandbox::WriteObj(doc, path)) {
      page.message = "the document could not be written";
      return 0;
    }
    struct stat written {};
    if (stat(path, &written) != 0) {
      page.message = "the document could not be written";
      return 0;
    }
    if (static_cast<uintmax_t>(written.st_size) > web::kMaxObjBytes) {
      std::remove(path);
      page.message = "the document's OBJ file would be " + std::to_string(written.st_size >> 20) +
                     " MB; the page saves up to " + std::to_string(web::kMaxObjBytes >> 20) +
                     " MB, as much as it opens";
      return 0;
    }
    return 1;
  });
}

// Opens an OBJ text as a new document, as the modeller opens a file: the old document ends, a new one
// with new views (of the panes' sizes) begins. On an error the document stays and orv_message says what
// was wrong.
EMSCRIPTEN_KEEPALIVE int orv_open_obj(const char* text, int size) {
  return Guard(0, [&] {
    if (page.host == nullptr || size < 0) return 0;
    sim::Document doc;
    if (!web::ReadObj(std::string(text, static_cast<size_t>(size)), doc, page.message)) return 0;
    sim::Host& host = *page.host;
    std::vector<std::pair<int, int>> sizes;
    for (int i = 0; i < host.sceneCount(); ++i)
      sizes.emplace_back(host.scene(i).camera.width, host.scene(i).camera.height);
    host.Activate(false);
    host.SwitchDocument();
    host.doc() = std::move(doc);
    host.doc().currentObject = 0;
    for (int i = 0; i < host.sceneCount() && i < static_cast<int>(sizes.size()); ++i) {
      host.scene(i).camera.width = sizes[i].first;
      host.scene(i).camera.height = sizes[i].second;
    }
    Touch();
    host.Activate(true);
    return 1;
  });
}

// The host's "select all": every live vertex of every visible object.
EMSCRIPTEN_KEEPALIVE int orv_select_all() {
  return Guard(0, [] {
    if (page.host == nullptr) return 0;
    sim::Document& doc = page.host->doc();
    for (int i = 0; i < doc.objectCount(); ++i) {
      const sim::Object* object = doc.object(i);
      if (object == nullptr || !object->visible) continue;
      for (size_t v = 0; v < object->vertices.size(); ++v) {
        if (!object->vertices[v].deleted) doc.SelectVertex(i, static_cast<int>(v));
      }
    }
    page.redo.clear();
    page.host->Event(kEventObjectSelected, nullptr);
    return static_cast<int>(doc.selectedVertices.size());
  });
}

// ---- lessons: a session script played one line at a time in a fresh host ----

// Reads a script; 0 when it has errors (orv_message: one "FILE:LINE: ..." a line) and nothing changes.
EMSCRIPTEN_KEEPALIVE int orv_lesson(const char* name, const char* text) {
  return Guard(0, [&] {
    sandbox::ScriptReading reading = sandbox::ReadScript(name, text);
    if (!reading.errors.empty()) {
      page.message.clear();
      for (const std::string& error : reading.errors) page.message += error + "\n";
      return 0;
    }
    std::string folder = std::string(kWorkFolder) + "/lesson";
    mkdir(kWorkFolder, 0777);
    mkdir(folder.c_str(), 0777);
    std::string stem = name;
    stem = stem.substr(stem.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find('.'));
    page.host = nullptr;
    page.own.reset();
    page.lesson.reset();
    page.reading = std::move(reading);
    page.lesson = std::make_unique<sandbox::SessionPlayer>(
        page.reading.script, sandbox::SessionOptions{"Orvinel", folder, stem, false});
    page.host = &page.lesson->host();
    Touch();
    return 1;
  });
}

EMSCRIPTEN_KEEPALIVE int orv_lesson_count() { return static_cast<int>(page.reading.script.commands.size()); }
EMSCRIPTEN_KEEPALIVE int orv_lesson_line(int index) {
  return index >= 0 && index < orv_lesson_count() ? page.reading.script.commands[index].line : 0;
}
EMSCRIPTEN_KEEPALIVE int orv_lesson_text(int index) {
  return Answer(index >= 0 && index < orv_lesson_count() ? page.reading.script.commands[index].text : "");
}
EMSCRIPTEN_KEEPALIVE int orv_lesson_comment() {
  std::string comment;
  for (const std::string& line : page.reading.script.comment) comment += line + "\n";
  return Answer(comment);
}
// Runs command index; 0 when the lesson cannot go on. orv_message: the failures so far.
EMSCRIPTEN_KEEPALIVE int orv_lesson_step(int index) {
  return Guard(0, [&] {
    if (!page.lesson || index < 0 || index >= orv_lesson_count()) return 0;
    int undoBefore = page.host->undoCount;
    bool ok = page.lesson->Run(page.reading.script.commands[index]);
    if (page.host->undoCount != undoBefore) page.redo.clear();
    page.message.clear();
    for (const std::string& failure : page.lesson->failures()) page.message += failure + "\n";
    return ok ? 1 : 0;
  });
}
EMSCRIPTEN_KEEPALIVE int orv_cursor(int which) {
  if (!page.lesson) return -1;
  return which == 0   ? page.lesson->cursorPane()
         : which == 1 ? page.lesson->cursorX()
                      : page.lesson->cursorY();
}

// ---- what the panes show ----

// Draws every pane once more (the tool's drawing objects are made in its draw events) and brings the
// topology and the selection up to date. Answers the number of points.
EMSCRIPTEN_KEEPALIVE int orv_frame_begin() {
  return Guard(0, [] {
    if (page.host == nullptr) return 0;
    BuildTopology(page.host->doc());
    MarkSelection(page.host->doc());
    return static_cast<int>(page.frame.flags.size());
  });
}

// One pane: draws it (the tool's draw event), then projects the points, axes and drawing objects.
EMSCRIPTEN_KEEPALIVE void orv_frame_pane(int pane) {
  Guard(0, [&] {
    if (page.host == nullptr || pane < 0 || pane >= page.host->sceneCount()) return 0;
    sim::Host& host = *page.host;
    host.Draw(pane);
    const sim::Scene& scene = host.scene(pane);
    const sim::Document& doc = host.doc();
    const Topology& t = page.topology;
    Frame& f = page.frame;
    Projector project(scene);
    for (int i = 0; i < doc.objectCount() && i < static_cast<int>(t.pointOf.size()); ++i) {
      const sim::Object* object = doc.object(i);
      if (object == nullptr || t.firstPoint[i] < 0) continue;
      const std::vector<int>& pointOf = t.pointOf[i];
      for (size_t v = 0; v < pointOf.size() && v < object->vertices.size(); ++v) {
        int p = pointOf[v];
        if (p < 0) continue;
        bool behind = false;
        project(object->vertices[v].position, f.points[2 * p], f.points[2 * p + 1], behind);
        f.flags[p] = static_cast<uint8_t>((f.flags[p] & 1) | (behind ? 2 : 0));
      }
    }
    f.axes.clear();
    const float kAxis = 10.0f;
    const Point3 ends[3][2] = {
        {{-kAxis, 0, 0}, {kAxis, 0, 0}}, {{0, -kAxis, 0}, {0, kAxis, 0}}, {{0, 0, -kAxis}, {0, 0, kAxis}}};
    for (const auto& end : ends) {
      float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      bool b0 = false, b1 = false;
      project(end[0], x0, y0, b0);
      project(end[1], x1, y1, b1);
      f.axes.insert(f.axes.end(), {x0, y0, x1, y1, b0 || b1 ? 1.0f : 0.0f});
    }
    ProjectDrawings(host, pane);
    Rasterise(scene, page.panes[pane]);
    return 0;
  });
}

// The pixels of a pane's last frame (RGBA, row by row, the pane's width x height).
EMSCRIPTEN_KEEPALIVE const uint32_t* orv_pixels(int pane) {
  return pane >= 0 && pane < 4 ? page.panes[pane].pixels() : nullptr;
}

// The arrays of the last frame, for typed-array views: which 0 points, 1 point flags, 2 triangles,
// 3 triangle flags, 4 drawing segments. orv_array_size: their element counts.
EMSCRIPTEN_KEEPALIVE const void* orv_array(int which) { return FrameArray(which).first; }
EMSCRIPTEN_KEEPALIVE int orv_array_size(int which) { return FrameArray(which).second; }

// The document's counts: which 0 vertices, 1 faces (two points: edges, counted apart), 2 edges, 3 selected.
EMSCRIPTEN_KEEPALIVE int orv_count(int which) {
  if (page.host == nullptr) return 0;
  const sim::Document& doc = page.host->doc();
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < doc.objectCount(); ++i) {
    const sim::Object* object = doc.object(i);
    if (object == nullptr) continue;
    counts[0] += object->LiveVertexCount();
    for (const sim::Face& face : object->faces) {
      if (!face.deleted) counts[face.points.size() == 2 ? 2 : 1] += 1;
    }
  }
  if (which == 3) {
    return static_cast<int>(doc.selectedVertices.size() + doc.selectedLines.size() +
                            doc.selectedFaces.size());
  }
  return which >= 0 && which < 3 ? counts[which] : 0;
}

}  // extern "C"
