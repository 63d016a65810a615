#include "tests/support/Session.h"

#include <algorithm>
#include <cmath>

#include "host/EventCodes.h"
#include "host/Messages.h"
#include "palette/Resource.h"
#include "platform/Windows.h"

Session::Session(const std::string& settings, Mode mode) {
  WriteFile(host.settingsFile(), settings);
  NewDocument();
  EXPECT_TRUE(host.Load());
  EXPECT_EQ(host.Initialise(), 1);
  EXPECT_EQ(host.Activate(true), 1);
  if (mode == Mode::draw) {
    Click(IDC_DRAW);
  } else {
    host.editOptions.editVertex = 1;
    host.editOptions.editLine = 1;
    host.editOptions.editFace = 1;
  }
  host.ResetCounters();
}

int Session::LeftDown(int scene, Pixel at, int keys) {
  return host.Mouse(kEventLeftButtonDown, scene, at.x, at.y, kButtonLeft | keys);
}
int Session::LeftMove(int scene, Pixel at, int keys) {
  return host.Mouse(kEventLeftButtonMove, scene, at.x, at.y, kButtonLeft | keys);
}
int Session::LeftUp(int scene, Pixel at, int keys) {
  return host.Mouse(kEventLeftButtonUp, scene, at.x, at.y, keys);
}
int Session::MouseMove(int scene, Pixel at, int keys) {
  return host.Mouse(kEventMouseMove, scene, at.x, at.y, keys);
}
int Session::RightDown(int scene, int keys) {
  return host.Mouse(kEventRightButtonDown, scene, 10, 10, kButtonRight | keys);
}
int Session::RightMove(int scene) { return host.Mouse(kEventRightButtonMove, scene, 20, 20, kButtonRight); }
int Session::RightUp(int scene, int keys) { return host.Mouse(kEventRightButtonUp, scene, 10, 10, keys); }

void Session::LeftClick(int scene, Pixel at, int keys) {
  LeftDown(scene, at, keys);
  LeftUp(scene, at, keys);
}

void Session::Drag(int scene, Pixel from, Pixel to, int keys) {
  LeftDown(scene, from, keys);
  LeftMove(scene, to, keys);
  LeftUp(scene, to, keys);
}

int Session::RawMouse(MQDocument doc, MQScene scene, int code, Pixel at, int buttons) {
  int x = at.x;
  int y = at.y;
  std::vector<MQKeyValue> list = {{"button_state", &buttons}, {"mouse_pos_x", &x}, {"mouse_pos_y", &y}};
  if (scene != nullptr) {
    list.push_back({"scene", scene});
  }
  list.push_back({nullptr, nullptr});
  return host.plugin().MQOnEvent(doc, code, list.data());
}

int Session::WithoutScene(int code, Pixel at, int buttons) {
  return RawMouse(host.docHandle(), nullptr, code, at, buttons);
}

void Session::LayStroke(int scene, const std::vector<Point3>& points) {
  for (Point3 point : points) {
    LeftClick(scene, PixelOf(scene, point));
  }
}

void Session::EndStroke(int scene, int keys) {
  RightDown(scene, keys);
  RightUp(scene, keys);
}

void Session::Place(int scene, Pixel at, int keys) {
  MouseMove(scene, at, keys);
  LeftClick(scene, at, keys);
}

void Session::PlaceAll(int scene, const std::vector<Point3>& points, int keys) {
  for (Point3 point : points) {
    Place(scene, PixelOf(scene, point), keys);
  }
}

HWND Session::Palette() { return FindWindowA(nullptr, "Orvinel"); }

void Session::Click(int control) { SendMessageA(GetDlgItem(Palette(), control), BM_CLICK, 0, 0); }

void Session::SetFace(bool on) {
  const bool ticked = SendMessageA(GetDlgItem(Palette(), IDC_FACE), BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (ticked != on) {
    Click(IDC_FACE);
  }
}

void Session::DropStroke() {
  Click(IDC_MOVE);
  Click(IDC_DRAW);
}

void Session::NewDocument() {
  host.doc() = sim::Document();
  host.doc().AddObject("target");
}

void Session::AddFaceOver(const std::vector<Point3>& corners) {
  std::vector<int> points;
  for (Point3 corner : corners) {
    points.push_back(target().AddVertex(corner));
  }
  target().AddFace(points);
}

Pixel Session::PixelOf(int scene, Point3 world) {
  const ScreenPoint s = host.scene(scene).WorldToScreen(world);
  return {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))};
}

Point3 Session::PickOf(int scene, Pixel at) {
  return host.scene(scene).ScreenToWorld(static_cast<float>(at.x), static_cast<float>(at.y), 0.001f);
}

std::vector<Point3> Session::Vertices() {
  std::vector<Point3> positions;
  for (const sim::Vertex& v : target().vertices) {
    if (!v.deleted) {
      positions.push_back(v.position);
    }
  }
  return positions;
}

std::vector<std::vector<Point3>> Session::FaceCorners() {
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

std::vector<sim::DrawingObject> Session::DrawnIn(int scene) {
  for (auto it = host.drawPasses.rbegin(); it != host.drawPasses.rend(); ++it) {
    if (it->scene == scene) {
      return it->objects;
    }
  }
  ADD_FAILURE() << "no draw pass of scene " << scene;
  return {};
}

namespace {

std::vector<sim::DrawingObject> WithLinesOnly(const std::vector<sim::DrawingObject>& drawn, bool linesOnly) {
  std::vector<sim::DrawingObject> kept;
  for (const sim::DrawingObject& object : drawn) {
    if ((object.visibility == kVisibilityLines) == linesOnly) {
      kept.push_back(object);
    }
  }
  return kept;
}

}  // namespace

std::vector<sim::DrawingObject> Session::PreviewIn(int scene) { return WithLinesOnly(DrawnIn(scene), false); }
std::vector<sim::DrawingObject> Session::SightLinesIn(int scene) {
  return WithLinesOnly(DrawnIn(scene), true);
}

std::string Session::Status() const { return StatusText(host); }

std::string Session::Misuse() const {
  std::string text;
  for (const std::string& line : host.misuseLog) {
    text += line + "\n";
  }
  return text;
}

DrawSession::DrawSession()
    : Session("[Screen]\r\nColorTemp=" + std::to_string(kColorTempNumber) + "\r\n", Mode::draw) {}

void DrawSession::TearDown() { EXPECT_TRUE(host.misuseLog.empty()) << Misuse(); }

::testing::AssertionResult Near(Point3 actual, Point3 expected, float tolerance) {
  const bool within = std::fabs(actual.x - expected.x) <= tolerance &&
                      std::fabs(actual.y - expected.y) <= tolerance &&
                      std::fabs(actual.z - expected.z) <= tolerance;
  auto text = [](Point3 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
  };
  return within ? ::testing::AssertionSuccess()
                : ::testing::AssertionFailure()
                      << text(actual) << " is not within " << tolerance << " of " << text(expected);
}

void ExpectPointsNear(const std::vector<Point3>& actual, const std::vector<Point3>& expected, float tolerance,
                      const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_LE(Distance(actual[i], expected[i]), tolerance)
        << what << " point " << i << ": (" << actual[i].x << ", " << actual[i].y << ", " << actual[i].z
        << ") expected (" << expected[i].x << ", " << expected[i].y << ", " << expected[i].z << ")";
  }
}

void ExpectSamePoints(const std::vector<Point3>& actual, std::vector<Point3> expected, float tolerance,
                      const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (Point3 p : actual) {
    auto match =
        std::find_if(expected.begin(), expected.end(), [&](Point3 e) { return Distance(p, e) <= tolerance; });
    ASSERT_NE(match, expected.end()) << what << ": (" << p.x << ", " << p.y << ", " << p.z << ") unexpected";
    expected.erase(match);
  }
}

std::string StatusText(const sim::Host& host) { return Cp932ToUtf8(host.statusBytes); }

MQCursor PluginModuleCursor(int id) {
  HMODULE module = nullptr;
#if defined(_WIN32)
  module = GetModuleHandleA(ORVINEL_PLUGIN_PATH);
#else
  GetModuleHandleExA(0, nullptr, &module);  // the simulated host's token for the plug-in module
#endif
  return LoadCursorA(module, MAKEINTRESOURCEA(id));
}
