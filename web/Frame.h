#pragma once

// What the page's panes show of the document, and the counts its status line gives: the document's
// lines and triangles as point numbers (the topology), the selection as flags, each pane's projection
// and its picture (web/Raster.h), faces shaded by their normal.
//
// Each piece is made again only when what it comes from changed:
//
// | piece                         | made again when                                                     |
// |-------------------------------|---------------------------------------------------------------------|
// | topology, counts              | an object's vertex or face count, numbering or visibility changed,  |
// |                               | or the page said so (Renew: a new document)                         |
// | positions and face normals    | the geometry version changed (the plug-in's edits, undo, redo)      |
// | selection flags, loose count  | a selection set changed (its stamp) or the topology was made again  |
// | a pane's projection, picture  | any of the above, or the pane's camera                              |
// | a pane's drawing objects      | every frame (the tool makes them in each draw event)                |

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/Host.h"
#include "web/Raster.h"

namespace web {

// The document's lines and faces as point numbers, kept while the topology stays.
struct Topology {
  std::vector<uint32_t> lines;            // pairs, each edge once
  std::vector<uint32_t> lineOf;           // the line of each face's line k, in the order of the faces' walk
  std::vector<uint8_t> inLine;            // per point: 1 when a line ends at it
  std::vector<uint32_t> faces;            // triangles of the faces' fans
  std::vector<std::vector<int>> pointOf;  // per object slot: point number of each vertex, -1 when deleted
  int points = 0;
  std::string key;  // what it was made from (see Frame's table)
  // The document's counts, hidden objects included: vertices, faces (three points or more, and points),
  // edges (two points).
  std::array<int, 3> counts = {0, 0, 0};
};

// The selection as flags of the points, lines and triangles: 1 selected.
struct SelectionMarks {
  std::vector<uint8_t> points;
  std::vector<uint8_t> lines;
  std::vector<uint8_t> faces;
  int loose = 0;  // selected vertices that no face uses
  std::array<uint64_t, 3> stamps = {0, 0, 0};
  std::string topologyKey;
};

// One pane's projection and picture, and what they were made from.
struct PaneFrame {
  std::vector<float> points;      // x, y of every point, pane pixels, for the page
  std::vector<ScreenXyz> screen;  // every point in pane pixels with its nearness (web/Raster.h)
  std::vector<uint8_t> flags;     // per point: 1 selected, 2 behind the camera
  float nearest = 0.0f;           // the nearness of the nearest and the farthest point in front
  float farthest = 0.0f;
  std::vector<float> drawing;  // drawing objects: x0, y0, x1, y1, r, g, b per segment (r < 0: a point)
  Raster raster;
  sim::Camera camera;
  uint64_t version = 0;  // the frame's version it was drawn at; 0: never drawn
};

class Frames {
 public:
  // Brings the topology, positions and selection up to date with doc. geometry is a number that changes
  // whenever a vertex may have moved.
  void Update(const sim::Document& doc, uint64_t geometry);
  // Draws pane (0 to 3) of host: its document layer only when something it shows changed, the tool's
  // drawing objects each time (host.Draw(pane) runs the tool's draw event).
  void DrawPane(sim::Host& host, int pane);
  // The next Update makes everything again (a new document).
  void Renew() { ++renewals_; }

  const Topology& topology() const { return topology_; }
  const SelectionMarks& selection() const { return selection_; }
  const PaneFrame& pane(int pane) const { return panes_[static_cast<size_t>(pane)]; }
  // The arrays of pane (see orv_array): 0 points, 1 point flags, 2 triangles, 3 triangle flags, 4 drawing
  // segments; their first element and element count.
  std::pair<const void*, int> Array(int pane, int which) const;

 private:
  void BuildTopology(const sim::Document& doc, std::string key);
  void GatherPositions(const sim::Document& doc);
  void MarkSelection(const sim::Document& doc);
  void DrawDocument(const sim::Scene& scene, PaneFrame& pane) const;

  Topology topology_;
  SelectionMarks selection_;
  std::vector<Point3> positions_;  // per point
  std::vector<Point3> normals_;    // per triangle, unit length (zero for a degenerate one)
  std::array<PaneFrame, 4> panes_;
  uint64_t geometry_ = 0;
  uint64_t version_ = 0;  // counts every change of what a pane's document layer shows
  int renewals_ = 0;
};

}  // namespace web
