#pragma once

// The mirror partner search in its plain form: each listed vertex compared with every candidate of its
// object, read afresh from the host, in ascending vertex order. The candidates of a vertex v are the
// vertices that a face uses and that are v itself or lie on the other side of the plane x = 0 (x of the
// opposite sign to v's, neither of them 0). The reference that the fast search must match exactly, and the
// baseline of its benchmark.

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "geometry/Point3.h"
#include "host/HostFunctions.h"
#include "move/MoveState.h"

// A vertex that the search may choose.
struct MirrorCandidate {
  int vertex = 0;   // index in its object
  Point3 position;  // world
};

// Keeps candidate c for mirror point m when its squared distance is not greater than the best so far.
inline void KeepIfNotFarther(const MirrorCandidate& c, Point3 m, float& best, int& bestIndex) {
  const float dx = m.x - c.position.x;
  const float dy = m.y - c.position.y;
  const float dz = m.z - c.position.z;
  const float d = dx * dx + dy * dy + dz * dz;
  if (d <= best) {
    best = d;
    bestIndex = c.vertex;
  }
}

// The partner of mirror point m among candidates given in ascending vertex order: the last candidate
// whose squared distance is not greater than the best so far, which starts at 1.0.
inline int PartnerAsWritten(const std::vector<MirrorCandidate>& candidates, Point3 m) {
  float best = 1.0f;
  int bestIndex = -1;
  for (const MirrorCandidate& c : candidates) {
    KeepIfNotFarther(c, m, best, bestIndex);
  }
  return bestIndex;
}

// Whether a vertex at x = candidateX may be the mirror partner of one at x = listedX: it lies across the
// plane, neither on it (either zero).
inline bool AcrossThePlane(float listedX, float candidateX) {
  return (listedX > 0.0f && candidateX < 0.0f) || (listedX < 0.0f && candidateX > 0.0f);
}

// The partner of vertex v at p among the candidates (in ascending vertex order) that are v itself or lie
// across the plane from p; -1 for none, and for p on the plane.
inline int PartnerAcrossAsWritten(const std::vector<MirrorCandidate>& candidates, int v, Point3 p) {
  if (p.x == 0.0f) {
    return -1;
  }
  const Point3 m = MirrorX(p);
  float best = 1.0f;
  int bestIndex = -1;
  for (const MirrorCandidate& c : candidates) {
    if (c.vertex == v || AcrossThePlane(p.x, c.position.x)) {
      KeepIfNotFarther(c, m, best, bestIndex);
    }
  }
  return bestIndex;
}

// Each listed vertex's entry is its own search's answer; a partner that is not listed itself gets the
// reverse entry of the listed vertex whose mirror point lies nearest it (as near: the higher index).
inline void FindMirrorPartnersAsWritten(MQDocument doc, const std::vector<VertexRef>& list,
                                        MoveState& state) {
  std::set<std::pair<int, int>> listed;
  for (const VertexRef& entry : list) {
    listed.emplace(entry.objectIndex, entry.vertexIndex);
  }
  struct Placer {
    int vertex;
    float distance;
  };
  std::map<std::pair<int, int>, Placer> placers;
  for (const VertexRef& entry : list) {
    MQObject object = host.MQDoc_GetObject(doc, entry.objectIndex);
    if (object == nullptr) {
      continue;
    }
    Point3 p;
    host.MQObj_GetVertex(object, entry.vertexIndex, &p);
    if (p.x == 0.0f) {
      continue;
    }
    std::vector<MirrorCandidate> candidates;
    const int count = host.MQObj_GetVertexCount(object);
    Point3 chosen;
    for (int u = 0; u < count; ++u) {
      if (host.MQObj_GetVertexRefCount(object, u) != 0) {
        Point3 q;
        host.MQObj_GetVertex(object, u, &q);
        candidates.push_back({u, q});
      }
    }
    const int bestIndex = PartnerAcrossAsWritten(candidates, entry.vertexIndex, p);
    if (bestIndex == -1) {
      continue;
    }
    state.movedInCurrentView[entry.objectIndex].insert(bestIndex);
    state.mirrorPartners[entry.objectIndex][entry.vertexIndex] = bestIndex;
    if (listed.count({entry.objectIndex, bestIndex}) != 0) {
      continue;
    }
    host.MQObj_GetVertex(object, bestIndex, &chosen);
    const Point3 m = MirrorX(p);
    const float d = (m.x - chosen.x) * (m.x - chosen.x) + (m.y - chosen.y) * (m.y - chosen.y) +
                    (m.z - chosen.z) * (m.z - chosen.z);
    const auto placer = placers.find({entry.objectIndex, bestIndex});
    if (placer == placers.end() || d < placer->second.distance ||
        (d == placer->second.distance && entry.vertexIndex > placer->second.vertex)) {
      placers[{entry.objectIndex, bestIndex}] = {entry.vertexIndex, d};
    }
  }
  for (const auto& placer : placers) {
    state.mirrorPartners[placer.first.first][placer.first.second] = placer.second.vertex;
  }
}
