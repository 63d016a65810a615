#pragma once

// The exact mirror partner search over a uniform grid of cells.
//
// A partner of vertex v at p (p.x not 0) is v itself (when a face uses it) or a candidate on the other side
// of the plane x = 0 (x of the opposite sign, never 0), whichever lies nearest the mirror point m = (-p.x,
// p.y, p.z) within the radius. The answer is exactly that of comparing m with each of them in ascending
// vertex order and keeping one whenever its squared distance d = dx*dx + dy*dy + dz*dz (single precision, in
// this order) is not greater than the best so far, which starts at 1.0: the smallest d wins, a tie goes to
// the higher vertex index, and d = 1.0 is still accepted.
//
// Each side's candidates go into a grid whose box comes from robust extents (a sample's quantiles), so
// that one far outlier cannot stretch the cells: whatever lies beyond the box is kept in the border
// cells. A query looks at m's cell (first and alone only where that often finishes queries: exact mirror
// images), then at the block of 2 x 2 x 2 cells around m (what lies within half a cell of m), four
// candidates at a time, then, when the best so far reaches only into the cells next to m's, at those alone;
// otherwise it visits the cells ring by ring around m's cell and stops once a lower bound on d for the next
// ring, made smaller by more than any rounding of d could take off, exceeds the best so far. When the rings
// would have to go far (no candidate near m), a coarser grid with cells as wide as the radius is scanned
// instead: the few cells that cover the radius around m.
//
// The grids' storage is kept from one search to the next.

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/Point3.h"

// The squared distance d between p's mirror point and c, in single precision as the search measures it
// (above), so that whoever compares candidates outside the search rounds alike.
float MirrorSquaredDistance(Point3 p, Point3 c);

// What a vertex is to the search (bits of its role).
constexpr unsigned char kPartnerCandidate = 1;  // a partner of others across the plane
constexpr unsigned char kPartnerItself = 2;     // its own candidate (a face uses it)
constexpr unsigned char kPartnerAsked = 4;      // its partner is asked for

class PartnerGrid {
 public:
  // Vertex u is at positions[u], with role roles[u]. The candidates are the vertices with
  // kPartnerCandidate, but for those at x = 0 or not finite (they can never be a partner). Sets
  // partners[u] to the partner of each vertex u with kPartnerAsked (itself a candidate when it has
  // kPartnerItself), or -1: none (also for x = 0 or a position not finite), and to -1 for the others.
  //
  // The candidates asked for are taken in the order of their cells, so that their mirror points, and
  // the cells these need, follow one another across the plane too; the rest in vertex order.
  void FindPartners(const std::vector<Point3>& positions, const std::vector<unsigned char>& roles,
                    std::vector<int>& partners);

 private:
  struct Entry {
    Point3 position;
    int vertex;
  };
  // Four entries side by side, each coordinate (and the vertices) in a lane of its own, so that a run of
  // entries is compared four at a time.
  using Lanes = float __attribute__((vector_size(16)));
  using IntLanes = int __attribute__((vector_size(16)));
  // Plain arrays, copied into lanes: a 32-bit Windows heap aligns a block to 8 bytes only.
  struct Block {
    float x[4], y[4], z[4];
    int vertex[4];
  };
  // The nearest candidate found for m: best and bestVertex, and once opened each lane's best of the
  // entries compared in it since (the rule's order is total, so that the lanes merge into the same answer
  // in any order). A best not yet merged is only ever smaller, so that a bound checked against best
  // leaves out no candidate that could still be accepted.
  struct Nearest {
    Point3 m;
    float best;
    int bestVertex;
    Lanes mx, my, mz;
    Lanes distance;
    IntLanes vertex;

    Nearest(Point3 mirror, float best, int bestVertex);
    void Open();  // the lanes start from best
    void Compare(const Block& block);
    void Merge();
  };
  // Cells of one size over a box, each cell's entries side by side (cell c: entries start[c] ...
  // start[c + 1], entry e in lane e % 4 of blocks[e / 4]). Cell (i, j, k) is number (k * count[1] + j) *
  // count[0] + i. The lanes after the last entry hold no candidate (infinitely far).
  struct Level {
    double origin[3] = {0, 0, 0};
    double size = 1.0;
    double inverse = 1.0;
    int count[3] = {1, 1, 1};
    std::vector<std::uint32_t> start;
    std::vector<Block> blocks;
    std::size_t entries = 0;
    bool built = false;

    int Cell(double coordinate, int axis) const;
    int CellAt(double units, int axis) const;  // the cell of a coordinate in cell units from the origin
    std::uint32_t CellOf(Point3 p) const;
    // A counting sort into the cells: Begin, Count each item's cell, Sum, then Place each item (the
    // cells' starts come out right once every item is placed).
    void Begin();
    void Count(std::uint32_t cell) { ++start[cell]; }
    void Sum();
    // Where the entry went.
    std::uint32_t Place(std::uint32_t cell, const Entry& entry) {
      const std::uint32_t e = --start[cell];
      Block& block = blocks[e / 4];
      block.x[e % 4] = entry.position.x;
      block.y[e % 4] = entry.position.y;
      block.z[e % 4] = entry.position.z;
      block.vertex[e % 4] = entry.vertex;
      return e;
    }
    Entry At(std::size_t e) const {
      const Block& block = blocks[e / 4];
      return {{block.x[e % 4], block.y[e % 4], block.z[e % 4]}, block.vertex[e % 4]};
    }
    // The level made of another level's entries.
    void Fill(const Level& items);
    // How far a coordinate lies at least from what cell holds on axis, a little less than in truth.
    double Gap(double coordinate, int cell, int axis) const;
    // Considers for m the entries [first, last) one by one, into its best.
    void ScanEach(std::uint32_t first, std::uint32_t last, Nearest& nearest) const;
    // Considers for m the entries [first, last), and with them the others of their blocks (candidates
    // too: one more considered cannot change the answer).
    void Scan(std::uint32_t first, std::uint32_t last, Nearest& nearest) const;
    // Considers for m the entries of the cells [i0, i1] x {j} x {k}, leaving out the cells that lie
    // farther from m than the best so far.
    void Row(int i0, int i1, int j, int k, Nearest& nearest) const;
  };
  // The candidates of one side of the plane.
  struct Side {
    std::size_t size = 0;  // candidates
    Point3 low, high;      // the candidates' extents, outliers included
    std::vector<Point3> sample;
    std::size_t stride = 1, untilSample = 1;  // the sample takes every stride-th candidate
    Level fine, coarse;
    std::vector<unsigned char> roles;  // the role of each fine entry's vertex, beside it
    bool useCoarse = false;            // the fine cells are much smaller than the radius
    // Queries that went on past m's own cell, and a score of those that compared it alone first: up by
    // one for each that it finished, down by one for each that it left open, within 0 ... kOwnCellTrust.
    std::size_t asked = 0;
    int ownScore = 0;
  };

  // Makes the fine cells of the candidates; cells is scratch, a cell per vertex.
  void Build(const std::vector<Point3>& positions, const std::vector<unsigned char>& roles,
             std::vector<int>& cells);
  int FindPartner(Point3 position, int vertex, bool itself);
  // Sizes the fine and coarse cells of a side from its candidates' sample.
  void ShapeSide(Side& side);
  void Search(Side& side, Nearest& nearest);
  // Search's part past m's own cell (centre, at: its cell and m in cell units), in the lanes.
  void SearchAround(Side& side, const int centre[3], const double at[3], Nearest& nearest);

  // The candidates with x < 0 and x > 0, indexed by x > 0 (no decision where the sides come in any order).
  std::array<Side, 2> sides_;
  std::vector<float> axisSample_;
};
