#pragma once

// The per-event benchmark: every event of the plug-in through the real module in the simulated host,
// timed one event at a time, with what it asked of the host and what it kept on the heap.
//
// A row is one event at one size. Each is timed in the host's lean mode (the figure that counts) and in
// its full mode (call log and misuse checks, as the tests run it), as the median of several runs.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/Host.h"
#include "tests/support/Panes.h"

namespace bench {

// The meshes of the MOVE rows, all side x side vertices joined in quads as a grid (in the plane z = 0 unless
// said otherwise).
enum class Mesh {
  Grid,        // 0.05 apart, mirror-symmetric in x to the bit
  Dense,       // the same in 4 x 4 units: the radius around a mirror point covers thousands of vertices
  OneSided,    // the grid moved to x > 0: one half of a model, no vertex has a mirror image
  RandomCube,  // random points in a cube of 10 units, joined in the grid's quads
  Outlier,     // the grid with its last vertex at x = 1e30
};
const char* MeshName(Mesh mesh);

struct Options {
  std::vector<int> sides = {32, 100, 316, 1000};  // grids of side x side vertices: 1k, 10k, 100k, 1M
  std::vector<Mesh> meshes = {Mesh::Grid, Mesh::Dense, Mesh::OneSided, Mesh::RandomCube, Mesh::Outlier};
  std::vector<int> strokes = {10, 100, 1000};  // DRAW stroke lengths
  double budgetSeconds = 0.3;                  // time per row and mode, beyond the fewest runs
  int fewestRuns = 3;
  int mostRuns = 15;
  bool fullMode = true;  // also time every row in the full mode
  std::string plugin;    // the module to load; empty: the one built beside this program
};

struct Row {
  std::string event;      // "press, view changed", ...
  std::string mesh;       // MeshName, "" for the DRAW rows
  std::string selection;  // "all", "121", "" where none applies
  std::string symmetry;   // "on", "off", ""
  double vertices = 0;    // of the mesh
  double selected = 0;    // vertices the event works on (stroke points for DRAW rows)
  double leanMs = 0;      // medians
  double fullMs = -1;     // -1: not timed
  double callsPerVertex = -1;
  double bytesPerVertex = -1;        // the plug-in's heap held during the drag, per selected vertex
  double loopRatio = -1;             // leanMs against the plain read-and-write loop over the same vertices
  double floorRatio = -1;            // leanMs against the event's floor loop (its unavoidable host calls)
  double allocationsPerVertex = -1;  // heap blocks the plug-in allocated in the event, per selected vertex
  double writtenRatio = -1;          // the written partner search's time against leanMs
  double exponent = -1;              // growth across sizes, on the row of the largest size
  double hostShare = -1;             // estimated share of leanMs spent in the host's functions and messages
  double drawObjects = -1;           // drawing objects the plug-in asked for per draw event
};

// One timed event: prepare runs untimed before each run.
struct Event {
  std::function<void()> prepare;
  std::function<void()> run;
};

// Median milliseconds of ev over at least fewestRuns runs, more while the budget lasts.
double MedianMs(const Options& options, const Event& ev);
// Times ev into row: leanMs, and fullMs in the host's full mode when the options ask for it.
void TimeBothModes(const Options& options, sim::Host& host, const Event& ev, Row& row);
// Milliseconds of one call of f.
double TimeMs(const std::function<void()>& f);

// The plug-in's live heap bytes (allocated while its own code ran and not freed since), or -1 when this
// program cannot see them (a module with a runtime of its own, as on Windows).
long long PluginHeapBytes();
// How many blocks the plug-in has allocated so far (-1 where PluginHeapBytes is).
long long PluginAllocations();

// A simulated host with the plug-in loaded, started and activated, lean mode on, and a current object:
// the mesh of side x side vertices and its faces, or an empty object for side 0.
std::unique_ptr<sim::Host> StartHost(const Options& options, int side, Mesh mesh = Mesh::Grid);

// The grid's vertex in column i, row j; its position in the mesh (random points from a fixed seed).
int GridVertex(int side, int i, int j);
Point3 MeshPosition(Mesh mesh, int side, int i, int j);

// Binds this program's host function pointers (those the plug-in calls) to the simulated host's exports,
// once; the floor loops call the host through them.
void BindHost();

Pixel PixelOf(sim::Host& host, int scene, Point3 point);

// The host's full mode (call log, misuse checks) or its lean mode.
void SetFullMode(sim::Host& host, bool full);

std::vector<Row> MoveRows(const Options& options, int side, Mesh mesh);
std::vector<Row> DrawRows(const Options& options, int side);

void PrintTable(std::vector<Row> rows, const Options& options);

}  // namespace bench
