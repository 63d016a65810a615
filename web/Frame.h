#pragma once

// What the page's panes show of the document, and the counts its status line gives: the document's
// lines and triangles as point numbers (the topology), the selection as flags, each pane's projection
// and its picture (web/Raster.h), faces shaded by their normal.
//
// Each piece is made again only when what it comes from changed:
//
// | piece                         | made again when                                                     |
// |-------------------------------|---------------------------------------------------------------------|
// | topology, counts              | an object's vertex or face count, numbering or visibility changed   |
// |                               | (extended or cut back when elements were only added or removed at   |
// |                               | the ends), or the page said so (Renew: a new document)              |
// | positions                     | the geometry version changed (the plug-in's edits, undo, redo)      |
// | face normals                  | the positions changed and a pane shades its faces                   |
// | selection flags, loose count, | a selection set changed (its stamp) or the topology was made again  |
// | the lines by how they are     |                                                                     |
// | drawn, and their ends         |                                                                     |
// | points no line ends at        | the topology changed, when a dense pane asks for them               |
// | the points' box, lines' reach | the positions changed (the reach widened by the points' moves; made |
// |                               | again when a dense pane finds it too wide, or the topology changed) |
// | a pane's projection, picture  | any of the above, or the pane's camera                              |
// | a pane's drawing objects      | every frame (the tool makes them in each draw event)                |

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "sim/Host.h"
#include "web/Raster.h"

namespace web {

// What the topology was made from: per object slot, its identity, numbering, element counts and visibility.
struct ObjectShape {
  int serial = -1;  // -1: an empty slot
  int layout = 0;
  size_t vertices = 0;
  size_t faces = 0;
  bool visible = false;
  bool operator==(const ObjectShape& o) const {
    return serial == o.serial && layout == o.layout && vertices == o.vertices && faces == o.faces &&
           visible == o.visible;
  }
};

// The document's lines and faces as point numbers, kept while the topology stays and extended when
// vertices and faces are only added (the tool's commit, a redo), cut back when those go again (an undo).
struct Topology {
  std::vector<uint32_t> lines;   // pairs, each edge once
  std::vector<uint32_t> lineOf;  // the line of each face's line k, the faces' lines one after another
  std::vector<uint8_t> inLine;   // per point: 1 when a line ends at it
  std::vector<uint32_t> faces;   // triangles of the faces' fans
  std::vector<std::vector<int>> pointOf;  // per object slot: point number of each vertex, -1 when deleted
  // Per object slot and face: its first entry in lineOf and its first triangle (kNone: not drawn).
  std::vector<std::vector<uint32_t>> faceLine;
  std::vector<std::vector<uint32_t>> faceTriangle;
  int points = 0;
  std::vector<ObjectShape> shapes;  // what it was made from
  int renewals = -1;
  uint64_t serial = 0;  // changes with every change of the topology
  // The document's counts, hidden objects included: vertices, faces (three points or more, and points),
  // edges (two points).
  std::array<int, 3> counts = {0, 0, 0};
};

// The selection as flags of the points, lines and triangles: 1 selected.
struct SelectionMarks {
  std::vector<uint8_t> points;
  std::vector<uint8_t> lines;
  std::vector<uint8_t> faces;
  // The lines by how they are drawn, two points each: [0] unselected, [1] selected (the line or both its
  // ends); per point, 1 when it ends a line drawn unselected, 2 one drawn selected, 3 both.
  std::array<std::vector<uint32_t>, 2> drawn;
  std::vector<uint8_t> ends;
  int loose = 0;  // selected vertices that no face uses
  std::array<uint64_t, 3> stamps = {0, 0, 0};
  uint64_t topology = 0;  // the topology's serial they were made for
};

// One pane's projection and picture, and what they were made from. A dense pane drawn from its lines'
// ends alone (Frames::DrawLineEnds) keeps no projection: screen, cells and flags are made when asked.
struct PaneFrame {
  std::vector<float> points;      // x, y of every point, pane pixels, for the page (made when asked)
  std::vector<ScreenXyz> screen;  // every point in pane pixels with its nearness (web/Raster.h)
  std::vector<int32_t> cells;     // every point's pixel as a line's end (Raster::Cell), -1: none
  std::vector<uint8_t> flags;     // per point: 1 selected, 2 behind the camera
  bool projected = false;         // screen, cells and flags are the camera's projection of the points
  float nearest = 0.0f;           // the nearness of the nearest and the farthest point in front
  float farthest = 0.0f;
  bool behind = false;            // some point is behind the camera
  bool facesBelowPixels = false;  // more triangles in the pane than pixels under them: the edges cover them
  std::vector<float> drawing;     // drawing objects: x0, y0, x1, y1, r, g, b per segment (r < 0: a point)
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
  // segments; their first element and element count. The points and their flags are those the pane was
  // last drawn from; for a pane drawn from its lines' ends alone, made when asked from the last Update.
  std::pair<const void*, int> Array(int pane, int which);

 private:
  // The topology's sizes before an extension, to cut it back to.
  struct TopologyMark {
    std::vector<ObjectShape> shapes;
    int points = 0;
    size_t lines = 0, lineOf = 0, faces = 0;
    std::array<int, 3> counts = {0, 0, 0};
  };
  bool UpdateTopology(const sim::Document& doc);
  void BuildTopology(const sim::Document& doc, std::vector<ObjectShape> shapes);
  bool ExtendTopology(const sim::Document& doc, const std::vector<ObjectShape>& shapes);
  void CutTopology(const TopologyMark& mark);
  // Adds the object's face f (its lines once each: line answers an existing line of two points, or -1).
  template <typename FindLine>
  void AddFace(const sim::Object& object, int slot, int f, FindLine line);
  void GatherPositions(const sim::Document& doc, bool renumbered);
  void MarkSelection(const sim::Document& doc);
  void MakeNormals();
  template <typename Short>
  bool LinesWithin(Short holds);
  void MakeReach();
  void Project(const sim::Scene& scene, PaneFrame& pane);
  bool DrawLineEnds(const sim::Scene& scene, PaneFrame& pane);
  void DrawDocument(const sim::Scene& scene, PaneFrame& pane);
  void DrawLineless(const sim::Scene& scene, PaneFrame& pane);

  Topology topology_;
  std::vector<TopologyMark> marks_;  // before each extension still standing, the last one last
  uint64_t topologySerial_ = 0;
  SelectionMarks selection_;
  std::vector<Point3> positions_;  // per point
  std::vector<Point3> normals_;    // per triangle, unit length (zero for a degenerate one), made when needed
  uint64_t positionsVersion_ = 0;  // counts the changes of positions_
  uint64_t normalsVersion_ = 0;    // the positionsVersion_ normals_ were made at
  std::array<PaneFrame, 4> panes_;
  struct {
    std::vector<uint32_t> points;  // the points no line ends at (a dense pane's dots)
    uint64_t serial = 0;           // the topology's serial they were found for
  } lineless_;
  // The points a dense pane draws by their lines, at the picture's edge (DrawLineEnds; the first ones),
  // and 1 for each of them by point while it does.
  std::vector<uint32_t> edge_;
  std::vector<uint8_t> atEdge_;
  struct {
    Point3 low, high;             // the points' box
    double reach[3] = {0, 0, 0};  // no less than the largest extent of a line along each axis
    double floor[3] = {0, 0, 0};  // no more than it
    bool finite = false;          // every coordinate is a finite number
    bool bounded = false;         // reach holds for the positions
    bool exact = false;           // reach is the largest extent itself
  } spread_;
  uint64_t geometry_ = 0;
  uint64_t version_ = 0;  // counts every change of what a pane's document layer shows
  int renewals_ = 0;
};

}  // namespace web
