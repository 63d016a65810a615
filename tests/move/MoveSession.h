#pragma once

#include <gtest/gtest.h>

#include <string>

#include "geometry/Point3.h"
#include "sim/Host.h"

// A pixel of a view, as the host hands mouse positions to the plug-in.
struct Pixel {
  int x = 0;
  int y = 0;
};

// The real plug-in module in the simulated host, started and active in MOVE mode, with the host settings
// file holding settings (INI text; empty: no keys) before the activation reads it. The host edits
// vertices, lines and faces. One session at a time, like the host.
//
// The default views: 0 top (+x right, +z down), 1 front (+x right, +y up), 2 side, 3 perspective from
// (8, 6, 10); 50 pixels per world unit in the orthographic ones, (200, 150) at the centre.
class MoveSession {
 public:
  explicit MoveSession(const std::string& settings = "");

  sim::Host host;
  sim::Object& mesh;  // object 0, empty at the start; to build it (a host undo replaces the object)

  // Where a world point shows in a view, rounded to the pixel.
  Pixel At(int scene, Point3 world);

  // Left button down, move with the button held, up; keys are kButtonShift, kButtonCtrl, kButtonAlt.
  // Each answers what the plug-in answered.
  int Press(int scene, Pixel at, int keys = 0);
  int DragTo(int scene, Pixel at, int keys = 0);
  int Release(int scene, Pixel at, int keys = 0);
  // Press, one drag step and release: a whole drag from one pixel to another.
  void Drag(int scene, Pixel from, Pixel to, int keys = 0);
  // The pointer moved with no button held.
  int Hover(int scene, Pixel at);

  // Vertex index of object 0 as the document holds it now.
  Point3 Vertex(int index) { return host.doc().object(0)->vertices.at(index).position; }
  // The misuse log as one text, for failure messages.
  std::string Misuse() const;
};

// Whether every coordinate of actual lies within tolerance of expected's (world units); the message
// shows both points.
::testing::AssertionResult Near(Point3 actual, Point3 expected, float tolerance = 1e-4f);

// The status text decoded from cp932 to UTF-8.
std::string StatusText(const sim::Host& host);
