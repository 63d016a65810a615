#include "move/PartnerGrid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace {

// How far from a mirror point a candidate may lie on one axis and still be accepted, with room to spare:
// d <= 1 needs |dx| <= 1 + 1e-6 whatever the rounding, and every reach below is computed so that
// rounding can only widen it.
constexpr double kReach = 1.001;
// Relative room for the rounding of d (a few single-precision steps) and of the cell indices.
constexpr double kRoundingRoom = 1e-5;
// Room in cell units for the rounding of a coordinate's cell index.
constexpr double kIndexRoom = 1e-6;
// Relative and absolute room on the distance along one axis within which a candidate can be accepted:
// d <= best needs |dx| <= sqrt(best) (1 + 2^-23), and a difference below kSmallestGap may square to 0.
constexpr double kRadiusRoom = 1e-4;
constexpr double kSmallestGap = 1e-15;
// Bounds below this are not trusted: a squared difference that small may underflow, and d with it.
constexpr double kSmallestBound = 1e-15;
// Fine cells at most this much smaller than the radius are searched ring by ring alone.
constexpr double kCoarseBelow = 0.25;
// Candidates per cell aimed at (fewer, smaller cells cost more in cells looked at than they save in
// candidates compared), and at most this many cells along one axis and in all.
constexpr double kCandidatesPerCell = 4.0;
constexpr int kMostCellsPerAxis = 1 << 20;
constexpr double kMostCells = 1 << 23;
// Cells no smaller than this, so that the rings' bound stays far above the range where squares of
// single-precision differences underflow and lose their relative accuracy.
constexpr double kSmallestCell = 1e-6;
// The robust box: the quantiles of a sample of at most kSampleSize candidates, widened on each side by
// kBoxWidening of its width (and never beyond the candidates' own extents).
constexpr std::size_t kSampleSize = 4096;
constexpr double kQuantile = 0.05;
constexpr double kBoxWidening = 0.5;
// The fine cells start this much of a cell before the box, so that the points of a regular mesh, whose
// spacing often divides the cell size, seldom lie on a face between cells, where a query cannot be
// finished in its own cell.
constexpr double kOriginShift = 0.381966;
// How often a query compares m's own cell alone first when that seldom finishes it, and the score up to
// which queries that it finished count (Search).
constexpr std::size_t kOwnCellProbe = 16;
constexpr int kOwnCellTrust = 4;
// The ring after which a query asks whether the coarse cells are cheaper.
constexpr int kCoarseRing = 3;

double Axis(Point3 p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// Always this expression, so that it rounds as the written search does.
float SquaredDistance(Point3 a, Point3 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// Keeps the candidate at squared distance d when nearer than the best so far, or as near with a higher
// vertex index.
void Consider(int vertex, float d, float& best, int& bestVertex) {
  if (d < best || (d == best && vertex > bestVertex)) {
    best = d;
    bestVertex = vertex;
  }
}

// Whether every candidate at least sqrt(bound) away (a sum of squared gaps on the axes, each made
// smaller than the true gap by more than any rounding) has a squared distance above best: d rounds to at
// least the sum of the squares less a few single-precision steps.
bool Beyond(double bound, float best) {
  return bound > kSmallestBound * kSmallestBound && bound * (1.0 - kRoundingRoom) > best;
}

// Cells along each axis for cells of size over extent, by the caps above.
int CellsAlong(double extent, double size) {
  return static_cast<int>(std::min<double>(kMostCellsPerAxis, std::max(1.0, std::ceil(extent / size))));
}

double CellsFor(const double extent[3], double size) {
  return static_cast<double>(CellsAlong(extent[0], size)) * CellsAlong(extent[1], size) *
         CellsAlong(extent[2], size);
}

}  // namespace

float MirrorSquaredDistance(Point3 p, Point3 c) { return SquaredDistance({-p.x, p.y, p.z}, c); }

int PartnerGrid::Level::Cell(double coordinate, int axis) const {
  // Monotone in coordinate (each step is), which is all the searches rely on; clamped into the box.
  return CellAt((coordinate - origin[axis]) * inverse, axis);
}

int PartnerGrid::Level::CellAt(double t, int axis) const {
  if (!(t >= 0.0)) {
    return 0;
  }
  return t >= count[axis] ? count[axis] - 1 : static_cast<int>(t);
}

std::uint32_t PartnerGrid::Level::CellOf(Point3 p) const {
  return static_cast<std::uint32_t>(
      (static_cast<std::size_t>(Cell(p.z, 2)) * count[1] + Cell(p.y, 1)) * count[0] + Cell(p.x, 0));
}

void PartnerGrid::Level::Begin() {
  inverse = 1.0 / size;
  start.assign(static_cast<std::size_t>(count[0]) * count[1] * count[2] + 1, 0);
}

void PartnerGrid::Level::Sum() {
  // Each cell's start becomes the end of its entries; placing an entry steps it back by one.
  for (std::size_t c = 1; c < start.size(); ++c) {
    start[c] += start[c - 1];
  }
  entries = start.back();
  blocks.resize(entries / 4 + 1);
  // The lanes after the last entry: infinitely far from every mirror point.
  constexpr float kFar = std::numeric_limits<float>::infinity();
  for (std::size_t e = entries; e < 4 * blocks.size(); ++e) {
    Block& block = blocks[e / 4];
    block.x[e % 4] = block.y[e % 4] = block.z[e % 4] = kFar;
    block.vertex[e % 4] = -1;
  }
  built = true;
}

void PartnerGrid::Level::Fill(const Level& items) {
  Begin();
  for (std::size_t e = 0; e < items.entries; ++e) {
    Count(CellOf(items.At(e).position));
  }
  Sum();
  for (std::size_t e = 0; e < items.entries; ++e) {
    const Entry item = items.At(e);
    Place(CellOf(item.position), item);
  }
}

double PartnerGrid::Level::Gap(double coordinate, int cell, int axis) const {
  // In cell units; the border cells reach on outwards (they hold what lies beyond the box).
  const double t = (coordinate - origin[axis]) * inverse;
  const double below = cell > 0 ? cell - t : 0.0;
  const double above = cell < count[axis] - 1 ? t - (cell + 1) : 0.0;
  const double gap = std::max({below, above, 0.0}) - kIndexRoom;
  return gap > 0.0 ? gap * size * (1.0 - kRoundingRoom) : 0.0;
}

PartnerGrid::Nearest::Nearest(Point3 mirror, float best, int bestVertex)
    : m(mirror), best(best), bestVertex(bestVertex) {}

void PartnerGrid::Nearest::Open() {
  mx = Lanes{m.x, m.x, m.x, m.x};
  my = Lanes{m.y, m.y, m.y, m.y};
  mz = Lanes{m.z, m.z, m.z, m.z};
  distance = Lanes{best, best, best, best};
  vertex = IntLanes{bestVertex, bestVertex, bestVertex, bestVertex};
}

void PartnerGrid::Nearest::Compare(const Block& block) {
  // d lane by lane, in the order of SquaredDistance; a lane keeps the entry when it is nearer than its
  // best, or as near with a higher vertex index.
  Lanes x, y, z;
  IntLanes v;
  std::memcpy(&x, block.x, sizeof x);
  std::memcpy(&y, block.y, sizeof y);
  std::memcpy(&z, block.z, sizeof z);
  std::memcpy(&v, block.vertex, sizeof v);
  const Lanes dx = mx - x;
  const Lanes dy = my - y;
  const Lanes dz = mz - z;
  const Lanes d = dx * dx + dy * dy + dz * dz;
  const IntLanes better = (d < distance) | ((d == distance) & (v > vertex));
  distance = (Lanes)(((IntLanes)d & better) | ((IntLanes)distance & ~better));
  vertex = (v & better) | (vertex & ~better);
}

void PartnerGrid::Nearest::Merge() {
  // Without a branch: which lane wins varies from query to query.
  for (int lane = 0; lane < 4; ++lane) {
    const float d = distance[lane];
    const int v = vertex[lane];
    const bool better = (d < best) | ((d == best) & (v > bestVertex));
    best = better ? d : best;
    bestVertex = better ? v : bestVertex;
  }
}

void PartnerGrid::Level::ScanEach(std::uint32_t first, std::uint32_t last, Nearest& nearest) const {
  for (std::uint32_t e = first; e < last; ++e) {
    const Entry entry = At(e);
    Consider(entry.vertex, SquaredDistance(nearest.m, entry.position), nearest.best, nearest.bestVertex);
  }
}

void PartnerGrid::Level::Scan(std::uint32_t first, std::uint32_t last, Nearest& nearest) const {
#if defined(__SSE2__) || defined(__wasm_simd128__) || defined(__ARM_NEON)
  if (first == last) {
    return;
  }
  for (std::uint32_t b = first / 4; b <= (last - 1) / 4; ++b) {
    nearest.Compare(blocks[b]);
  }
#else
  // Without a vector unit the lanes are four scalar comparisons each, and the entries beside the run
  // cost as much as its own: one by one instead.
  ScanEach(first, last, nearest);
#endif
}

void PartnerGrid::Level::Row(int i0, int i1, int j, int k, Nearest& nearest) const {
  const Point3 m = nearest.m;
  const double gapY = Gap(m.y, j, 1);
  const double gapZ = Gap(m.z, k, 2);
  const double acrossRow = gapY * gapY + gapZ * gapZ;
  if (Beyond(acrossRow, nearest.best)) {
    return;
  }
  const std::size_t rowStart = (static_cast<std::size_t>(k) * count[1] + j) * count[0];
  for (int i = i0; i <= i1; ++i) {
    const double gapX = Gap(m.x, i, 0);
    if (Beyond(acrossRow + gapX * gapX, nearest.best)) {
      continue;
    }
    Scan(start[rowStart + i], start[rowStart + i + 1], nearest);
  }
}

namespace {

bool IsCandidate(Point3 p) { return p.x != 0.0f && IsFinite(p); }

// Calls visit(u) for each vertex u whose role has a bit of mask, in ascending order, eight roles at a
// time where none has: a small selection's few candidates and queries among a million vertices.
template <typename Visit>
void ForEachWithRole(const std::vector<unsigned char>& roles, unsigned char mask, Visit visit) {
  constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
  const std::uint64_t masks = kEveryByte * mask;
  std::size_t u = 0;
  for (; u + 8 <= roles.size(); u += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, &roles[u], sizeof eight);
    if ((eight & masks) == 0) {
      continue;
    }
    for (std::size_t k = u; k < u + 8; ++k) {
      if ((roles[k] & mask) != 0) {
        visit(k);
      }
    }
  }
  for (; u < roles.size(); ++u) {
    if ((roles[u] & mask) != 0) {
      visit(u);
    }
  }
}

}  // namespace

void PartnerGrid::Build(const std::vector<Point3>& positions, const std::vector<unsigned char>& roles,
                        std::vector<int>& cells) {
  // Each side's count, extents and a sample of its candidates, evenly spread: every stride-th, the
  // stride doubled (and every other sample dropped) whenever the sample has grown to twice its size.
  for (Side* side : {&sides_[0], &sides_[1]}) {
    side->size = 0;
    side->fine.built = side->coarse.built = false;
    side->sample.clear();
    side->stride = side->untilSample = 1;
    side->asked = 0;
    side->ownScore = kOwnCellTrust;
  }
  ForEachWithRole(roles, kPartnerCandidate, [&](std::size_t u) {
    const Point3 p = positions[u];
    if (!IsCandidate(p)) {
      return;
    }
    Side& side = sides_[p.x > 0.0f];
    if (side.size++ == 0) {
      side.low = side.high = p;
    }
    side.low = {std::min(side.low.x, p.x), std::min(side.low.y, p.y), std::min(side.low.z, p.z)};
    side.high = {std::max(side.high.x, p.x), std::max(side.high.y, p.y), std::max(side.high.z, p.z)};
    if (--side.untilSample != 0) {
      return;
    }
    side.untilSample = side.stride;
    side.sample.push_back(p);
    if (side.sample.size() == 2 * kSampleSize) {
      for (std::size_t n = 0; n < kSampleSize; ++n) {
        side.sample[n] = side.sample[2 * n + 1];
      }
      side.sample.resize(kSampleSize);
      side.stride *= 2;
      side.untilSample = side.stride;
    }
  });
  ShapeSide(sides_[0]);
  ShapeSide(sides_[1]);
  // Both sides' fine cells in one counting sort over the vertices.
  cells.resize(positions.size());
  ForEachWithRole(roles, kPartnerCandidate, [&](std::size_t u) {
    const Point3 p = positions[u];
    if (IsCandidate(p)) {
      Level& fine = sides_[p.x > 0.0f].fine;
      const std::uint32_t cell = fine.CellOf(p);
      cells[u] = static_cast<int>(cell);
      fine.Count(cell);
    }
  });
  for (Side* side : {&sides_[0], &sides_[1]}) {
    side->fine.Sum();
    side->roles.resize(side->fine.entries);
  }
  ForEachWithRole(roles, kPartnerCandidate, [&](std::size_t u) {
    const Point3 p = positions[u];
    if (IsCandidate(p)) {
      Side& side = sides_[p.x > 0.0f];
      side.roles[side.fine.Place(static_cast<std::uint32_t>(cells[u]), {p, static_cast<int>(u)})] = roles[u];
    }
  });
}

void PartnerGrid::ShapeSide(Side& side) {
  Level& fine = side.fine;
  if (side.size == 0) {
    fine.count[0] = fine.count[1] = fine.count[2] = 1;
    fine.Begin();
    return;
  }
  // The box from a sample's quantiles, so that a few far outliers neither stretch the cells nor make
  // them many: they go into the border cells.
  double boxLow[3], extent[3];
  for (int axis = 0; axis < 3; ++axis) {
    axisSample_.clear();
    for (const Point3& p : side.sample) {
      axisSample_.push_back(static_cast<float>(Axis(p, axis)));
    }
    std::sort(axisSample_.begin(), axisSample_.end());
    const std::size_t back = axisSample_.size() - 1;
    const double low = axisSample_[static_cast<std::size_t>(kQuantile * static_cast<double>(back))];
    const double high = axisSample_[back - static_cast<std::size_t>(kQuantile * static_cast<double>(back))];
    const double widening = kBoxWidening * (high - low);
    boxLow[axis] = std::max(low - widening, Axis(side.low, axis));
    extent[axis] = std::min(high + widening, Axis(side.high, axis)) - boxLow[axis];
  }
  // The smallest cell size that keeps to the cells aimed at (the count falls as the size grows).
  const double wanted =
      std::min(kMostCells, std::max(1.0, static_cast<double>(side.size) / kCandidatesPerCell));
  const double widest = std::max({extent[0], extent[1], extent[2]});
  double size = widest > 0.0 ? widest : 1.0;
  if (widest > 0.0) {
    double small = widest / wanted;
    for (int step = 0; step < 50 && small < size * (1.0 - 1e-9); ++step) {
      const double middle = std::sqrt(small * size);
      (CellsFor(extent, middle) <= wanted ? size : small) = middle;
    }
  }
  size = std::max(size, kSmallestCell);
  fine.size = size;
  for (int axis = 0; axis < 3; ++axis) {
    fine.origin[axis] = boxLow[axis] - kOriginShift * size;
    fine.count[axis] = CellsAlong(extent[axis] + kOriginShift * size, size);
  }
  fine.Begin();
  // Cells much smaller than the radius: far partners are looked for in cells as wide as the radius,
  // made when a query first needs them.
  side.useCoarse = size < kCoarseBelow;
  side.coarse.size = 1.0;
  for (int axis = 0; axis < 3; ++axis) {
    side.coarse.origin[axis] = boxLow[axis];
    side.coarse.count[axis] = CellsAlong(extent[axis], 1.0);
  }
}

int PartnerGrid::FindPartner(Point3 position, int vertex, bool itself) {
  if (position.x == 0.0f || !IsFinite(position)) {
    return -1;
  }
  const Point3 m = MirrorX(position);
  Nearest nearest(m, 1.0f, -1);
  if (itself) {
    Consider(vertex, SquaredDistance(m, position), nearest.best, nearest.bestVertex);
  }
  Search(sides_[position.x < 0.0f], nearest);
  return nearest.bestVertex;
}

void PartnerGrid::FindPartners(const std::vector<Point3>& positions, const std::vector<unsigned char>& roles,
                               std::vector<int>& partners) {
  // The answers' storage holds each candidate's cell while the cells are made.
  Build(positions, roles, partners);
  partners.assign(positions.size(), -1);
  const auto ask = [&](int u, Point3 p, unsigned char role) {
    if ((role & kPartnerAsked) != 0) {
      partners[u] = FindPartner(p, u, (role & kPartnerItself) != 0);
    }
  };
  // The candidates in the order of their cells, their roles beside them (the vertex order is no help
  // where it has nothing to do with the position): their mirror points lie in the cells of the other
  // side in nearly the same order.
  for (const Side* side : {&sides_[0], &sides_[1]}) {
    for (std::size_t e = 0; e < side->fine.entries; ++e) {
      const Entry entry = side->fine.At(e);
      ask(entry.vertex, entry.position, side->roles[e]);
    }
  }
  ForEachWithRole(roles, kPartnerAsked, [&](std::size_t u) {
    if ((roles[u] & kPartnerCandidate) == 0 || !IsCandidate(positions[u])) {
      ask(static_cast<int>(u), positions[u], roles[u]);
    }
  });
}

void PartnerGrid::Search(Side& side, Nearest& nearest) {
  const Point3 m = nearest.m;
  const float& best = nearest.best;
  if (side.size == 0) {
    return;
  }
  const Level& fine = side.fine;
  int centre[3];
  double at[3];  // m in cell units
  for (int axis = 0; axis < 3; ++axis) {
    at[axis] = (Axis(m, axis) - fine.origin[axis]) * fine.inverse;
    centre[axis] = fine.CellAt(at[axis], axis);
  }
  // m's own cell alone first, every entry of it (no bound can leave one out), where that often finishes
  // the query (the exact mirror images of a symmetric model): for every query while it finishes more of
  // the recent ones than it leaves open, otherwise for one in kOwnCellProbe (so that the choice follows
  // the parts of the mesh that the queries go through).
  if (side.ownScore > 0 || side.asked % kOwnCellProbe == 0) {
    const std::size_t own =
        (static_cast<std::size_t>(centre[2]) * fine.count[1] + centre[1]) * fine.count[0] + centre[0];
    fine.ScanEach(fine.start[own], fine.start[own + 1], nearest);
    // Every other cell lies a step or more from m's cell on some axis, so at least as far from m as the
    // nearer face of m's cell on that axis (one with a neighbour cell beyond it).
    double face = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
      if (centre[axis] > 0) {
        face = std::min(face, at[axis] - centre[axis]);
      }
      if (centre[axis] < fine.count[axis] - 1) {
        face = std::min(face, centre[axis] + 1 - at[axis]);
      }
    }
    face = (face - kIndexRoom) * fine.size * (1.0 - kRoundingRoom);
    if (face > 0.0 && Beyond(face * face, best)) {
      side.ownScore = std::min(side.ownScore + 1, kOwnCellTrust);
      return;
    }
    side.ownScore = std::max(side.ownScore - 1, 0);
  }
  ++side.asked;
  nearest.Open();
  SearchAround(side, centre, at, nearest);
  nearest.Merge();
}

void PartnerGrid::SearchAround(Side& side, const int centre[3], const double at[3], Nearest& nearest) {
  const Point3 m = nearest.m;
  const float& best = nearest.best;
  const Level& fine = side.fine;
  // Beyond the reach of every candidate on some axis: nothing more to find (asked only now: a mirror
  // image found in m's cell, the common case, finishes before).
  for (int axis = 0; axis < 3; ++axis) {
    const double coordinate = Axis(m, axis);
    if (Axis(side.low, axis) - coordinate > kReach || coordinate - Axis(side.high, axis) > kReach) {
      return;
    }
  }
  // Then the block of 2 x 2 x 2 cells around m: m's cell and, on each axis, the next one on the side of
  // m's nearer face (none on a border: the cell there reaches on outwards). It holds every candidate
  // within half a cell of m, so that it mostly finishes a query whose nearest candidate lies in the next
  // cells, and its rows are runs of entries side by side: few decisions for its cells (m's own cell is
  // compared again when it was compared alone: fewer decisions still).
  int first[3], last[3];
  double reach = std::numeric_limits<double>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const bool below = at[axis] - centre[axis] < 0.5;
    first[axis] = below && centre[axis] > 0 ? centre[axis] - 1 : centre[axis];
    last[axis] = !below && centre[axis] < fine.count[axis] - 1 ? centre[axis] + 1 : centre[axis];
    if (first[axis] > 0) {
      reach = std::min(reach, at[axis] - first[axis]);
    }
    if (last[axis] < fine.count[axis] - 1) {
      reach = std::min(reach, last[axis] + 1 - at[axis]);
    }
  }
  for (int k = first[2]; k <= last[2]; ++k) {
    for (int j = first[1]; j <= last[1]; ++j) {
      const std::size_t row = (static_cast<std::size_t>(k) * fine.count[1] + j) * fine.count[0];
      fine.Scan(fine.start[row + first[0]], fine.start[row + last[0] + 1], nearest);
    }
  }
  nearest.Merge();
  reach = (reach - kIndexRoom) * fine.size * (1.0 - kRoundingRoom);
  if (reach > 0.0 && Beyond(reach * reach, best)) {
    return;
  }
  // A candidate that can still be accepted lies within sqrt(best) of m on every axis, a little more for
  // the rounding of d. When the cells that this box covers are all next to m's cell, they are the only
  // ones to look at.
  const double radius = std::sqrt(static_cast<double>(best)) * (1.0 + kRadiusRoom) + kSmallestGap;
  int from[3], to[3];
  bool adjacent = true;
  for (int axis = 0; axis < 3; ++axis) {
    from[axis] = fine.Cell(Axis(m, axis) - radius, axis);
    to[axis] = fine.Cell(Axis(m, axis) + radius, axis);
    adjacent = adjacent && from[axis] >= centre[axis] - 1 && to[axis] <= centre[axis] + 1;
  }
  if (adjacent) {
    for (int k = from[2]; k <= to[2]; ++k) {
      for (int j = from[1]; j <= to[1]; ++j) {
        if (j != centre[1] || k != centre[2]) {
          fine.Row(from[0], to[0], j, k, nearest);
          continue;
        }
        if (from[0] < centre[0]) {
          fine.Row(from[0], centre[0] - 1, j, k, nearest);
        }
        if (to[0] > centre[0]) {
          fine.Row(centre[0] + 1, to[0], j, k, nearest);
        }
      }
    }
    return;
  }
  // The cells that the reach around m covers (every candidate that can be accepted lies in them: the
  // cell index is monotone in the coordinate).
  int low[3], high[3];
  int rings = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const double at = Axis(m, axis);
    low[axis] = fine.Cell(at - kReach, axis);
    high[axis] = fine.Cell(at + kReach, axis);
    rings = std::max({rings, centre[axis] - low[axis], high[axis] - centre[axis]});
  }
  for (int ring = 1; ring <= rings; ++ring) {
    nearest.Merge();
    if (ring >= 2) {
      // A candidate ring cells away on some axis lies more than (ring - 1) cells away on it.
      const double bound = (ring - 1) * fine.size * (1.0 - kRoundingRoom);
      if (Beyond(bound * bound, best)) {
        return;
      }
    }
    if (ring == kCoarseRing && side.useCoarse) {
      // Where the rest of the rings would visit more cells than the coarse cells around m hold
      // candidates, scan those instead: they cover the reach around m, so they finish the query.
      const int reach = static_cast<int>(std::ceil(std::sqrt(best) / fine.size)) + 1;
      double fineCells = 1.0;
      for (int axis = 0; axis < 3; ++axis) {
        fineCells *=
            std::min(high[axis], centre[axis] + reach) - std::max(low[axis], centre[axis] - reach) + 1;
      }
      Level& coarse = side.coarse;
      if (!coarse.built) {
        coarse.Fill(fine);
      }
      int from[3], to[3];
      for (int axis = 0; axis < 3; ++axis) {
        from[axis] = coarse.Cell(Axis(m, axis) - kReach, axis);
        to[axis] = coarse.Cell(Axis(m, axis) + kReach, axis);
      }
      double coarseEntries = 0.0;
      for (int k = from[2]; k <= to[2]; ++k) {
        for (int j = from[1]; j <= to[1]; ++j) {
          const std::size_t row = (static_cast<std::size_t>(k) * coarse.count[1] + j) * coarse.count[0];
          coarseEntries += coarse.start[row + to[0] + 1] - coarse.start[row + from[0]];
        }
      }
      const double perCell = static_cast<double>(side.size) / static_cast<double>(fine.start.size() - 1);
      if (coarseEntries < fineCells * (1.0 + perCell)) {
        for (int k = from[2]; k <= to[2]; ++k) {
          for (int j = from[1]; j <= to[1]; ++j) {
            coarse.Row(from[0], to[0], j, k, nearest);
          }
        }
        return;
      }
    }
    // The cells ring steps from the centre on some axis, within the reach.
    for (int k = std::max(low[2], centre[2] - ring); k <= std::min(high[2], centre[2] + ring); ++k) {
      for (int j = std::max(low[1], centre[1] - ring); j <= std::min(high[1], centre[1] + ring); ++j) {
        if (std::abs(k - centre[2]) == ring || std::abs(j - centre[1]) == ring) {
          fine.Row(std::max(low[0], centre[0] - ring), std::min(high[0], centre[0] + ring), j, k, nearest);
          continue;
        }
        if (centre[0] - ring >= low[0]) {
          fine.Row(centre[0] - ring, centre[0] - ring, j, k, nearest);
        }
        if (centre[0] + ring <= high[0]) {
          fine.Row(centre[0] + ring, centre[0] + ring, j, k, nearest);
        }
      }
    }
  }
}
