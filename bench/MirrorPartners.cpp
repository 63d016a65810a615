// The k-d tree mirror partner search against the plain search it replaces, on a 50 176-vertex mesh: a
// 224 x 224 height field over [-2, 2] x [-2, 2], mirror-symmetric in x, its vertices about 0.018 apart,
// so that the one-unit search radius holds thousands of vertices. Both work on positions already read
// from the host; the argument is the number of listed vertices, spread evenly over the mesh.

#include "move/MirrorPartners.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tests/move/WrittenMirrorSearch.h"

namespace {

constexpr int kSide = 224;

const std::vector<MirrorCandidate>& Mesh() {
  static const std::vector<MirrorCandidate> mesh = [] {
    std::vector<MirrorCandidate> vertices;
    const float step = 4.0f / (kSide - 1);
    for (int j = 0; j < kSide; ++j) {
      for (int i = 0; i < kSide; ++i) {
        const float x = (static_cast<float>(i) - (kSide - 1) / 2.0f) * step;
        const float z = (static_cast<float>(j) - (kSide - 1) / 2.0f) * step;
        vertices.push_back({j * kSide + i, {x, 0.3f * std::cos(x) * std::sin(z), z}});
      }
    }
    return vertices;
  }();
  return mesh;
}

std::vector<Point3> MirrorPoints(int count) {
  const std::vector<MirrorCandidate>& mesh = Mesh();
  std::vector<Point3> points;
  for (int k = 0; k < count; ++k) {
    points.push_back(MirrorX(mesh[static_cast<size_t>(k) * mesh.size() / count].position));
  }
  return points;
}

void WrittenSearch(benchmark::State& state) {
  const std::vector<Point3> points = MirrorPoints(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (Point3 m : points) {
      benchmark::DoNotOptimize(PartnerAsWritten(Mesh(), m));
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void IndexedSearch(benchmark::State& state) {
  const std::vector<Point3> points = MirrorPoints(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const MirrorIndex index(Mesh());  // built once per call, as FindMirrorPartners does
    for (Point3 m : points) {
      benchmark::DoNotOptimize(index.FindPartner(m));
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(WrittenSearch)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(IndexedSearch)->Arg(64)->Arg(1024)->Arg(kSide* kSide)->Unit(benchmark::kMillisecond);
