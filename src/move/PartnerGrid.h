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
// cells. A query visits the cells ring by ring around m's cell and stops once a lower bound on d for the
// next ring, made smaller by more than any rounding of d could take off, exceeds the best so far. When
// the rings would have to go far (no candidate near m), a coarser grid with cells as wide as the radius
// is scanned instead: the few cells that cover the radius around m.
//
// The storage is kept from one build to the next.

#include <cstdint>
#include <vector>

#include "geometry/Point3.h"

// A vertex whose partner is asked for: where it is, and whether it is a candidate itself (a face uses it).
struct PartnerQuery {
  Point3 position;
  int vertex = 0;
  bool itself = true;
};

class PartnerGrid {
 public:
  // Forgets the candidates (keeping the storage).
  void Clear();
  // A candidate vertex; one at x = 0 or not finite is left out (it can never be a partner).
  void Add(int vertex, Point3 position);
  // Makes the grids of the candidates added since Clear.
  void Build();

  // The partner of the query's vertex, or -1: none (also for x = 0 or a position not finite).
  int FindPartner(const PartnerQuery& query);
  // FindPartner for each of queries into partners, in the same order. The queries are taken in the order
  // of their mirror points' cells, so that one query finds the cells it needs where the one before it
  // left them.
  void FindPartners(const std::vector<PartnerQuery>& queries, std::vector<int>& partners);

 private:
  struct Entry {
    Point3 position;
    int vertex;
  };
  // Cells of one size over a box, each cell's entries side by side (cell c: entries[start[c] ...
  // start[c + 1])). Cell (i, j, k) is number (k * count[1] + j) * count[0] + i.
  struct Level {
    double origin[3] = {0, 0, 0};
    double size = 1.0;
    double inverse = 1.0;
    int count[3] = {1, 1, 1};
    std::vector<std::uint32_t> start;
    std::vector<Entry> entries;
    bool built = false;

    int Cell(double coordinate, int axis) const;
    void Fill(const std::vector<Entry>& items, std::vector<std::uint32_t>& scratch);
    // How far a coordinate lies at least from what cell holds on axis, a little less than in truth.
    double Gap(double coordinate, int cell, int axis) const;
    // Considers for m the entries of the cells [i0, i1] x {j} x {k}, leaving out the cells that lie
    // farther from m than the best so far.
    void Row(int i0, int i1, int j, int k, Point3 m, float& best, int& bestVertex) const;
  };
  // The candidates of one side of the plane.
  struct Side {
    std::vector<Entry> items;
    Point3 low, high;  // the candidates' extents, outliers included
    Level fine, coarse;
    bool useCoarse = false;  // the fine cells are much smaller than the radius
  };

  void BuildSide(Side& side);
  void Search(Side& side, Point3 m, float& best, int& bestVertex);

  Side negative_, positive_;  // candidates with x < 0, x > 0
  std::vector<std::uint32_t> scratch_;
  std::vector<float> sample_;
  std::vector<std::uint32_t> cellOfQuery_, queriesBefore_, order_;
  std::vector<PartnerQuery> sorted_;  // the queries in the order of their cells
};
