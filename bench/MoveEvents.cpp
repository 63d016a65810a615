// The MOVE rows: press (after a view change and in the same view), drag step and release, for the whole
// grid selected and for a patch of 121 vertices on it, symmetry off and on; the hover; and beside them
// what the events cannot do without: the plain loop that reads and writes each listed position once
// through the host functions, the mirror partner search as first written, and the host's own share of
// the press (its hit test, and the calls of the gathering without the plug-in's work).
//
// The press hits a selected vertex, so that the selection stays whole and the drag moves all of it.

#include <algorithm>
#include <cstdio>

#include "bench/Bench.h"
#include "host/EventCodes.h"
#include "host/HostFunctions.h"
#include "move/MirrorPartners.h"
#include "sim/HitTest.h"
#include "tests/move/WrittenMirrorSearch.h"

namespace bench {

namespace {

constexpr int kPatch = 11;  // the small selection: 11 x 11 vertices

struct Selection {
  std::string name;
  std::vector<int> faces;     // selected faces
  std::vector<int> vertices;  // the vertices they use, ascending
  int pressed = 0;            // the selected vertex the press hits
};

// The faces of columns [i0, i0 + n - 1) and rows [j0, j0 + n - 1): n x n vertices.
Selection Patch(int side, int i0, int j0, int n, const std::string& name) {
  Selection s;
  s.name = name;
  for (int j = j0; j + 1 < j0 + n; ++j) {
    for (int i = i0; i + 1 < i0 + n; ++i) {
      s.faces.push_back(j * (side - 1) + i);
    }
  }
  for (int j = j0; j < j0 + n; ++j) {
    for (int i = i0; i < i0 + n; ++i) {
      s.vertices.push_back(GridVertex(side, i, j));
    }
  }
  // Right of the centre, where the front view shows it.
  s.pressed = GridVertex(side, std::min(side / 2 + 5, i0 + n - 1), std::max(j0, side / 2));
  return s;
}

void Select(sim::Host& host, const Selection& selection) {
  sim::Document& doc = host.doc();
  doc.ClearSelection();
  for (int f : selection.faces) {
    doc.SelectFace(0, f);
  }
  // The vertices too, so that a press on any listed vertex keeps the selection.
  for (int v : selection.vertices) {
    doc.SelectVertex(0, v);
  }
}

// Two front cameras with different sights: a press after switching counts as one in a new view.
sim::Camera FrontCamera(bool turned) {
  sim::Camera camera = sim::DefaultLayout()[kFront].camera;
  if (turned) {
    camera.position.x += 0.01f;
  }
  return camera;
}

struct MoveTimes {
  std::vector<double> pressTurned, pressSame, drag, release;
  std::vector<double> callsPressTurned, callsPressSame, callsDrag, callsRelease;
  long long heldBytes = 0;
};

double Median(std::vector<double> v) {
  if (v.empty()) {
    return -1;
  }
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// One press, drag and release cycle after another until the budget is spent. Each cycle starts from the
// mesh as it was made (untimed): a drag of a pixel and back, with both halves listed, leaves rounding
// in the positions that would make a mirror-symmetric mesh one no longer.
MoveTimes RunCycles(const Options& options, sim::Host& host, const Selection& selection, int runs,
                    const std::vector<Point3>& made) {
  MoveTimes t;
  bool turned = false;
  double spent = 0;
  // The MOVE state starts empty, as after activation, so that what the drag holds is this selection's.
  host.Activate(false);
  host.Activate(true);
  host.ForgetUndo();  // the steps of earlier rows are not this row's to drop
  const long long before = PluginHeapBytes();
  auto timed = [&host, &spent](std::vector<double>& times, std::vector<double>& calls, auto event) {
    const size_t callsBefore = host.callCount;
    times.push_back(TimeMs(event));
    calls.push_back(static_cast<double>(host.callCount - callsBefore));
    spent += times.back();
    host.callLog.clear();
  };
  for (int run = 0; run < runs || (run < options.mostRuns && spent < options.budgetSeconds * 1000.0); ++run) {
    turned = !turned;
    std::vector<sim::Vertex>& vertices = host.doc().object(0)->vertices;
    for (size_t v = 0; v < made.size(); ++v) {
      vertices[v].position = made[v];
    }
    host.TurnCamera(kFront, FrontCamera(turned));
    // Where the vertex is now: the releases with symmetry place it anew.
    const Pixel p = PixelOf(host, kFront, host.doc().object(0)->vertices[selection.pressed].position);
    timed(t.pressTurned, t.callsPressTurned,
          [&] { host.Mouse(kEventLeftButtonDown, kFront, p.x, p.y, kButtonLeft); });
    host.Mouse(kEventLeftButtonUp, kFront, p.x, p.y, 0);
    timed(t.pressSame, t.callsPressSame,
          [&] { host.Mouse(kEventLeftButtonDown, kFront, p.x, p.y, kButtonLeft); });
    for (int step = 0; step < 4; ++step) {
      const int x = p.x + (step % 2 == 0 ? 1 : 0);
      timed(t.drag, t.callsDrag, [&] { host.Mouse(kEventLeftButtonMove, kFront, x, p.y, kButtonLeft); });
    }
    if (PluginHeapBytes() >= 0) {
      t.heldBytes = std::max(t.heldBytes, PluginHeapBytes() - before);
    }
    timed(t.release, t.callsRelease, [&] { host.Mouse(kEventLeftButtonUp, kFront, p.x, p.y, 0); });
  }
  return t;
}

// The plain loop: each listed position read and written once through the host functions.
double PlainLoopMs(const Options& options, sim::Host& host, const std::vector<int>& vertices) {
  MQObject object = host.objectHandle(0);
  return MedianMs(options, {nullptr, [&] {
                              MQObject o = ::host.MQDoc_GetObject(host.docHandle(), 0);
                              (void)o;
                              for (int v : vertices) {
                                Point3 p;
                                ::host.MQObj_GetVertex(object, v, &p);
                                ::host.MQObj_SetVertex(object, v, &p);
                              }
                            }});
}

// The host calls of a drag step, made by this program: each listed vertex checked (its unique ID), read
// and written once.
double DragCallsMs(const Options& options, sim::Host& host, const std::vector<int>& vertices) {
  MQObject object = host.objectHandle(0);
  return MedianMs(options, {nullptr, [&] {
                              for (int v : vertices) {
                                Point3 p;
                                if (::host.MQObj_GetVertexUniqueID(object, v) != -1) {
                                  ::host.MQObj_GetVertex(object, v, &p);
                                  ::host.MQObj_SetVertex(object, v, &p);
                                }
                              }
                            }});
}

// The written partner search over the object's referenced vertices, timed on a sample of the listed
// vertices and scaled to all of them.
double WrittenSearchMs(sim::Host& host, const std::vector<int>& vertices) {
  const sim::Object& object = *host.doc().object(0);
  std::vector<MirrorCandidate> candidates;
  for (size_t u = 0; u < object.vertices.size(); ++u) {
    candidates.push_back({static_cast<int>(u), object.vertices[u].position});
  }
  const size_t sample = std::min<size_t>(vertices.size(), 16);
  int found = 0;
  const double ms = TimeMs([&] {
    for (size_t k = 0; k < sample; ++k) {
      const Point3 p = object.vertices[vertices[k * vertices.size() / sample]].position;
      found += PartnerAsWritten(candidates, MirrorX(p)) >= 0 ? 1 : 0;
    }
  });
  return found >= 0 ? ms * static_cast<double>(vertices.size()) / static_cast<double>(sample) : ms;
}

// The host calls of the gathering, made by this program as the plug-in makes them: what the press costs
// the host before the plug-in does anything with the answers. Whether a vertex is selected is asked once
// per vertex, and not once a selected face or line has covered it.
void GatheringCalls(sim::Host& host, std::vector<unsigned char>& known) {
  MQDocument doc = host.docHandle();
  MQObject object = ::host.MQDoc_GetObject(doc, 0);
  known.assign(static_cast<size_t>(::host.MQObj_GetVertexCount(object)), 0);
  const int faces = ::host.MQObj_GetFaceCount(object);
  int points[4];
  for (int f = 0; f < faces; ++f) {
    const int n = std::min(::host.MQObj_GetFacePointCount(object, f), 4);
    ::host.MQObj_GetFacePointArray(object, f, points);
    if (::host.MQDoc_IsSelectFace(doc, 0, f) != 0) {
      for (int k = 0; k < n; ++k) {
        known[points[k]] = 1;
      }
      continue;
    }
    for (int k = 0; k < n; ++k) {
      if (::host.MQDoc_IsSelectLine(doc, 0, f, k) != 0) {
        known[points[k]] = known[points[(k + 1) % n]] = 1;
      } else if (known[points[k]] == 0) {
        ::host.MQDoc_IsSelectVertex(doc, 0, points[k]);
        known[points[k]] = 1;
      }
    }
  }
}

// The floor loop of a press: what no press can do without on this host, the gathering's calls, the
// positions it must read (with symmetry every vertex, a candidate of the mirror partners; without it the
// grabbed vertices after a change of view, none in the same view), the unique ID of each listed vertex
// (the grab memory tells by it whether a vertex is still the one it was) and the hit test.
void PressCalls(sim::Host& host, std::vector<unsigned char>& known, int pressed, const std::vector<int>& read,
                const std::vector<int>& listed) {
  GatheringCalls(host, known);
  MQObject object = ::host.MQDoc_GetObject(host.docHandle(), 0);
  for (int v : read) {
    Point3 p;
    ::host.MQObj_GetVertex(object, v, &p);
  }
  for (int v : listed) {
    ::host.MQObj_GetVertexUniqueID(object, v);
  }
  const Pixel p = PixelOf(host, kFront, host.doc().object(0)->vertices[pressed].position);
  sim::HitTestScene(host.doc(), host.scene(kFront), static_cast<float>(p.x), static_cast<float>(p.y),
                    sim::kHitTestVertex, host.hitRadius);
}

// The floor loop of a release with symmetry: one pass over the list, and for each listed vertex whose
// mirror image in a mirror-symmetric mesh is not listed, a read of it and a write of its partner. Without
// symmetry (or in the one-sided and random meshes, where this program does not know the partners) the
// pass alone.
long long ReleaseCalls(sim::Host& host, const std::vector<int>& listed, const std::vector<int>& mirrors) {
  MQObject object = host.objectHandle(0);
  long long sum = 0;
  for (int v : listed) {
    sum += v;
  }
  for (size_t k = 0; k < mirrors.size(); k += 2) {
    Point3 p;
    ::host.MQObj_GetVertex(object, mirrors[k], &p);
    p.x = -p.x;
    ::host.MQObj_SetVertex(object, mirrors[k + 1], &p);
  }
  return sum;
}

// For the meshes that are mirror-symmetric by index (column i and side - 1 - i), the pairs (listed vertex,
// its partner) whose partner is not listed, one after the other.
std::vector<int> UnlistedMirrors(Mesh mesh, int side, const std::vector<int>& listed) {
  std::vector<int> pairs;
  if (mesh != Mesh::Grid && mesh != Mesh::Dense && mesh != Mesh::Outlier) {
    return pairs;
  }
  std::vector<bool> isListed(static_cast<size_t>(side) * side, false);
  for (int v : listed) {
    isListed[v] = true;
  }
  for (int v : listed) {
    const int i = v % side;
    const int mirror = v - i + (side - 1 - i);
    if (mirror != v && !isListed[mirror]) {
      pairs.push_back(v);
      pairs.push_back(mirror);
    }
  }
  return pairs;
}

Row MakeRow(const std::string& event, Mesh mesh, const Selection& selection, bool symmetry, int side) {
  Row row;
  row.event = event;
  row.mesh = MeshName(mesh);
  row.selection = selection.name;
  row.symmetry = symmetry ? "on" : "off";
  row.vertices = static_cast<double>(side) * side;
  row.selected = static_cast<double>(selection.vertices.size());
  return row;
}

// The hit test of the press, as the simulated host runs it for a press on the vertex.
double HitTestMs(const Options& options, sim::Host& host, int vertex) {
  const Pixel p = PixelOf(host, kFront, host.doc().object(0)->vertices[vertex].position);
  return MedianMs(options, {nullptr, [&] {
                              sim::HitTestScene(host.doc(), host.scene(kFront), static_cast<float>(p.x),
                                                static_cast<float>(p.y), sim::kHitTestVertex, host.hitRadius);
                            }});
}

}  // namespace

std::vector<Row> MoveRows(const Options& options, int side, Mesh mesh) {
  std::unique_ptr<sim::Host> host = StartHost(options, side, mesh);
  BindHost();
  std::vector<Selection> selections;
  selections.push_back(Patch(side, 0, 0, side, "all"));
  if (mesh == Mesh::Outlier) {
    // The outlier stays out of the selection (no drag may carry it beyond the working range); it is
    // still a candidate of the partner search.
    Selection& all = selections.back();
    all.name = "all but one";
    all.faces.pop_back();
    all.vertices.pop_back();
  }
  if (side >= 2 * kPatch + 10) {
    selections.push_back(Patch(side, side / 2 + 5, side / 2, kPatch, "121"));
  }
  // The meshes beside the grid are there for the partner search: symmetry on only.
  const std::vector<bool> symmetries =
      mesh == Mesh::Grid ? std::vector<bool>{false, true} : std::vector<bool>{true};
  // What a host call costs: the plain loop's two calls per vertex, over every vertex of the mesh.
  std::vector<int> everyVertex(static_cast<size_t>(side) * side);
  for (size_t v = 0; v < everyVertex.size(); ++v) {
    everyVertex[v] = static_cast<int>(v);
  }
  const double callMs =
      PlainLoopMs(options, *host, everyVertex) / (2.0 * static_cast<double>(everyVertex.size()));
  std::vector<Point3> made;
  for (const sim::Vertex& vertex : host->doc().object(0)->vertices) {
    made.push_back(vertex.position);
  }
  std::vector<Row> rows;
  for (const Selection& selection : selections) {
    Select(*host, selection);
    const double loop = PlainLoopMs(options, *host, selection.vertices);
    const double hitTestMs = HitTestMs(options, *host, selection.pressed);
    for (bool symmetry : symmetries) {
      host->editOptions.symmetry = symmetry ? 1 : 0;
      RunCycles(options, *host, selection, 1, made);  // warm: the host's tables, the plug-in's first view
      const MoveTimes lean = RunCycles(options, *host, selection, options.fewestRuns, made);
      MoveTimes full;
      if (options.fullMode) {
        SetFullMode(*host, true);
        full = RunCycles(options, *host, selection, options.fewestRuns, made);
        SetFullMode(*host, false);
      }
      const double n = static_cast<double>(selection.vertices.size());
      // The host's share: its hit test (one message of the press) and every other call at the plain
      // loop's cost per call.
      auto add = [&](const std::string& event, const std::vector<double>& leanTimes,
                     const std::vector<double>& fullTimes, const std::vector<double>& calls, bool press) {
        Row row = MakeRow(event, mesh, selection, symmetry, side);
        row.leanMs = Median(leanTimes);
        row.fullMs = options.fullMode ? Median(fullTimes) : -1;
        row.callsPerVertex = Median(calls) / n;
        const double hostMs = press ? hitTestMs + (Median(calls) - 1.0) * callMs : Median(calls) * callMs;
        row.hostShare = row.leanMs > 0 ? std::min(1.0, hostMs / row.leanMs) : -1;
        row.bytesPerVertex = PluginHeapBytes() >= 0 ? static_cast<double>(lean.heldBytes) / n : -1;
        row.loopRatio = loop > 0 ? row.leanMs / loop : -1;
        rows.push_back(row);
        return &rows.back();
      };
      Row* turned =
          add("press, view changed", lean.pressTurned, full.pressTurned, lean.callsPressTurned, true);
      if (symmetry) {
        turned->writtenRatio = WrittenSearchMs(*host, selection.vertices) / turned->leanMs;
      }
      add("press, same view", lean.pressSame, full.pressSame, lean.callsPressSame, true);
      add("drag step", lean.drag, full.drag, lean.callsDrag, false);
      add("release", lean.release, full.release, lean.callsRelease, false);
      // Each event's floor loop, and the event against it.
      std::vector<unsigned char> known;
      const std::vector<int> none;
      const std::vector<int>& grabbed = symmetry ? everyVertex : selection.vertices;
      const std::vector<int> mirrors = symmetry ? UnlistedMirrors(mesh, side, selection.vertices) : none;
      long long passSum = 0;
      const double floors[] = {
          MedianMs(
              options,
              {nullptr, [&] { PressCalls(*host, known, selection.pressed, grabbed, selection.vertices); }}),
          MedianMs(options, {nullptr,
                             [&] {
                               PressCalls(*host, known, selection.pressed, symmetry ? everyVertex : none,
                                          selection.vertices);
                             }}),
          loop,
          MedianMs(options, {nullptr, [&] { passSum += ReleaseCalls(*host, selection.vertices, mirrors); }}),
      };
      const size_t first = rows.size() - 4;
      for (size_t k = 0; k < 4; ++k) {
        Row floor = MakeRow("floor loop: " + rows[first + k].event, mesh, selection, symmetry, side);
        floor.leanMs = floors[k];
        rows[first + k].floorRatio = floors[k] > 0 ? rows[first + k].leanMs / floors[k] : -1;
        rows.push_back(floor);
      }
      if (passSum < 0) {
        std::fprintf(stderr, "orvinel_bench: the release pass summed to %lld\n", passSum);
      }
    }
    host->editOptions.symmetry = 0;
    std::vector<unsigned char> known;
    Row gathering = MakeRow("host calls only: gathering", mesh, selection, false, side);
    gathering.symmetry = "";
    gathering.leanMs = MedianMs(options, {nullptr, [&] { GatheringCalls(*host, known); }});
    const size_t callsBefore = host->callCount;
    GatheringCalls(*host, known);
    const double gatheringCalls = static_cast<double>(host->callCount - callsBefore);
    gathering.callsPerVertex = gatheringCalls / static_cast<double>(selection.vertices.size());
    // Here: the cost of one of the gathering's calls against one of the plain loop's.
    gathering.loopRatio = gathering.leanMs / gatheringCalls / callMs;
    rows.push_back(gathering);
    // A row of a time alone, with no symmetry to name.
    const auto timed = [&](const std::string& event, double ms) {
      Row row = MakeRow(event, mesh, selection, false, side);
      row.symmetry = "";
      row.leanMs = ms;
      rows.push_back(row);
    };
    timed("host calls only: hit test", hitTestMs);
    timed("host calls only: drag step", DragCallsMs(options, *host, selection.vertices));
    timed("plain loop: read and write each", loop);
  }

  if (mesh != Mesh::Grid) {
    return rows;
  }
  // Hover: pointer moves between two vertices of the grid, so that every move changes the element.
  const Selection& all = selections.front();
  const Point3 a = host->doc().object(0)->vertices[all.pressed].position;
  const Point3 b = host->doc().object(0)->vertices[all.pressed + side].position;
  bool atA = false;
  auto hover = [&] {
    atA = !atA;
    const Pixel p = PixelOf(*host, kFront, atA ? a : b);
    host->Mouse(kEventMouseMove, kFront, p.x, p.y, 0);
  };
  Row row = MakeRow("hover", mesh, all, false, side);
  row.selection = row.symmetry = "";
  row.selected = 0;
  TimeBothModes(options, *host, {nullptr, hover}, row);
  const size_t callsBefore = host->callCount;
  hover();
  row.callsPerVertex = static_cast<double>(host->callCount - callsBefore);  // per move, not per vertex
  rows.push_back(row);
  // An event that the plug-in answers at once (a drag with nothing listed, after a new activation): what
  // every event costs before any work, the router and the host's dispatch.
  host->Activate(false);
  host->Activate(true);
  Row answered = MakeRow("event answered at once", mesh, all, false, side);
  answered.selection = answered.symmetry = "";
  answered.selected = 0;
  TimeBothModes(options, *host,
                {nullptr, [&] { host->Mouse(kEventLeftButtonMove, kFront, 100, 100, kButtonLeft); }},
                answered);
  rows.push_back(answered);
  // The drawing passes of the four views that the host runs after every event asking for a redraw (a drag
  // step, a press, a release): part of each such event's time, spent mostly in the host.
  Row passes = answered;
  passes.event = "drawing passes of the four views";
  TimeBothModes(options, *host,
                {nullptr,
                 [&] {
                   for (int scene = 0; scene < 4; ++scene) {
                     host->Draw(scene);
                   }
                 }},
                passes);
  rows.push_back(passes);
  return rows;
}

}  // namespace bench
