#include "move/MirrorPartners.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "host/HostFunctions.h"

namespace {

// How far a candidate may lie from the box of the mirror points on one axis and still be accepted for
// one of them, with room for any rounding (PartnerGrid's reach).
constexpr double kReach = 1.001;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Whether c lies within the reach of the box [low, high] on every axis. Exact: a candidate farther than
// the reach from every mirror point on one axis has a squared distance above 1 however it rounds.
bool WithinReach(Point3 c, Point3 low, Point3 high) {
  return static_cast<double>(low.x) - c.x <= kReach && static_cast<double>(c.x) - high.x <= kReach &&
         static_cast<double>(low.y) - c.y <= kReach && static_cast<double>(c.y) - high.y <= kReach &&
         static_cast<double>(low.z) - c.z <= kReach && static_cast<double>(c.z) - high.z <= kReach;
}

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
  // Every vertex that a face uses, read once; they are the candidates and give the listed positions.
  std::vector<Point3>& positions = scratch.positions;
  std::vector<unsigned char>& used = scratch.used;
  positions.resize(static_cast<std::size_t>(vertexCount));
  used.assign(static_cast<std::size_t>(vertexCount), 0);
  for (int u = 0; u < vertexCount; ++u) {
    if ((marks == nullptr || ((*marks)[u] & kVertexInFace) == 0) &&
        host.MQObj_GetVertexRefCount(object, u) == 0) {
      continue;
    }
    host.MQObj_GetVertex(object, u, &positions[u]);
    used[u] = 1;
  }
  // The listed vertices' positions, and the box of their mirror points.
  std::vector<PartnerQuery>& queries = scratch.queries;
  queries.resize(static_cast<std::size_t>(last - first));
  Point3 boxLow{kInf, kInf, kInf};
  Point3 boxHigh{-kInf, -kInf, -kInf};
  for (const VertexRef* entry = first; entry != last; ++entry) {
    const int v = entry->vertexIndex;
    PartnerQuery& query = queries[static_cast<std::size_t>(entry - first)];
    Point3& p = query.position;
    query.vertex = v;
    query.itself = false;
    p = {kNaN, kNaN, kNaN};  // no partner unless read below
    if (v < 0 || v >= vertexCount) {
      continue;  // the object has no such vertex
    }
    p = positions[v];
    query.itself = used[v] != 0;  // the vertex is a candidate itself when a face uses it
    if (used[v] == 0) {
      host.MQObj_GetVertex(object, v, &p);  // listed, though no face uses it
    }
    if (p.x == 0.0f) {
      state.centreVertices[objectIndex].insert(v);  // on the symmetry plane: no partner
      continue;
    }
    if (IsFinite(p)) {
      const Point3 m = MirrorX(p);
      boxLow = {std::min(boxLow.x, m.x), std::min(boxLow.y, m.y), std::min(boxLow.z, m.z)};
      boxHigh = {std::max(boxHigh.x, m.x), std::max(boxHigh.y, m.y), std::max(boxHigh.z, m.z)};
    }
  }
  PartnerGrid& grid = scratch.grid;
  grid.Clear();
  for (int u = 0; u < vertexCount; ++u) {
    if (used[u] != 0 && WithinReach(positions[u], boxLow, boxHigh)) {
      grid.Add(u, positions[u]);
    }
  }
  grid.Build();

  std::vector<int>& answers = scratch.partners;
  grid.FindPartners(queries, answers);

  std::vector<std::pair<int, int>>& found = scratch.found;  // (listed vertex, partner), in list order
  found.clear();
  int low = 0;
  int high = -1;
  for (std::size_t k = 0; k < queries.size(); ++k) {
    const int v = queries[k].vertex;
    const int partner = answers[k];
    if (partner < 0) {
      continue;
    }
    if (found.empty()) {
      low = high = partner;
    }
    low = std::min({low, partner, v});
    high = std::max({high, partner, v});
    found.emplace_back(v, partner);
  }
  if (found.empty()) {
    return;
  }
  ObjectVertexSet& moved = state.movedInCurrentView[objectIndex];
  ObjectVertexMap<int>& partners = state.mirrorPartners[objectIndex];
  moved.Reserve(low, high);
  partners.Reserve(low, high);
  for (const auto& pair : found) {
    if (pair.first == pair.second) {
      state.centreVertices[objectIndex].insert(pair.first);
    }
    moved.insert(pair.second);
    partners[pair.second] = pair.first;
    partners[pair.first] = pair.second;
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
