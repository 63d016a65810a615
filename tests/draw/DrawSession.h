#pragma once

// A simulated host with the real plug-in loaded, started, activated and switched to DRAW mode on its
// palette, and one empty current object; the user's gestures as host events. The host's settings give
// "ColorTemp" a colour of its own. Every test through it ends with an empty misuse log.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/EventCodes.h"
#include "palette/Resource.h"
#include "platform/Windows.h"
#include "settings/HostSettings.h"
#include "sim/Host.h"
#include "tests/plugin/ToolHost.h"

namespace drawtest {

// The four panes of a new host.
constexpr int kTop = 0;
constexpr int kFront = 1;
constexpr int kSide = 2;
constexpr int kPerspective = 3;

struct Pixel {
  int x = 0;
  int y = 0;
};

constexpr const char kDrawHintText[] = "Ｌ：仮の辺を作成　Ｒ：終端指定　Ctrl+Ｒ：グリッド面に作成して終了";
constexpr const char kPlacementHintText[] = "Ｌ：辺を作成　Ctrl＋Ｌ：旧視線スナップ";

// "ColorTemp" as the host's settings file gives it (0xBBGGRR), and the colour the tool should draw in.
constexpr unsigned kColorTempNumber = 0xC04020;
const Color kColorTemp = {static_cast<float>(0x20 / 255.0), static_cast<float>(0x40 / 255.0),
                          static_cast<float>(0xC0 / 255.0)};

class DrawSession : public ::testing::Test {
 public:
  void SetUp() override {
    WriteFile(host.settingsFile(), "[Screen]\r\nColorTemp=" + std::to_string(kColorTempNumber) + "\r\n");
    ASSERT_TRUE(host.Load());
    NewDocument();
    EnterDrawMode();
    host.ResetCounters();
  }

  void TearDown() override { EXPECT_TRUE(host.misuseLog.empty()) << host.misuseLog.front(); }

  // A document of one empty object, current, for each case of a table (the tool is idle between cases:
  // each case ends with a commit, or begins no stroke, or drops it).
  void NewDocument() {
    host.doc() = sim::Document();
    host.doc().AddObject("target");
  }

  // Drops the stroke as a mode switch does: "MOVE", then "DRAW" on the palette.
  void DropStroke() {
    Click(IDC_MOVE);
    Click(IDC_DRAW);
  }

  // As the user does it: the tool starts, is picked, and "DRAW" is clicked on its palette.
  void EnterDrawMode() {
    ASSERT_EQ(host.Initialise(), 1);
    ASSERT_EQ(host.Activate(true), 1);
    Click(IDC_DRAW);
  }

  HWND Palette() { return FindWindowA(nullptr, "Orvinel"); }
  void Click(int control) { SendMessageA(GetDlgItem(Palette(), control), BM_CLICK, 0, 0); }
  // Ticks or clears "Face" on the palette.
  void SetFace(bool on) {
    const bool ticked = SendMessageA(GetDlgItem(Palette(), IDC_FACE), BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (ticked != on) {
      Click(IDC_FACE);
    }
  }

  std::string Status() { return Cp932ToUtf8(host.statusBytes); }

  void SetSymmetry(bool on) { host.editOptions.symmetry = on ? 1 : 0; }

  // Where world point shows in the pane, to the nearest pixel.
  Pixel PixelOf(int scene, Point3 point) {
    const ScreenPoint s = host.scene(scene).WorldToScreen(point);
    return {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))};
  }

  // The world point the host gives for a pixel at the depth the tool picks at.
  Point3 PickOf(int scene, Pixel p) {
    return host.scene(scene).ScreenToWorld(static_cast<float>(p.x), static_cast<float>(p.y), 0.001f);
  }

  int LeftDown(int scene, Pixel p, int modifiers = 0) {
    return host.Mouse(kEventLeftButtonDown, scene, p.x, p.y, kButtonLeft | modifiers);
  }
  int LeftMove(int scene, Pixel p, int modifiers = 0) {
    return host.Mouse(kEventLeftButtonMove, scene, p.x, p.y, kButtonLeft | modifiers);
  }
  int LeftUp(int scene, Pixel p, int modifiers = 0) {
    return host.Mouse(kEventLeftButtonUp, scene, p.x, p.y, modifiers);
  }
  int MouseMove(int scene, Pixel p, int modifiers = 0) {
    return host.Mouse(kEventMouseMove, scene, p.x, p.y, modifiers);
  }
  int RightDown(int scene, int modifiers = 0) {
    return host.Mouse(kEventRightButtonDown, scene, 10, 10, kButtonRight | modifiers);
  }
  int RightMove(int scene) { return host.Mouse(kEventRightButtonMove, scene, 20, 20, kButtonRight); }
  int RightUp(int scene, int modifiers = 0) {
    return host.Mouse(kEventRightButtonUp, scene, 10, 10, modifiers);
  }

  // A mouse event straight to the plug-in with the given document, and with a "scene" key only when scene
  // is not null.
  int RawMouse(MQDocument doc, MQScene scene, int code, Pixel p, int buttons) {
    int x = p.x;
    int y = p.y;
    std::vector<MQKeyValue> list = {{"button_state", &buttons}, {"mouse_pos_x", &x}, {"mouse_pos_y", &y}};
    if (scene != nullptr) {
      list.push_back({"scene", scene});
    }
    list.push_back({nullptr, nullptr});
    return host.plugin().MQOnEvent(doc, code, list.data());
  }
  // A mouse event of the open document that names no view.
  int WithoutScene(int code, Pixel p, int buttons) {
    return RawMouse(host.docHandle(), nullptr, code, p, buttons);
  }

  void LeftClick(int scene, Pixel p, int modifiers = 0) {
    LeftDown(scene, p, modifiers);
    LeftUp(scene, p, modifiers);
  }

  // Left clicks at the pixels of points in the pane.
  void LayStroke(int scene, const std::vector<Point3>& points) {
    for (Point3 point : points) {
      LeftClick(scene, PixelOf(scene, point));
    }
  }

  // A right click that ends the stroke (with Ctrl: creates it on the grid planes).
  void EndStroke(int scene, int modifiers = 0) {
    RightDown(scene, modifiers);
    RightUp(scene, modifiers);
  }

  // Points to the pixel, so that the redraw computes the preview for it, then presses and releases.
  void Place(int scene, Pixel p, int modifiers = 0) {
    MouseMove(scene, p, modifiers);
    LeftClick(scene, p, modifiers);
  }
  void PlaceAll(int scene, const std::vector<Point3>& points, int modifiers = 0) {
    for (Point3 point : points) {
      Place(scene, PixelOf(scene, point), modifiers);
    }
  }

  sim::Object& target() { return *host.doc().object(0); }

  // The live vertices' positions of the target object, in index order.
  std::vector<Point3> Vertices() {
    std::vector<Point3> positions;
    for (const sim::Vertex& v : target().vertices) {
      if (!v.deleted) {
        positions.push_back(v.position);
      }
    }
    return positions;
  }

  // The corners of each live face of the target object as positions.
  std::vector<std::vector<Point3>> FaceCorners() {
    std::vector<std::vector<Point3>> faces;
    for (const sim::Face& f : target().faces) {
      if (f.deleted) {
        continue;
      }
      std::vector<Point3> corners;
      for (int v : f.points) {
        corners.push_back(target().vertices[v].position);
      }
      faces.push_back(corners);
    }
    return faces;
  }

  // The drawing objects of the last pass of the scene among the last event's passes.
  std::vector<sim::DrawingObject> DrawnIn(int scene) {
    for (auto it = host.drawPasses.rbegin(); it != host.drawPasses.rend(); ++it) {
      if (it->scene == scene) {
        return it->objects;
      }
    }
    ADD_FAILURE() << "no draw pass of scene " << scene;
    return {};
  }

  sim::Host host{ScratchFolder()};
};

// EXPECT that two point lists agree point by point within tolerance.
inline void ExpectPointsNear(const std::vector<Point3>& actual, const std::vector<Point3>& expected,
                             float tolerance, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_LE(Distance(actual[i], expected[i]), tolerance)
        << what << " point " << i << ": (" << actual[i].x << ", " << actual[i].y << ", " << actual[i].z
        << ") expected (" << expected[i].x << ", " << expected[i].y << ", " << expected[i].z << ")";
  }
}

// EXPECT that two point lists hold the same points within tolerance, in any order.
inline void ExpectSamePoints(const std::vector<Point3>& actual, std::vector<Point3> expected, float tolerance,
                             const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (Point3 p : actual) {
    auto match =
        std::find_if(expected.begin(), expected.end(), [&](Point3 e) { return Distance(p, e) <= tolerance; });
    ASSERT_NE(match, expected.end()) << what << ": (" << p.x << ", " << p.y << ", " << p.z << ") unexpected";
    expected.erase(match);
  }
}

}  // namespace drawtest
