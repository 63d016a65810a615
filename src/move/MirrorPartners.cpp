#include "move/MirrorPartners.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/DocumentAccess.h"
#include "host/HostFunctions.h"

namespace {

// How far a candidate may lie from the box of the mirror points on one axis and still be accepted for
// one of them, with room for any rounding (PartnerGrid's reach).
constexpr double kReach = 1.001;
constexpr float kInf = std::numeric_limits<float>::infinity();
using Lanes = float __attribute__((vector_size(16)));
using IntLanes = int __attribute__((vector_size(16)));

// Each lane of a where the lane of mask is set (all ones), else of b.
Lanes Blend(IntLanes mask, Lanes a, Lanes b) {
  return reinterpret_cast<Lanes>((reinterpret_cast<IntLanes>(a) & mask) |
                                 (reinterpret_cast<IntLanes>(b) & ~mask));
}

// The box [low, high] widened by the reach on every axis. Exact as a filter: a candidate outside it lies
// farther than the reach from every mirror point on one axis, so its squared distance is above 1 however
// it rounds.
struct ReachBox {
  double low[3], high[3];
  ReachBox(Point3 boxLow, Point3 boxHigh)
      : low{boxLow.x - kReach, boxLow.y - kReach, boxLow.z - kReach},
        high{boxHigh.x + kReach, boxHigh.y + kReach, boxHigh.z + kReach} {}
  bool Holds(Point3 c) const {
    return c.x >= low[0] && c.x <= high[0] && c.y >= low[1] && c.y <= high[1] && c.z >= low[2] &&
           c.z <= high[2];
  }
};

// The partners of the entries [first, last) of the list, all of object objectIndex.
void FindObjectPartners(MQObject object, int objectIndex, const VertexRef* first, const VertexRef* last,
                        MoveState& state) {
  PressScratch& scratch = state.scratch;
  const int vertexCount = std::max(host.MQObj_GetVertexCount(object), 0);
  // The gathering's marks of this object, when it saw the object as it is now.
  const auto marked = scratch.marks.find(objectIndex);
  const std::vector<unsigned char>* marks =
      marked != scratch.marks.end() && marked->second.size() == static_cast<std::size_t>(vertexCount)
          ? &marked->second
          : nullptr;
  std::vector<Point3>& positions = scratch.positions;
  std::vector<unsigned char>& roles = scratch.roles;
  positions.resize(static_cast<std::size_t>(vertexCount));
  roles.assign(static_cast<std::size_t>(vertexCount), 0);
  scratch.positionsObject = objectIndex;
  for (const VertexRef* entry = first; entry != last; ++entry) {
    if (entry->vertexIndex >= 0 && entry->vertexIndex < vertexCount) {
      roles[entry->vertexIndex] = kPartnerAsked;  // else the object has no such vertex: no partner
    }
  }
  // Every vertex that a face uses or that is listed, read once: the first are the candidates, the others
  // give the listed positions. In the same pass the box of the listed positions (their mirror points' box
  // is its mirror image), kept in lanes of x, y, z (and x again), and so which sides of the plane they lie
  // on: a candidate is only ever the partner of a vertex across the plane, so that none is needed on a
  // side across from which no vertex is listed.
  Lanes lowest = {kInf, kInf, kInf, kInf};
  Lanes highest = -lowest;
  ObjectVertexSet* centre = nullptr;
  for (int u = 0; u < vertexCount; ++u) {
    const bool listed = roles[u] != 0;
    const bool used = (marks != nullptr && ((*marks)[u] & kVertexInFace) != 0) ||
                      host.MQObj_GetVertexRefCount(object, u) != 0;
    if (!used && !listed) {
      continue;
    }
    host.MQObj_GetVertex(object, u, &positions[u]);
    if (used) {
      roles[u] |= kPartnerItself;  // a face uses it: it may be its own partner
    }
    const Point3& p = positions[u];
    if (!listed) {
      continue;
    }
    if (p.x == 0.0f) {
      if (centre == nullptr) {
        centre = &state.centreVertices[objectIndex];
      }
      centre->insert(u);  // on the symmetry plane: no partner
    } else if (IsFinite(p)) {
      const Lanes lanes = {p.x, p.y, p.z, p.x};
      lowest = Blend(lanes < lowest, lanes, lowest);
      highest = Blend(lanes > highest, lanes, highest);
    }
  }
  const bool listedBelow = lowest[0] < 0.0f;   // a listed vertex with x < 0
  const bool listedAbove = highest[0] > 0.0f;  // with x > 0
  const Point3 boxLow{-highest[0], lowest[1], lowest[2]};
  const Point3 boxHigh{-lowest[0], highest[1], highest[2]};
  // Cut at the plane: no candidate is needed on a side across from which no vertex is listed.
  ReachBox reach(boxLow, boxHigh);
  if (!listedAbove) {
    reach.low[0] = std::max(reach.low[0], 0.0);
  }
  if (!listedBelow) {
    reach.high[0] = std::min(reach.high[0], 0.0);
  }
  for (int u = 0; u < vertexCount; ++u) {
    if ((roles[u] & kPartnerItself) != 0 && reach.Holds(positions[u])) {
      roles[u] |= kPartnerCandidate;
    }
  }
  PartnerGrid& grid = scratch.grid;
  std::vector<int>& answers = scratch.partners;
  grid.FindPartners(positions, roles, answers);

  // The window of vertices the maps take, then the pairs in list order.
  const auto partnerOf = [&](int v) { return v >= 0 && v < vertexCount ? answers[v] : -1; };
  int low = std::numeric_limits<int>::max();
  int high = std::numeric_limits<int>::min();
  for (const VertexRef* entry = first; entry != last; ++entry) {
    const int partner = partnerOf(entry->vertexIndex);
    if (partner >= 0) {
      low = std::min({low, partner, entry->vertexIndex});
      high = std::max({high, partner, entry->vertexIndex});
    }
  }
  if (low > high) {
    return;
  }
  ObjectVertexSet& moved = state.movedInCurrentView[objectIndex];
  ObjectVertexMap<int>& partners = state.mirrorPartners[objectIndex];
  moved.Reserve(low, high);
  partners.Reserve(low, high);
  // A listed vertex's entry is its own search's answer. The reverse entry is made only for a partner that
  // is not listed, by the listed vertex whose mirror point lies nearest it (as near: the higher index, the
  // search's tie rule), so that the pairs do not hang on the list's order.
  const auto distance = [&](int v, int partner) {
    return MirrorSquaredDistance(positions[v], positions[partner]);
  };
  // One pass makes both: a reverse entry is only ever made for a vertex that is not listed, whose entry
  // no listed vertex's own makes.
  ObjectVertexMap<int>* ids = nullptr;
  for (const VertexRef* entry = first; entry != last; ++entry) {
    const int v = entry->vertexIndex;
    const int partner = partnerOf(v);
    if (partner < 0) {
      continue;
    }
    moved.insert(partner);
    partners[v] = partner;
    if (partner == v) {
      if (centre == nullptr) {
        centre = &state.centreVertices[objectIndex];
      }
      centre->insert(v);
    }
    if ((roles[partner] & kPartnerAsked) != 0) {
      continue;
    }
    const int placer = partners.Get(partner, -1);
    if (placer >= 0) {
      const float d = distance(v, partner);
      const float other = distance(placer, partner);
      if (d > other || (d == other && v < placer)) {
        continue;
      }
    } else {
      if (ids == nullptr) {
        ids = &state.partnerIds[objectIndex];
      }
      (*ids)[partner] = UniqueIdOf(object, vertexCount, partner);
    }
    partners[partner] = v;
  }
}

}  // namespace

void FindMirrorPartners(MQDocument doc, const std::vector<VertexRef>& list, MoveState& state) {
  if (doc == nullptr) {
    return;
  }
  ForEachObjectRun(list, [&](std::size_t begin, std::size_t end) {
    const int objectIndex = list[begin].objectIndex;
    MQObject object = host.MQDoc_GetObject(doc, objectIndex);
    if (object != nullptr) {
      FindObjectPartners(object, objectIndex, list.data() + begin, list.data() + end, state);
    }
  });
}
