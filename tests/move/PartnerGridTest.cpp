// The grid partner search against the written search over the sound candidate set (the vertex itself
// and the vertices across the plane x = 0), on point sets built to break it: exact ties and distances of
// exactly 1 on lattices, duplicates, one-sided sets, dense clusters with far queries (the coarse cells),
// flat sets, outliers up to 3e38, rounding at the radius.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "move/PartnerGrid.h"
#include "tests/move/WrittenMirrorSearch.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Points drawn from one seed; the raw engine output keeps the sets the same in every build.
class PointSource {
 public:
  explicit PointSource(uint32_t seed) : engine_(seed) {}
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(engine_() % n); }
  float Uniform(float low, float high) {
    return low + static_cast<float>(engine_()) / 4294967296.0f * (high - low);
  }
  float Lattice(float step) { return (static_cast<float>(Below(17)) - 8.0f) * step; }
  Point3 Near(Point3 p, float spread) {
    return {p.x + Uniform(-spread, spread), p.y + Uniform(-spread, spread), p.z + Uniform(-spread, spread)};
  }

 private:
  std::mt19937 engine_;
};

// A point set; each kind stresses one part of the grid.
struct PointSet {
  const char* name;
  std::function<Point3(PointSource&, const std::vector<MirrorCandidate>&)> point;
  uint32_t awkwardOneIn = 6;  // how often an awkward point (below) is drawn instead
};

// Something awkward given the points so far: a duplicate, a point on the plane, one exactly 1 from a
// mirror image along an axis or at (0.6, 0.8) off it, one just beyond, one not finite, a huge one.
Point3 Awkward(PointSource& source, const std::vector<MirrorCandidate>& sofar) {
  if (sofar.empty()) {
    return {1.0f, 0.0f, 0.0f};
  }
  const Point3 base = sofar[source.Below(static_cast<uint32_t>(sofar.size()))].position;
  Point3 m = MirrorX(base);
  float* axis = source.Below(3) == 0 ? &m.x : source.Below(2) == 0 ? &m.y : &m.z;
  switch (source.Below(9)) {
    case 0:
      return base;
    case 1:
      return {source.Below(2) == 0 ? 0.0f : -0.0f, base.y, base.z};
    case 2:
      *axis += source.Below(2) == 0 ? 1.0f : -1.0f;
      return m;
    case 3:
      *axis = std::nextafter(*axis + 1.0f, kInf);
      return m;
    case 4:
      return {m.x + 0.6f, m.y + 0.8f, m.z};
    case 5:
      return {base.x, source.Below(2) == 0 ? kNaN : kInf, base.z};
    case 6:
      return {source.Below(2) == 0 ? 1e30f : -3e38f, base.y, base.z};
    case 7:
      return {base.x, 3e38f, -1e30f};
    default:
      return m;
  }
}

const std::vector<PointSet>& PointSets() {
  static const std::vector<PointSet> sets = {
      {"lattice 1/4",
       [](PointSource& s, const auto&) {
         return Point3{s.Lattice(0.25f), s.Lattice(0.25f), s.Lattice(0.25f)};
       }},
      {"lattice 1/2",
       [](PointSource& s, const auto&) {
         return Point3{s.Lattice(0.5f), s.Lattice(0.5f), s.Lattice(0.5f)};
       }},
      {"random cube",
       [](PointSource& s, const auto&) {
         return Point3{s.Uniform(-3, 3), s.Uniform(-3, 3), s.Uniform(-3, 3)};
       }},
      {"one-sided",
       [](PointSource& s, const auto&) {
         return Point3{s.Below(50) == 0 ? -s.Uniform(0, 0.3f) : s.Uniform(0.001f, 4), s.Uniform(-2, 2),
                       s.Uniform(-2, 2)};
       }},
      {"flat grid",
       [](PointSource& s, const auto&) {
         return Point3{s.Lattice(0.05f), s.Lattice(0.05f), 0.0f};
       }},
      {"hollow shell",
       [](PointSource& s, const auto&) {
         // Across the plane from a small cluster, a dense shell of radius 0.6 around its mirror image:
         // tiny cells, and every partner many cells away from the mirror point.
         if (s.Below(2) == 0) {
           return s.Near({1.0f, 0.0f, 0.0f}, 0.05f);
         }
         Point3 d = s.Near({0.0f, 0.0f, 0.0f}, 1.0f);
         const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
         d = length > 0.1f ? (0.6f / length) * d : Point3{0.6f, 0.0f, 0.0f};
         return Point3{-1.0f + d.x, d.y, d.z};
       },
       400},
      {"duplicates",
       [](PointSource& s, const auto& sofar) {
         return sofar.empty() || s.Below(3) == 0
                    ? Point3{s.Lattice(0.25f), s.Lattice(0.5f), 0.0f}
                    : sofar[s.Below(static_cast<uint32_t>(sofar.size()))].position;
       }},
      {"mirror images",
       [](PointSource& s, const auto& sofar) {
         // A symmetric model: exact mirror images of earlier points (so duplicates too), with either zero
         // in y and z.
         const float zero = s.Below(2) == 0 ? 0.0f : -0.0f;
         if (sofar.empty() || s.Below(3) == 0) {
           return Point3{s.Lattice(0.125f), s.Below(2) == 0 ? zero : s.Lattice(0.25f), zero};
         }
         const Point3 p = sofar[s.Below(static_cast<uint32_t>(sofar.size()))].position;
         return Point3{-p.x, p.y == 0.0f ? zero : p.y, p.z == 0.0f ? -zero : p.z};
       }},
      {"exact images above a random cloud",
       [](PointSource& s, const auto& sofar) {
         // The queries, taken in the order of their cells (z last), go from a part where m's own cell
         // seldom finishes one to a part where it finishes nearly all, and back on the next side.
         if (s.Below(2) == 0) {
           return Point3{s.Uniform(-3, 3), s.Uniform(-3, 3), s.Uniform(-3, -0.5f)};
         }
         const Point3 p = sofar.empty() ? Point3{0.5f, 0.5f, 0.5f}
                                        : sofar[s.Below(static_cast<uint32_t>(sofar.size()))].position;
         return p.z > 0.0f ? MirrorX(p) : Point3{s.Lattice(0.25f), s.Lattice(0.25f), 2.5f + s.Lattice(0.25f)};
       }},
      {"outliers",
       [](PointSource& s, const auto&) {
         const float far[] = {1e30f, -1e30f, 3e38f, -3e38f};
         return s.Below(30) == 0 ? Point3{far[s.Below(4)], s.Uniform(-1, 1), far[s.Below(4)] * 0.0f}
                                 : Point3{s.Uniform(-2, 2), s.Uniform(-2, 2), s.Uniform(-0.5f, 0.5f)};
       }},
  };
  return sets;
}

TEST(PartnerGrid, AnswersExactlyAsTheWrittenSearchAcrossThePlane) {
  PartnerGrid grid;  // one grid for every set: its storage is reused from build to build
  for (const PointSet& set : PointSets()) {
    int found = 0;
    int queries = 0;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
      PointSource source(seed);
      const int count = static_cast<int>(source.Below(seed % 8 == 0 ? 3000 : 300));
      std::vector<MirrorCandidate> candidates;
      int vertex = 0;
      for (int i = 0; i < count; ++i) {
        vertex += 1 + static_cast<int>(source.Below(3));  // gaps: vertices that no face uses
        const Point3 p =
            source.Below(set.awkwardOneIn) == 0 ? Awkward(source, candidates) : set.point(source, candidates);
        candidates.push_back({vertex, p});
      }
      // Every candidate but one in five as a listed vertex, and listed vertices that are no candidate (no
      // face uses them) at points of the set and awkward points; a vertex is a candidate itself when it
      // is one.
      std::vector<MirrorCandidate> listed;
      std::vector<Point3> positions(static_cast<std::size_t>(vertex + 41), Point3{kNaN, kNaN, kNaN});
      std::vector<unsigned char> roles(positions.size(), 0);
      for (const MirrorCandidate& c : candidates) {
        positions[c.vertex] = c.position;
        roles[c.vertex] = kPartnerCandidate | kPartnerItself;
        if (source.Below(5) != 0) {
          roles[c.vertex] |= kPartnerAsked;
          listed.push_back(c);
        }
      }
      for (int i = 0; i < 40; ++i) {
        const int u = vertex + 1 + i;
        positions[u] = i % 2 == 0 ? set.point(source, candidates) : Awkward(source, candidates);
        roles[u] = kPartnerAsked;
        listed.push_back({u, positions[u]});
      }
      std::vector<int> partners;
      grid.FindPartners(positions, roles, partners);
      ASSERT_EQ(partners.size(), positions.size());
      for (std::size_t u = 0; u < positions.size(); ++u) {
        if ((roles[u] & kPartnerAsked) == 0) {
          EXPECT_EQ(partners[u], -1) << set.name << ", seed " << seed << ", vertex " << u << " not asked for";
        }
      }
      for (const MirrorCandidate& v : listed) {
        const int expected = PartnerAcrossAsWritten(candidates, v.vertex, v.position);
        ASSERT_EQ(partners[v.vertex], expected)
            << set.name << ", seed " << seed << ", vertex " << v.vertex << " at (" << v.position.x << ", "
            << v.position.y << ", " << v.position.z << ")";
        found += expected >= 0 && expected != v.vertex ? 1 : 0;
        ++queries;
      }
    }
    // Each set must find partners across the plane, and not for every vertex.
    EXPECT_GT(found, 0) << set.name;
    EXPECT_LT(found, queries) << set.name;
  }
}

// Cases by hand: the candidate rule and the written tie and radius rules.
TEST(PartnerGrid, CandidateRuleTiesAndRadius) {
  struct Case {
    const char* what;
    std::vector<MirrorCandidate> candidates;
    MirrorCandidate listed;
    int partner;
  };
  const std::vector<Case> cases = {
      {"a vertex on the plane has no partner",
       {{1, {-0.0f, 0, 0}}, {2, {0.0f, 0, 0}}},
       {2, {0.0f, 0, 0}},
       -1},
      {"a seam vertex is no partner", {{0, {0.0f, 0, 0}}, {1, {0.5f, 0, 0}}}, {1, {0.5f, 0, 0}}, 1},
      {"a same-side vertex is no partner", {{0, {0.2f, 0, 0}}, {1, {0.5f, 0, 0}}}, {1, {0.5f, 0, 0}}, 1},
      {"across the plane wins over itself when nearer",
       {{0, {-0.45f, 0, 0}}, {1, {0.5f, 0, 0}}},
       {1, {0.5f, 0, 0}},
       0},
      {"itself wins a tie with a lower index", {{0, {-0.5f, 0, 1}}, {1, {0.5f, 0, 0}}}, {1, {0.5f, 0, 0}}, 1},
      {"a higher index wins a tie with itself",
       {{1, {0.5f, 0, 0}}, {2, {-0.5f, 0, 1}}},
       {1, {0.5f, 0, 0}},
       2},
      {"exactly 1 away is accepted", {{3, {-2.0f, 1, 0}}, {4, {2.0f, 0, 0}}}, {4, {2.0f, 0, 0}}, 3},
      {"just beyond 1 is not",
       {{3, {-2.0f, std::nextafter(1.0f, 2.0f), 0}}, {4, {2.0f, 0, 0}}},
       {4, {2.0f, 0, 0}},
       -1},
      {"the higher of equal candidates",
       {{5, {-1, 0, 0}}, {9, {-1, 0, 0}}, {7, {-1, 0, 0}}},
       {1, {1, 0, 0}},
       9},
      {"the highest of the exact images, whatever the zeros' signs",
       {{3, {-1, 0, 0}}, {8, {-1, -0.0f, -0.0f}}, {6, {-1, 0, -0.0f}}},
       {1, {1, -0.0f, 0}},
       8},
      {"an image whose difference squares to 0 ties with the exact one",
       {{4, {-1, 0, 0}}, {7, {-1, 1e-30f, 0}}},
       {1, {1, 0, 0}},
       7},
      {"an image 1e-30 off loses the tie to a higher exact one",
       {{7, {-1, 0, 0}}, {4, {-1, 1e-30f, 0}}},
       {1, {1, 0, 0}},
       7},
      {"itself at distance 0 beside an exact image",
       {{2, {-1e-30f, 0, 0}}, {5, {1e-30f, 0, 0}}},
       {5, {1e-30f, 0, 0}},
       5},
      {"an outlier's exact mirror image", {{5, {-1e30f, 0, 0}}, {6, {-3e38f, 0, 0}}}, {1, {1e30f, 0, 0}}, 5},
      {"outliers are nobody else's partner", {{5, {-1e30f, 0, 0}}, {6, {-3e38f, 0, 0}}}, {1, {1, 0, 0}}, -1},
      {"nothing within reach", {{5, {-9, 0, 0}}}, {1, {3, 0, 0}}, -1},
      {"a vertex that no face uses is not its own partner", {{5, {-9, 0, 0}}}, {1, {0.5f, 0, 0}}, -1},
  };
  PartnerGrid grid;
  for (const Case& c : cases) {
    // The listed vertex is a candidate itself when it is among the candidates (a face uses it).
    std::vector<Point3> positions(16);
    std::vector<unsigned char> roles(positions.size(), 0);
    for (const MirrorCandidate& candidate : c.candidates) {
      positions[candidate.vertex] = candidate.position;
      roles[candidate.vertex] = kPartnerCandidate | kPartnerItself;
    }
    positions[c.listed.vertex] = c.listed.position;
    roles[c.listed.vertex] |= kPartnerAsked;
    std::vector<int> partners;
    grid.FindPartners(positions, roles, partners);
    EXPECT_EQ(partners[c.listed.vertex], c.partner) << c.what;
    std::vector<MirrorCandidate> sorted = c.candidates;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.vertex < b.vertex; });
    EXPECT_EQ(PartnerAcrossAsWritten(sorted, c.listed.vertex, c.listed.position), c.partner) << c.what;
  }
}

}  // namespace
