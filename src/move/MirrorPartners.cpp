#include "move/MirrorPartners.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "host/HostFunctions.h"

namespace {

// Ranges of at most this many entries are scanned rather than split.
constexpr std::size_t kLeafSize = 8;

float Coordinate(const Point3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// Always this expression, so that every search rounds alike.
float SquaredDistance(Point3 a, Point3 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// Keeps candidate when it is nearer than the best so far, or as near with a higher vertex index.
void Consider(const MirrorCandidate& candidate, Point3 point, float& best, int& bestVertex) {
  const float d = SquaredDistance(point, candidate.position);
  if (d < best || (d == best && candidate.vertex > bestVertex)) {
    best = d;
    bestVertex = candidate.vertex;
  }
}

// Whether a mirror point outside [low - kBoxMargin, high + kBoxMargin] on some axis can still find a
// partner: no. The margin is wider than the radius, so that no rounding of a difference can bring a
// candidate beyond it back to the radius.
constexpr float kBoxMargin = 2.0f;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool InBox(Point3 p, Point3 low, Point3 high) {
  return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y && p.z >= low.z && p.z <= high.z;
}

// The partners of the entries [first, last) of the list, all of object objectIndex.
void FindObjectPartners(MQObject object, int objectIndex, const VertexRef* first, const VertexRef* last,
                        MoveState& state) {
  const int vertexCount = std::max(host.MQObj_GetVertexCount(object), 0);
  // Every vertex that a face uses, read once; they are the candidates and give the listed positions.
  std::vector<Point3> positions(static_cast<std::size_t>(vertexCount));
  std::vector<bool> used(static_cast<std::size_t>(vertexCount), false);
  for (int u = 0; u < vertexCount; ++u) {
    if (host.MQObj_GetVertexRefCount(object, u) == 0) {
      continue;
    }
    host.MQObj_GetVertex(object, u, &positions[u]);
    used[u] = true;
  }
  // The listed vertices' mirror points, and the box around them beyond which no candidate can matter.
  std::vector<Point3> mirrors(static_cast<std::size_t>(last - first));
  Point3 boxLow{kInf, kInf, kInf};
  Point3 boxHigh{-kInf, -kInf, -kInf};
  for (const VertexRef* entry = first; entry != last; ++entry) {
    const int v = entry->vertexIndex;
    Point3& m = mirrors[static_cast<std::size_t>(entry - first)];
    m = {0.0f, kNaN, kNaN};  // no partner unless set below
    if (v < 0 || v >= vertexCount) {
      continue;  // the object has no such vertex
    }
    Point3 p = positions[v];
    if (!used[v]) {
      host.MQObj_GetVertex(object, v, &p);  // listed, though no face uses it
    }
    if (p.x == 0.0f) {
      state.centreVertices[objectIndex].insert(v);  // on the symmetry plane: no partner
      continue;
    }
    if (!IsFinite(p)) {
      continue;  // never within reach of a candidate
    }
    m = MirrorX(p);
    boxLow = {std::min(boxLow.x, m.x), std::min(boxLow.y, m.y), std::min(boxLow.z, m.z)};
    boxHigh = {std::max(boxHigh.x, m.x), std::max(boxHigh.y, m.y), std::max(boxHigh.z, m.z)};
  }
  boxLow = boxLow - Point3{kBoxMargin, kBoxMargin, kBoxMargin};
  boxHigh = boxHigh + Point3{kBoxMargin, kBoxMargin, kBoxMargin};
  // The candidates on either side of the plane; a mirror point lies on the side across from its vertex.
  std::vector<MirrorCandidate> positive;
  std::vector<MirrorCandidate> negative;
  for (int u = 0; u < vertexCount; ++u) {
    if (!used[u] || !InBox(positions[u], boxLow, boxHigh)) {
      continue;
    }
    if (positions[u].x > 0.0f) {
      positive.push_back({u, positions[u]});
    } else if (positions[u].x < 0.0f) {
      negative.push_back({u, positions[u]});
    }
  }
  const MirrorIndex positiveSide(std::move(positive));
  const MirrorIndex negativeSide(std::move(negative));

  std::vector<std::pair<int, int>> found;  // (listed vertex, partner), in list order
  int low = 0;
  int high = -1;
  for (const VertexRef* entry = first; entry != last; ++entry) {
    const int v = entry->vertexIndex;
    const Point3 m = mirrors[static_cast<std::size_t>(entry - first)];
    if (!IsFinite(m)) {
      continue;  // no partner to look for
    }
    const MirrorIndex& across = m.x > 0.0f ? positiveSide : negativeSide;
    // The vertex itself is a candidate too, when a face uses it: then a centre vertex.
    const int partner = used[v] ? across.FindPartner(m, {v, positions[v]}) : across.FindPartner(m);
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

MirrorIndex::MirrorIndex(std::vector<MirrorCandidate> candidates) : nodes_(std::move(candidates)) {
  nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                              [](const MirrorCandidate& c) { return !IsFinite(c.position); }),
               nodes_.end());
  axes_.assign(nodes_.size(), 0);
  Build(0, nodes_.size());
}

void MirrorIndex::Build(std::size_t begin, std::size_t end) {
  if (end - begin <= kLeafSize) {
    return;
  }
  // Split across the widest extent, so that a flat or thin object is never split across its thin side.
  Point3 low = nodes_[begin].position;
  Point3 high = low;
  for (std::size_t i = begin + 1; i < end; ++i) {
    const Point3 p = nodes_[i].position;
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  const Point3 extent = high - low;
  const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
  const std::size_t middle = begin + (end - begin) / 2;
  std::nth_element(nodes_.begin() + begin, nodes_.begin() + middle, nodes_.begin() + end,
                   [axis](const MirrorCandidate& a, const MirrorCandidate& b) {
                     return Coordinate(a.position, axis) < Coordinate(b.position, axis);
                   });
  axes_[middle] = static_cast<unsigned char>(axis);
  Build(begin, middle);
  Build(middle + 1, end);
}

int MirrorIndex::FindPartner(Point3 point) const {
  if (!IsFinite(point)) {
    return -1;
  }
  float best = kMirrorRadiusSquared;
  int bestVertex = -1;
  Search(0, nodes_.size(), point, best, bestVertex);
  return bestVertex;
}

// Consider's rule does not depend on the order of the candidates, so the extra one may come first.
int MirrorIndex::FindPartner(Point3 point, const MirrorCandidate& also) const {
  if (!IsFinite(point)) {
    return -1;
  }
  float best = kMirrorRadiusSquared;
  int bestVertex = -1;
  Consider(also, point, best, bestVertex);
  Search(0, nodes_.size(), point, best, bestVertex);
  return bestVertex;
}

void MirrorIndex::Search(std::size_t begin, std::size_t end, Point3 point, float& best,
                         int& bestVertex) const {
  if (end - begin <= kLeafSize) {
    for (std::size_t i = begin; i < end; ++i) {
      Consider(nodes_[i], point, best, bestVertex);
    }
    return;
  }
  const std::size_t middle = begin + (end - begin) / 2;
  const MirrorCandidate& split = nodes_[middle];
  Consider(split, point, best, bestVertex);
  const int axis = axes_[middle];
  const float gap = Coordinate(point, axis) - Coordinate(split.position, axis);
  // Every entry on the far side lies at least |gap| away on this axis; rounding is monotone, so its
  // SquaredDistance is at least gap * gap as rounded here. Only a far side beyond best is left out, which
  // keeps the ties that the higher vertex index must win.
  const float farBound = gap * gap;
  if (gap <= 0.0f) {
    Search(begin, middle, point, best, bestVertex);
    if (farBound <= best) {
      Search(middle + 1, end, point, best, bestVertex);
    }
  } else {
    Search(middle + 1, end, point, best, bestVertex);
    if (farBound <= best) {
      Search(begin, middle, point, best, bestVertex);
    }
  }
}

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
