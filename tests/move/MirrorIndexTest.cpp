// The k-d tree partner search against the search it replaces: every candidate compared in ascending
// vertex order, on randomised point sets full of exact ties, distances of exactly 1 and duplicates.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "move/MirrorPartners.h"
#include "tests/move/WrittenMirrorSearch.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Point sets drawn from one seed. The raw engine output keeps the sets the same in every build.
class PointSource {
 public:
  explicit PointSource(uint32_t seed) : engine_(seed) {}

  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(engine_() % n); }

  // On a lattice of spacing 1/4 or 1/2 (exact ties and exact unit distances everywhere), or anywhere.
  float Coordinate(int kind) {
    switch (kind) {
      case 0:
        return (static_cast<float>(Below(17)) - 8.0f) * 0.25f;
      case 1:
        return (static_cast<float>(Below(17)) - 8.0f) * 0.5f;
      default:
        return static_cast<float>(engine_()) / 4294967296.0f * 6.0f - 3.0f;
    }
  }

  Point3 Point(int kind) { return {Coordinate(kind), Coordinate(kind), Coordinate(kind)}; }

  // Something awkward, given the points so far: a duplicate, a point at x = 0, one exactly one unit
  // from a mirror image along an axis, one just beyond that, a non-finite one, a huge one.
  Point3 Special(const std::vector<MirrorCandidate>& sofar, int kind) {
    const Point3 base =
        sofar.empty() ? Point(kind) : sofar[Below(static_cast<uint32_t>(sofar.size()))].position;
    Point3 m = MirrorX(base);
    float* axis = Below(3) == 0 ? &m.x : Below(2) == 0 ? &m.y : &m.z;
    switch (Below(8)) {
      case 0:
        return base;
      case 1:
        return {0.0f, base.y, base.z};
      case 2:
        *axis += Below(2) == 0 ? 1.0f : -1.0f;
        return m;
      case 3:
        *axis = std::nextafter(*axis + 1.0f, kInf);
        return m;
      case 4:
        return {base.x, Below(2) == 0 ? kNaN : kInf, base.z};
      case 5:
        return {Below(2) == 0 ? 1e30f : -3e38f, base.y, base.z};
      default:
        return m;  // the mirror image itself
    }
  }

 private:
  std::mt19937 engine_;
};

std::vector<MirrorCandidate> RandomCandidates(PointSource& source, int count, int kind) {
  std::vector<MirrorCandidate> candidates;
  int vertex = 0;
  for (int i = 0; i < count; ++i) {
    vertex += 1 + static_cast<int>(source.Below(3));  // vertex indices with gaps (unreferenced vertices)
    const Point3 p = source.Below(4) == 0 ? source.Special(candidates, kind) : source.Point(kind);
    candidates.push_back({vertex, p});
  }
  return candidates;
}

TEST(MirrorIndex, AnswersExactlyAsTheSearchOverEveryCandidate) {
  int partnersFound = 0;
  int queries = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    PointSource source(seed);
    const int kind = static_cast<int>(seed % 3);
    const int count = static_cast<int>(source.Below(seed % 10 == 0 ? 2000 : 120));
    std::vector<MirrorCandidate> candidates = RandomCandidates(source, count, kind);

    // The index must not depend on the order in which it is given the candidates.
    std::vector<MirrorCandidate> shuffled = candidates;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(seed));
    const MirrorIndex index(shuffled);

    std::vector<Point3> points;
    for (const MirrorCandidate& c : candidates) {
      points.push_back(MirrorX(c.position));
    }
    for (int i = 0; i < 20; ++i) {
      points.push_back(source.Point(kind));
      points.push_back(source.Special(candidates, kind));
    }
    for (Point3 m : points) {
      const int expected = PartnerAsWritten(candidates, m);
      ASSERT_EQ(index.FindPartner(m), expected)
          << "seed " << seed << " at (" << m.x << ", " << m.y << ", " << m.z << ")";
      partnersFound += expected >= 0 ? 1 : 0;
      ++queries;
    }
  }
  // The sets must exercise both answers, not only "no partner".
  EXPECT_GT(partnersFound, queries / 4);
  EXPECT_LT(partnersFound, queries);
}

TEST(MirrorIndex, FlatAndCoincidentSets) {
  // All on one plane x = 0.5 (the split axis must not be x), and many copies of one point (the tie goes
  // to the highest vertex among them).
  std::vector<MirrorCandidate> flat;
  std::vector<MirrorCandidate> coincident;
  for (int i = 0; i < 400; ++i) {
    flat.push_back({i, {0.5f, static_cast<float>(i % 20) * 0.25f, static_cast<float>(i / 20) * 0.25f}});
    coincident.push_back({i * 2, {-0.75f, 1.0f, 2.0f}});
  }
  const MirrorIndex flatIndex(flat);
  const MirrorIndex coincidentIndex(coincident);
  for (int i = 0; i < 400; ++i) {
    const Point3 m = MirrorX(flat[i].position);
    EXPECT_EQ(flatIndex.FindPartner(m), PartnerAsWritten(flat, m)) << i;
  }
  EXPECT_EQ(coincidentIndex.FindPartner({0.75f, 1.0f, 2.0f}), -1);    // 1.5 away
  EXPECT_EQ(coincidentIndex.FindPartner({-0.25f, 1.0f, 2.0f}), 798);  // exactly 1.0 away
  EXPECT_EQ(coincidentIndex.FindPartner({-0.75f, 1.0f, 2.0f}), 798);
}

TEST(MirrorIndex, EmptyAndNonFinite) {
  EXPECT_EQ(MirrorIndex({}).FindPartner({1, 2, 3}), -1);
  const MirrorIndex index({{3, {kNaN, 0, 0}}, {5, {kInf, 0, 0}}, {7, {1, 0, 0}}});
  EXPECT_EQ(index.FindPartner({kInf, 0, 0}), -1);
  EXPECT_EQ(index.FindPartner({1, kNaN, 0}), -1);
  EXPECT_EQ(index.FindPartner({1.5f, 0, 0}), 7);
}

}  // namespace
