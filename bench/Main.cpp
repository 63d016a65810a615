// orvinel_bench: the per-event table. Options:
//   --sizes 32,100,316,1000   grid sides (side x side vertices)
//   --strokes 10,100,1000     DRAW stroke lengths
//   --meshes grid,dense,one-sided,random-cube,outlier   the meshes of the MOVE rows
//   --plugin PATH             another build of the plug-in module (an earlier one, to compare)
//   --lean-only               skip the full-mode timings
//   --smoke                   the smallest sizes, one run each: a check that every row still runs

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <tuple>

#include "bench/Bench.h"
#include "host/HostFunctions.h"
#include "platform/HostModule.h"

namespace bench {

double TimeMs(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double MedianMs(const Options& options, const Event& ev) {
  std::vector<double> times;
  double spent = 0.0;
  while (static_cast<int>(times.size()) < options.fewestRuns ||
         (static_cast<int>(times.size()) < options.mostRuns && spent < options.budgetSeconds * 1000.0)) {
    if (ev.prepare) {
      spent += TimeMs(ev.prepare);
    }
    times.push_back(TimeMs(ev.run));
    spent += times.back();
  }
  std::sort(times.begin(), times.end());
  const size_t n = times.size();
  return n % 2 == 1 ? times[n / 2] : 0.5 * (times[n / 2 - 1] + times[n / 2]);
}

void TimeBothModes(const Options& options, sim::Host& host, const Event& ev, Row& row) {
  row.leanMs = MedianMs(options, ev);
  if (options.fullMode) {
    SetFullMode(host, true);
    row.fullMs = MedianMs(options, ev);
    SetFullMode(host, false);
  }
}

const char* MeshName(Mesh mesh) {
  switch (mesh) {
    case Mesh::Grid:
      return "grid";
    case Mesh::Dense:
      return "dense";
    case Mesh::OneSided:
      return "one-sided";
    case Mesh::RandomCube:
      return "random cube";
    case Mesh::Outlier:
      return "outlier";
  }
  return "";
}

Point3 MeshPosition(Mesh mesh, int side, int i, int j) {
  constexpr float kSpacing = 0.05f;  // 2.5 pixels in the front view: every vertex can be hit on its own
  const float centre = 0.5f * static_cast<float>(side - 1);
  // (i - centre) is exact, so column side - 1 - i lies at exactly -x: the grid is mirror-symmetric.
  const float across = static_cast<float>(i) - centre;
  const float up = static_cast<float>(j) - centre;
  switch (mesh) {
    case Mesh::Dense: {
      const float spacing = 4.0f / static_cast<float>(side);
      return {across * spacing, up * spacing, 0.0f};
    }
    case Mesh::OneSided:
      return {static_cast<float>(i + 1) * kSpacing, up * kSpacing, 0.0f};
    case Mesh::RandomCube: {
      // A hash of the vertex index: the same points in every build and run.
      uint32_t h = static_cast<uint32_t>(GridVertex(side, i, j)) * 2654435761u + 12345u;
      float c[3];
      for (float& value : c) {
        h ^= h >> 15;
        h *= 2246822519u;
        h ^= h >> 13;
        h *= 3266489917u;
        h ^= h >> 16;
        value = (static_cast<float>(h >> 8) / 16777216.0f - 0.5f) * 10.0f;
      }
      return {c[0], c[1], c[2]};
    }
    case Mesh::Outlier:
      if (i == side - 1 && j == side - 1) {
        return {1e30f, up * kSpacing, 0.0f};
      }
      return {across * kSpacing, up * kSpacing, 0.0f};
    case Mesh::Grid:
      break;
  }
  return {across * kSpacing, up * kSpacing, 0.0f};
}

int GridVertex(int side, int i, int j) { return j * side + i; }

std::unique_ptr<sim::Host> StartHost(const Options& options, int side, Mesh mesh) {
  auto host = std::make_unique<sim::Host>();
  host->lean = true;
  host->undoLimit = 4;
  if (!(options.plugin.empty() ? host->Load() : host->Load(options.plugin))) {
    std::fprintf(stderr, "orvinel_bench: the plug-in did not load\n");
    std::exit(1);
  }
  sim::Object& grid = host->doc().AddObject("grid");
  grid.vertices.reserve(static_cast<size_t>(side) * side);
  for (int j = 0; j < side; ++j) {
    for (int i = 0; i < side; ++i) {
      grid.AddVertex(MeshPosition(mesh, side, i, j));
    }
  }
  grid.faces.reserve(static_cast<size_t>(side) * side);
  for (int j = 0; j + 1 < side; ++j) {
    for (int i = 0; i + 1 < side; ++i) {
      const int v = GridVertex(side, i, j);
      grid.AddFace({v, v + 1, v + side + 1, v + side});
    }
  }
  host->editOptions.editVertex = 1;
  host->editOptions.editLine = host->editOptions.editFace = 0;
  host->Initialise();
  host->Activate(true);
  return host;
}

void BindHost() {
  static const bool bound = BindHostFunctions(FindHostSymbol, OpenHostModule(nullptr));
  if (!bound) {
    std::fprintf(stderr, "orvinel_bench: the host functions are not exported\n");
    std::exit(1);
  }
}

Pixel PixelOf(sim::Host& host, int scene, Point3 point) {
  const ScreenPoint s = host.scene(scene).WorldToScreen(point);
  return {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))};
}

void SetFullMode(sim::Host& host, bool full) {
  host.lean = !full;
  host.callLogEnabled = full;
  host.callLog.clear();
}

namespace {

std::string Number(double value, int digits) {
  if (value < 0) {
    return "-";
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

std::string Milliseconds(double ms) {
  if (ms < 0) {
    return "-";
  }
  return Number(ms, ms < 0.01 ? 5 : ms < 0.1 ? 4 : ms < 10 ? 3 : ms < 1000 ? 1 : 0);
}

std::string Count(double n) {
  if (n >= 1e6) {
    return Number(n / 1e6, n >= 1e7 ? 0 : 1) + "M";
  }
  if (n >= 1e3) {
    return Number(n / 1e3, n >= 1e4 ? 0 : 1) + "k";
  }
  return Number(n, 0);
}

// Least-squares slope of log(time) over log(size): time grows as size to that power.
void SetExponents(std::vector<Row>& rows) {
  std::map<std::tuple<std::string, std::string, std::string, bool>, std::vector<Row*>> groups;
  for (Row& row : rows) {
    groups[{row.event + "/" + row.mesh, row.selection, row.symmetry, row.vertices > 0}].push_back(&row);
  }
  for (auto& group : groups) {
    std::vector<Row*>& members = group.second;
    if (members.size() < 2) {
      continue;
    }
    const bool byVertices = members.front()->vertices != members.back()->vertices;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = static_cast<double>(members.size());
    Row* largest = members.front();
    for (Row* row : members) {
      const double size = byVertices ? row->vertices : row->selected;
      const double x = std::log(size);
      const double y = std::log(std::max(row->leanMs, 1e-6));
      sx += x;
      sy += y;
      sxx += x * x;
      sxy += x * y;
      if (size > (byVertices ? largest->vertices : largest->selected)) {
        largest = row;
      }
    }
    const double d = n * sxx - sx * sx;
    if (d > 0) {
      largest->exponent = (n * sxy - sx * sy) / d;
    }
  }
}

std::vector<int> ParseList(const char* text) {
  std::vector<int> values;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    values.push_back(std::atoi(item.c_str()));
  }
  return values;
}

// Names as MeshName gives them, with '-' for ' '.
bool ParseMeshes(const char* text, std::vector<Mesh>& meshes) {
  meshes.clear();
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    bool known = false;
    for (Mesh mesh : {Mesh::Grid, Mesh::Dense, Mesh::OneSided, Mesh::RandomCube, Mesh::Outlier}) {
      std::string name = MeshName(mesh);
      std::replace(name.begin(), name.end(), ' ', '-');
      if (item == name) {
        meshes.push_back(mesh);
        known = true;
      }
    }
    if (!known) {
      return false;
    }
  }
  return true;
}

}  // namespace

void PrintTable(std::vector<Row> rows, const Options& options) {
  SetExponents(rows);
  std::printf(
      "| event | mesh | selection | symmetry | vertices | selected | lean ms | full ms | host calls / vertex "
      "| host share | plug-in B / selected vertex | plug-in allocations / vertex | x plain loop | x floor "
      "loop "
      "| written search / this | growth exponent | drawing objects / draw |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (const Row& row : rows) {
    std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n",
                row.event.c_str(), row.mesh.c_str(), row.selection.c_str(), row.symmetry.c_str(),
                Count(row.vertices).c_str(), Count(row.selected).c_str(), Milliseconds(row.leanMs).c_str(),
                options.fullMode ? Milliseconds(row.fullMs).c_str() : "-",
                Number(row.callsPerVertex, row.callsPerVertex < 100 ? 2 : 0).c_str(),
                row.hostShare < 0 ? "-" : (Number(100.0 * row.hostShare, 0) + " %").c_str(),
                Number(row.bytesPerVertex, 1).c_str(), Number(row.allocationsPerVertex, 2).c_str(),
                Number(row.loopRatio, 1).c_str(), Number(row.floorRatio, 2).c_str(),
                Number(row.writtenRatio, row.writtenRatio < 100 ? 1 : 0).c_str(),
                Number(row.exponent, 2).c_str(), Number(row.drawObjects, 0).c_str());
  }
}

}  // namespace bench

int main(int argc, char** argv) {
  bench::Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc) {
      options.sides = bench::ParseList(argv[++i]);
    } else if (std::strcmp(argv[i], "--meshes") == 0 && i + 1 < argc) {
      if (!bench::ParseMeshes(argv[++i], options.meshes)) {
        std::fprintf(stderr, "orvinel_bench: unknown mesh in %s\n", argv[i]);
        return 2;
      }
    } else if (std::strcmp(argv[i], "--strokes") == 0 && i + 1 < argc) {
      options.strokes = bench::ParseList(argv[++i]);
    } else if (std::strcmp(argv[i], "--plugin") == 0 && i + 1 < argc) {
      options.plugin = argv[++i];
    } else if (std::strcmp(argv[i], "--lean-only") == 0) {
      options.fullMode = false;
    } else if (std::strcmp(argv[i], "--smoke") == 0) {
      options.sides = {32};
      options.strokes = {4, 10};
      options.fewestRuns = options.mostRuns = 1;
    } else {
      std::fprintf(stderr,
                   "usage: orvinel_bench [--sizes a,b,...] [--meshes a,b,...] [--strokes a,b,...] [--plugin "
                   "PATH] [--lean-only] "
                   "[--smoke]\n");
      return 2;
    }
  }
  std::vector<bench::Row> rows;
  for (int side : options.sides) {
    for (bench::Mesh mesh : options.meshes) {
      std::vector<bench::Row> move = bench::MoveRows(options, side, mesh);
      rows.insert(rows.end(), move.begin(), move.end());
      std::fprintf(stderr, "orvinel_bench: MOVE rows of the %s at %d x %d done\n", bench::MeshName(mesh),
                   side, side);
    }
  }
  for (int side : options.sides) {
    std::vector<bench::Row> draw = bench::DrawRows(options, side);
    rows.insert(rows.end(), draw.begin(), draw.end());
  }
  bench::PrintTable(rows, options);
  return 0;
}
