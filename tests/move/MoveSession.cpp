/*
 * Drives the plug-in through the simulated host. The constructor takes it from loading to
 * activation, At turns world points into pixels, and the mouse methods send such pixels back as
 * events. They all act on the one host, whose document and logs a test then inspects.
 */
#include "tests/move/MoveSession.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/EventCodes.h"
#include "tests/plugin/ToolHost.h"

MoveSession::MoveSession(const std::string& settings) : mesh(host.doc().AddObject("mesh")) {
  const std::string file = ScratchFolder() + "Metaseq.ini";
  WriteFile(file, settings);
  host.SetSettingsFile(file);
  // gtest's ASSERT macros cannot return from a constructor, so a failed load is recorded and the
  // set-up carries on.
  EXPECT_TRUE(host.Load());
  host.Initialise();
  host.Activate(true);
  host.editOptions.editVertex = 1;
  host.editOptions.editLine = 1;
  host.editOptions.editFace = 1;
  // Start-up calls are dropped from the counters, so a test counts from here.
  host.ResetCounters();
}

Pixel MoveSession::At(int scene, Point3 world) {
  const ScreenPoint screen = host.scene(scene).WorldToScreen(world);
  // Rounds to the nearest pixel where a bare cast would truncate: 224.6 gives 225, not 224.
  return {static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y))};
}

int MoveSession::Press(int scene, Pixel at, int keys) {
  return host.Mouse(kEventLeftButtonDown, scene, at.x, at.y, kButtonLeft | keys);
}

int MoveSession::DragTo(int scene, Pixel at, int keys) {
  return host.Mouse(kEventLeftButtonMove, scene, at.x, at.y, kButtonLeft | keys);
}

int MoveSession::Release(int scene, Pixel at, int keys) {
  // The left button is already up in this event, so only the modifier keys are passed.
  return host.Mouse(kEventLeftButtonUp, scene, at.x, at.y, keys);
}

void MoveSession::Drag(int scene, Pixel from, Pixel to, int keys) {
  Press(scene, from, keys);
  DragTo(scene, to, keys);
  Release(scene, to, keys);
}

int MoveSession::Hover(int scene, Pixel at) { return host.Mouse(kEventMouseMove, scene, at.x, at.y, 0); }

std::string MoveSession::Misuse() const {
  std::string text;
  for (const std::string& line : host.misuseLog) {
    text += line + "\n";
  }
  return text;
}

::testing::AssertionResult Near(Point3 actual, Point3 expected, float tolerance) {
  // A NaN coordinate makes its comparison false, so it fails at any tolerance.
  const bool near = std::fabs(actual.x - expected.x) <= tolerance &&
                    std::fabs(actual.y - expected.y) <= tolerance &&
                    std::fabs(actual.z - expected.z) <= tolerance;
  auto text = [](Point3 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
  };
  return near ? ::testing::AssertionSuccess()
              : ::testing::AssertionFailure()
                    << text(actual) << " is not within " << tolerance << " of " << text(expected);
}

std::string StatusText(const sim::Host& host) { return Cp932ToUtf8(host.statusBytes); }
