#include "sandbox/Session.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "host/EventCodes.h"
#include "palette/Resource.h"
#include "platform/Windows.h"
#include "sandbox/ObjWriter.h"
#include "sandbox/SvgPicture.h"
#include "sandbox/TextCodec.h"
#include "sim/Host.h"

namespace sandbox {
namespace {

const char* const kPaneNames[] = {"top", "front", "side", "persp"};
constexpr int kDragSteps = 8;

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> words;
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

std::string BaseName(const std::string& path) {
  std::string name = path.substr(path.find_last_of("/\\") + 1);
  return name.substr(0, name.rfind('.'));
}

class Runner {
 public:
  Runner(std::string pluginPath, std::string outFolder, std::string name)
      : pluginPath_(std::move(pluginPath)), outFolder_(std::move(outFolder)), name_(std::move(name)) {
    host_ = std::make_unique<sim::Host>(outFolder_);
    object_ = &host_->doc().AddObject("obj1");
  }

  // Runs one line; false with error set when it cannot be run (which stops the session).
  bool Run(const std::vector<std::string>& w) {
    const std::string& verb = w[0];
    if (verb == "setting" && w.size() == 4) {
      settings_[w[1]] += w[2] + "=" + w[3] + "\n";
    } else if (verb == "shortcut" && (w.size() == 2 || w.size() == 3)) {
      shortcut_ = w[1] + " " + (w.size() == 3 ? w[2] + " " : "") + "p 5c07b3e4 2e9a4f71\n";
    } else if (verb == "object" && w.size() == 2) {
      object_ = &host_->doc().AddObject(w[1]);
      host_->doc().currentObject = host_->doc().objectCount() - 1;
    } else if (verb == "cube" && w.size() == 5) {
      AddCube(Number(w[1]), Point3{Number(w[2]), Number(w[3]), Number(w[4])});
    } else if (verb == "symmetry" && w.size() == 2) {
      host_->editOptions.symmetry = w[1] == "on" ? 1 : 0;
    } else if (verb == "start" && w.size() == 1) {
      return Start();
    } else if (verb == "stop" && w.size() == 1) {
      host_->Activate(false);
      host_->Exit();
    } else if (verb == "key" && w.size() >= 2) {
      int key = w[1].size() == 1 && std::isalpha(static_cast<unsigned char>(w[1][0]))
                    ? std::toupper(static_cast<unsigned char>(w[1][0]))
                    : std::atoi(w[1].c_str());
      int mods = Modifiers(w, 2);
      host_->Key(kEventKeyDown, 0, key, mods);
      host_->Key(kEventKeyUp, 0, key, mods);
    } else if ((verb == "click" || verb == "rclick" || verb == "hover") && w.size() >= 3) {
      return Click(w);
    } else if (verb == "drag" && w.size() >= 4) {
      return Drag(w);
    } else if (verb == "orbit" && w.size() == 3) {
      int pane = Pane(w[1]);
      if (pane < 0) return false;
      Orbit(pane, Number(w[2]));
    } else if (verb == "palette" && w.size() == 2) {
      return ClickPalette(w[1]);
    } else if (verb == "snapshot" && w.size() == 2) {
      Snapshot(w[1]);
    } else if (verb == "expect" && w.size() >= 2) {
      Expect(w);
    } else {
      error = "cannot read this line";
      return false;
    }
    return true;
  }

  void Finish() {
    if (!WriteObj(host_->doc(), outFolder_ + "/" + name_ + ".obj")) {
      Fail("cannot write " + name_ + ".obj");
    }
    for (const std::string& misuse : host_->misuseLog) {
      Fail("host misuse: " + misuse);
    }
  }

  std::string error;
  SessionResult result;

 private:
  static float Number(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

  static int Modifiers(const std::vector<std::string>& w, size_t from) {
    int bits = 0;
    for (size_t i = from; i < w.size(); ++i) {
      bits |= w[i] == "shift" ? kButtonShift : w[i] == "ctrl" ? kButtonCtrl : w[i] == "alt" ? kButtonAlt : 0;
    }
    return bits;
  }

  int Pane(const std::string& name) {
    for (int i = 0; i < 4; ++i) {
      if (name == kPaneNames[i]) return i;
    }
    error = "unknown pane " + name;
    return -1;
  }

  // Reads a position at w[i] ("X Y" in pixels, or "@X,Y,Z" in world units); advances i past it.
  bool Position(const std::vector<std::string>& w, size_t& i, int pane, int& x, int& y) {
    if (i < w.size() && w[i][0] == '@') {
      Point3 p;
      if (std::sscanf(w[i].c_str() + 1, "%f,%f,%f", &p.x, &p.y, &p.z) != 3) {
        error = "bad world point " + w[i];
        return false;
      }
      ScreenPoint s = host_->scene(pane).WorldToScreen(p);
      x = static_cast<int>(std::lround(s.x));
      y = static_cast<int>(std::lround(s.y));
      i += 1;
      return true;
    }
    if (i + 1 >= w.size()) {
      error = "a position needs X and Y";
      return false;
    }
    x = std::atoi(w[i].c_str());
    y = std::atoi(w[i + 1].c_str());
    i += 2;
    return true;
  }

  bool Start() {
    for (const auto& [section, lines] : settings_) {
      ini_ += "[" + section + "]\n" + lines;
    }
    std::ofstream(host_->settingsFile()) << ini_;
    std::ofstream(host_->shortcutFolder() + "/shortcut.dat") << shortcut_;
    if (!host_->Load(pluginPath_)) {
      error = "cannot load the plug-in " + pluginPath_;
      return false;
    }
    host_->editOptions.editVertex = host_->editOptions.editLine = host_->editOptions.editFace = 1;
    host_->Initialise();
    host_->Activate(true);
    return true;
  }

  bool Click(const std::vector<std::string>& w) {
    int pane = Pane(w[1]);
    size_t i = 2;
    int x = 0, y = 0;
    if (pane < 0 || !Position(w, i, pane, x, y)) return false;
    int mods = Modifiers(w, i);
    if (w[0] == "hover") {
      host_->Mouse(kEventMouseMove, pane, x, y, mods);
    } else if (w[0] == "click") {
      host_->Mouse(kEventLeftButtonDown, pane, x, y, mods | kButtonLeft);
      host_->Mouse(kEventLeftButtonUp, pane, x, y, mods);
    } else {
      host_->Mouse(kEventRightButtonDown, pane, x, y, mods | kButtonRight);
      host_->Mouse(kEventRightButtonUp, pane, x, y, mods);
    }
    return true;
  }

  bool Drag(const std::vector<std::string>& w) {
    int pane = Pane(w[1]);
    size_t i = 2;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (pane < 0 || !Position(w, i, pane, x0, y0) || !Position(w, i, pane, x1, y1)) return false;
    int mods = Modifiers(w, i);
    host_->Mouse(kEventLeftButtonDown, pane, x0, y0, mods | kButtonLeft);
    for (int step = 1; step <= kDragSteps; ++step) {
      int x = x0 + (x1 - x0) * step / kDragSteps;
      int y = y0 + (y1 - y0) * step / kDragSteps;
      host_->Mouse(kEventLeftButtonMove, pane, x, y, mods | kButtonLeft);
    }
    host_->Mouse(kEventLeftButtonUp, pane, x1, y1, mods);
    return true;
  }

  // Turns the camera about its look-at point around world y and tells the plug-in, as the host does.
  void Orbit(int pane, float degrees) {
    sim::Camera camera = host_->scene(pane).camera;
    double a = degrees * 3.14159265358979323846 / 180.0;
    double dx = camera.position.x - camera.lookAt.x, dz = camera.position.z - camera.lookAt.z;
    camera.position.x = static_cast<float>(camera.lookAt.x + dx * std::cos(a) + dz * std::sin(a));
    camera.position.z = static_cast<float>(camera.lookAt.z - dx * std::sin(a) + dz * std::cos(a));
    host_->TurnCamera(pane, camera);
    host_->SceneUpdated(pane);
  }

  // The palette's buttons, clicked as the user clicks them (the window is found by its caption).
  static HWND PaletteButton(int id) {
    HWND palette = FindWindowA(nullptr, "Orvinel");
    return palette != nullptr ? GetDlgItem(palette, id) : nullptr;
  }

  bool ClickPalette(const std::string& name) {
    int id = name == "move" ? IDC_MOVE : name == "draw" ? IDC_DRAW : name == "face" ? IDC_FACE : 0;
    HWND button = id != 0 ? PaletteButton(id) : nullptr;
    if (button == nullptr) {
      error = "no palette button " + name;
      return false;
    }
    SendMessageA(button, BM_CLICK, 0, 0);
    return true;
  }

  // "[MOVE] DRAW [x] Face": the palette's check marks as the user sees them.
  static std::string PaletteState() {
    auto checked = [](int id) {
      HWND button = PaletteButton(id);
      return button != nullptr && SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
    if (PaletteButton(IDC_MOVE) == nullptr) return "no palette";
    return std::string(checked(IDC_MOVE) ? "[MOVE] DRAW" : "MOVE [DRAW]") +
           (checked(IDC_FACE) ? "  [x] Face" : "  [ ] Face");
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

  void Snapshot(const std::string& name) {
    std::string status = DecodeCp932(host_->statusBytes);
    for (int pane = 0; pane < 4; ++pane) {
      host_->Draw(pane);
      std::vector<sim::DrawingObject> drawings;
      for (const sim::DrawPass& pass : host_->drawPasses) {
        if (pass.scene == pane) drawings.insert(drawings.end(), pass.objects.begin(), pass.objects.end());
      }
      std::string path = outFolder_ + "/" + name + "-" + kPaneNames[pane] + ".svg";
      if (!WriteSvg(path, *host_, pane, kPaneNames[pane], drawings, status, PaletteState())) {
        Fail("cannot write " + path);
      }
    }
  }

  void Expect(const std::vector<std::string>& w) {
    if (w[1] == "status") {
      std::string wanted;
      for (size_t i = 2; i < w.size(); ++i) wanted += (i > 2 ? " " : "") + w[i];
      std::string got = DecodeCp932(host_->statusBytes);
      if (got != wanted) Fail("status is \"" + got + "\", expected \"" + wanted + "\"");
      return;
    }
    if (w.size() != 3) {
      Fail("expect needs a count");
      return;
    }
    int wanted = std::atoi(w[2].c_str());
    int got = Count(w[1]);
    if (got != wanted) Fail(w[1] + " is " + std::to_string(got) + ", expected " + w[2]);
  }

  int Count(const std::string& what) {
    sim::Document& doc = host_->doc();
    int count = 0;
    for (int i = 0; i < doc.objectCount(); ++i) {
      const sim::Object* object = doc.object(i);
      if (object == nullptr) continue;
      if (what == "vertices") count += object->LiveVertexCount();
      for (int f = 0; f < static_cast<int>(object->faces.size()); ++f) {
        if (!object->IsLiveFace(f)) continue;
        bool edge = object->faces[f].points.size() == 2;
        count += (what == "edges" && edge) || (what == "faces" && !edge) ? 1 : 0;
      }
    }
    if (what == "selected") {
      count =
          static_cast<int>(doc.selectedVertices.size() + doc.selectedLines.size() + doc.selectedFaces.size());
    }
    return count;
  }

  void Fail(const std::string& message) {
    result.failedExpectations += 1;
    result.messages.push_back(message);
  }

  std::string pluginPath_;
  std::string outFolder_;
  std::string name_;
  std::unique_ptr<sim::Host> host_;
  sim::Object* object_ = nullptr;
  std::map<std::string, std::string> settings_;
  std::string ini_;
  std::string shortcut_;
};

}  // namespace

SessionResult RunSession(const std::string& scriptPath, const std::string& pluginPath,
                         const std::string& outFolder) {
  std::ifstream script(scriptPath);
  if (!script) {
    return SessionResult{1, {"cannot read " + scriptPath}};
  }
  Runner runner(pluginPath, outFolder, BaseName(scriptPath));
  int lineNumber = 0;
  for (std::string line; std::getline(script, line);) {
    lineNumber += 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    size_t failedBefore = runner.result.messages.size();
    if (!runner.Run(words)) {
      runner.result.failedExpectations += 1;
      runner.result.messages.push_back("line " + std::to_string(lineNumber) + ": " + runner.error);
      return runner.result;
    }
    for (size_t i = failedBefore; i < runner.result.messages.size(); ++i) {
      runner.result.messages[i] = "line " + std::to_string(lineNumber) + ": " + runner.result.messages[i];
    }
  }
  runner.Finish();
  return runner.result;
}

}  // namespace sandbox
