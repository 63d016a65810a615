#pragma once

// A simulated host with the real plug-in module loaded, started and activated, and one empty current
// object; the user's gestures as host events, with one set of names: LeftDown, LeftMove, LeftUp and
// MouseMove as the host's events, LeftClick and Drag made of them, the right button for DRAW. Panes and
// pixels: tests/support/Panes.h. One session at a time, like the host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/Point3.h"
#include "host/EventCodes.h"
#include "host/HostCall.h"
#include "palette/Resource.h"
#include "platform/Windows.h"
#include "settings/HostSettings.h"
#include "sim/Host.h"
#include "tests/support/Files.h"
#include "tests/support/Panes.h"

class Session {
 public:
  enum class Mode {
    move,  // MOVE mode; the host edits vertices, lines and faces
    draw,  // "DRAW" clicked on the palette
  };

  // The host's settings file holds settings (INI text; empty: no keys) before the activation reads it.
  explicit Session(const std::string& settings = "", Mode mode = Mode::move);

  sim::Host host{ScratchFolder()};

  // ---- gestures; keys are kButtonShift, kButtonCtrl, kButtonAlt; each answers what the plug-in answered --
  int LeftDown(int scene, Pixel at, int keys = 0);
  int LeftMove(int scene, Pixel at, int keys = 0);  // with the button held
  int LeftUp(int scene, Pixel at, int keys = 0);
  int MouseMove(int scene, Pixel at, int keys = 0);  // no button held
  int RightDown(int scene, int keys = 0);
  int RightMove(int scene);
  int RightUp(int scene, int keys = 0);
  void LeftClick(int scene, Pixel at, int keys = 0);
  // Down, one move with the button held and up: a whole drag from one pixel to another.
  void Drag(int scene, Pixel from, Pixel to, int keys = 0);

  // A mouse event straight to the plug-in with the given document, and with a "scene" key only when scene
  // is not null.
  int RawMouse(MQDocument doc, MQScene scene, int code, Pixel at, int buttons);
  // A mouse event of the open document that names no view.
  int WithoutScene(int code, Pixel at, int buttons);

  // ---- DRAW gestures ----
  // Left clicks at the pixels of points in the pane.
  void LayStroke(int scene, const std::vector<Point3>& points);
  // A right click that ends the stroke (with Ctrl: creates it on the grid planes).
  void EndStroke(int scene, int keys = 0);
  // Points to the pixel, so that the redraw computes the preview for it, then presses and releases.
  void Place(int scene, Pixel at, int keys = 0);
  void PlaceAll(int scene, const std::vector<Point3>& points, int keys = 0);

  // ---- the palette ----
  HWND Palette();
  void Click(int control);
  // Ticks or clears "Face".
  void SetFace(bool on);
  // Drops the stroke as a mode switch does: "MOVE", then "DRAW".
  void DropStroke();

  // ---- the host ----
  // Adds to the target a face over new vertices at corners, in this order.
  void AddFaceOver(const std::vector<Point3>& corners);
  void SetSymmetry(bool on) { host.editOptions.symmetry = on ? 1 : 0; }
  // A document of one empty object, current, for each case of a table.
  void NewDocument();
  // Where a world point shows in the pane, to the nearest pixel.
  Pixel PixelOf(int scene, Point3 world);
  // The world point the host gives for a pixel at the depth the tool picks at.
  Point3 PickOf(int scene, Pixel at);

  // ---- what the document and the host show ----
  sim::Object& target() { return *host.doc().object(0); }
  // Vertex index of the target object as the document holds it now.
  Point3 Vertex(int index) { return target().vertices.at(index).position; }
  // The live vertices' positions of the target object, in index order.
  std::vector<Point3> Vertices();
  // The corners of each live face of the target object as positions.
  std::vector<std::vector<Point3>> FaceCorners();
  // The drawing objects of the last pass of the scene among the last event's passes: all of them; the
  // stroke's and the hover's (shown with points); the placement's lines of sight (shown as lines only).
  std::vector<sim::DrawingObject> DrawnIn(int scene);
  std::vector<sim::DrawingObject> PreviewIn(int scene);
  std::vector<sim::DrawingObject> SightLinesIn(int scene);
  // The status text decoded from cp932 to UTF-8.
  std::string Status() const;
  // The misuse log as one text, for failure messages.
  std::string Misuse() const;
};

// A test of DRAW mode through a Session whose host settings give "ColorTemp" a colour of its own. Every
// test through it ends with an empty misuse log.
class DrawSession : public ::testing::Test, public Session {
 public:
  DrawSession();
  void TearDown() override;
};

constexpr const char kDrawHintText[] = "Ｌ：仮の辺を作成　Ｒ：終端指定　Ctrl+Ｒ：グリッド面に作成して終了";
constexpr const char kPlacementHintText[] = "Ｌ：辺を作成　Ctrl＋Ｌ：旧視線スナップ";

// "ColorTemp" as DrawSession's settings file gives it (0xBBGGRR), and the colour the tool should draw in.
constexpr unsigned kColorTempNumber = 0xC04020;
const Color kColorTemp = {static_cast<float>(0x20 / 255.0), static_cast<float>(0x40 / 255.0),
                          static_cast<float>(0xC0 / 255.0)};

// Whether every coordinate of actual lies within tolerance of expected's (world units); the message
// shows both points.
::testing::AssertionResult Near(Point3 actual, Point3 expected, float tolerance = 1e-4f);
// EXPECT that two point lists agree point by point within tolerance.
void ExpectPointsNear(const std::vector<Point3>& actual, const std::vector<Point3>& expected, float tolerance,
                      const std::string& what);
// EXPECT that two point lists hold the same points within tolerance, in any order.
void ExpectSamePoints(const std::vector<Point3>& actual, std::vector<Point3> expected, float tolerance,
                      const std::string& what);

// The status text of host decoded from cp932 to UTF-8.
std::string StatusText(const sim::Host& host);
// The cursor resource id of the plug-in module that a sim::Host has loaded, looked up by the test itself.
MQCursor PluginModuleCursor(int id);
