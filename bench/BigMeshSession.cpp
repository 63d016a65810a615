// MOVE mode on a big mesh through the real plug-in module in the simulated host: a press that gathers a
// selection of every face of a grid and finds the mirror partners, one drag step, and a release that
// places the partners. The argument is the grid's side; the mesh has side x side vertices.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "host/EventCodes.h"
#include "sim/Host.h"

namespace {

constexpr int kFront = 1;

// A grid in the plane z = 0 over [-2, 2] x [-2, 2], symmetric in x, every face selected.
std::unique_ptr<sim::Host> GridHost(int side) {
  auto host = std::make_unique<sim::Host>();
  host->callLogEnabled = false;
  if (!host->Load()) {
    return nullptr;
  }
  sim::Object& grid = host->doc().AddObject("grid");
  const float step = 4.0f / static_cast<float>(side - 1);
  for (int j = 0; j < side; ++j) {
    for (int i = 0; i < side; ++i) {
      grid.AddVertex({-2.0f + step * static_cast<float>(i), -2.0f + step * static_cast<float>(j), 0.0f});
    }
  }
  for (int j = 0; j + 1 < side; ++j) {
    for (int i = 0; i + 1 < side; ++i) {
      const int v = j * side + i;
      host->doc().SelectFace(0, grid.AddFace({v, v + 1, v + side + 1, v + side}));
    }
  }
  host->editOptions.editVertex = host->editOptions.editLine = host->editOptions.editFace = 1;
  host->editOptions.symmetry = 1;
  host->Initialise();
  host->Activate(true);
  return host;
}

void MoveWholeGrid(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  std::unique_ptr<sim::Host> host = GridHost(side);
  if (host == nullptr) {
    state.SkipWithError("the plug-in did not load");
    return;
  }
  const ScreenPoint corner = host->scene(kFront).WorldToScreen({2.0f, 2.0f, 0.0f});
  const int x = static_cast<int>(std::lround(corner.x));
  const int y = static_cast<int>(std::lround(corner.y));
  for (auto _ : state) {
    host->Mouse(kEventLeftButtonDown, kFront, x, y, kButtonLeft);
    host->Mouse(kEventLeftButtonMove, kFront, x + 1, y, kButtonLeft);
    host->Mouse(kEventLeftButtonUp, kFront, x + 1, y, 0);
    host->Mouse(kEventLeftButtonDown, kFront, x + 1, y, kButtonLeft);
    host->Mouse(kEventLeftButtonMove, kFront, x, y, kButtonLeft);
    host->Mouse(kEventLeftButtonUp, kFront, x, y, 0);
  }
  if (host->undoCount == 0 || !host->misuseLog.empty()) {
    state.SkipWithError("the drags moved nothing, or misused the host");
  }
  state.counters["vertices"] = static_cast<double>(side) * side;
  state.SetItemsProcessed(state.iterations() * 2);
}

BENCHMARK(MoveWholeGrid)->Arg(32)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
