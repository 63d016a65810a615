#pragma once

// A simulated host with the real plug-in loaded, in DRAW mode, and one empty current object; the user's
// gestures as host events. Every test through it ends with an empty misuse log.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/EventCodes.h"
#include "sim/Host.h"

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

// Ｌ：辺を作成　Ctrl＋Ｌ：旧視線スナップ
constexpr const char kPlacementHintBytes[] =
    "\x82\x6b\x81\x46\x95\xd3\x82\xf0\x8d\xec\x90\xac\x81\x40\x43\x74\x72\x6c\x81\x7b\x82\x6b\x81\x46\x8b\x8c"
    "\x8e\x8b\x90\xfc\x83\x58\x83\x69\x83\x62\x83\x76";

inline bool IsFinite(Point3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

inline float Distance(Point3 a, Point3 b) {
  const Point3 d = a - b;
  return std::sqrt(Dot(d, d));
}

class DrawSession : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(host.Load());
    host.doc().AddObject("target");
    host.doc().currentObject = 0;
    EnterDrawMode();
    host.ResetCounters();
  }

  void TearDown() override { EXPECT_TRUE(host.misuseLog.empty()) << host.misuseLog.front(); }

  // A tool object fresh from loading is in DRAW mode until it is started.
  void EnterDrawMode() {}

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

  sim::Host host;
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

}  // namespace drawtest
