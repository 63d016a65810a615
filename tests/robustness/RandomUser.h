#pragma once

// The user of the random sessions (RandomSessionTest, FaultySession): one seeded stream of choices that
// builds the document, aims at its vertices, turns views, flips the edit options and edits the document
// with the host's own tools behind the tool's back. The same seed makes the same choices.

#include <cstdint>
#include <random>

#include "sim/Host.h"

class RandomUser {
 public:
  RandomUser(sim::Host& host, uint32_t seed) : host_(host), random_(seed) {}

  // Writes the host's settings and shortcut files (K switches the mode), loads the plug-in and sets the
  // edit options a session starts with; false when the module did not load.
  static bool Prepare(sim::Host& host);
  // A click on a button of the palette, when the palette is there.
  static void ClickPalette(int id);

  uint32_t Next(uint32_t below) { return static_cast<uint32_t>(random_() % below); }
  bool Chance(uint32_t percent) { return Next(100) < percent; }

  // Two objects: a cube around the origin (across the symmetry plane) and beside it a strip of two
  // triangles that share a corner, with an edge.
  void BuildDocument();
  // Somewhere in the pane, or (more often) at a vertex of the document, where things get hit.
  void Position(int scene, int& x, int& y);
  // A palette button: MOVE, DRAW or FACE.
  int PaletteButton();
  // Turns the pane from its first camera, so that a degenerate view lasts until the pane's next turn. The
  // caller tells the tool (the scene-updated event).
  void TurnCamera(int scene);
  // Symmetry, current-object-only and the vertex, line and face switches.
  void FlipOptions();
  // One edit with the host's own tools: the tool's indices may go stale.
  void EditDocument();

 private:
  sim::Host& host_;
  std::mt19937 random_;
};
