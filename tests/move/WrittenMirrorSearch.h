#pragma once

// The mirror partner search in its plain form: each listed vertex compared with itself and every vertex
// across the plane from it of its object, read afresh from the host, in ascending vertex order. The
// reference that the fast search must match exactly, and the baseline of its benchmark.

#include <vector>

#include "host/HostFunctions.h"
#include "move/MirrorPartners.h"
#include "move/MoveState.h"

// The partner of mirror point m among candidates given in ascending vertex order: the last candidate
// whose squared distance is not greater than the best so far, which starts at 1.0.
inline int PartnerAsWritten(const std::vector<MirrorCandidate>& candidates, Point3 m) {
  float best = 1.0f;
  int bestIndex = -1;
  for (const MirrorCandidate& c : candidates) {
    const float dx = m.x - c.position.x;
    const float dy = m.y - c.position.y;
    const float dz = m.z - c.position.z;
    const float d = dx * dx + dy * dy + dz * dz;
    if (d <= best) {
      best = d;
      bestIndex = c.vertex;
    }
  }
  return bestIndex;
}

inline void FindMirrorPartnersAsWritten(MQDocument doc, const std::vector<VertexRef>& list,
                                        MoveState& state) {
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
    for (int u = 0; u < count; ++u) {
      if (host.MQObj_GetVertexRefCount(object, u) != 0) {
        Point3 q;
        host.MQObj_GetVertex(object, u, &q);
        if (u == entry.vertexIndex || AcrossThePlane(p.x, q.x)) {
          candidates.push_back({u, q});
        }
      }
    }
    const int bestIndex = PartnerAsWritten(candidates, {-p.x, p.y, p.z});
    if (bestIndex != -1) {
      state.movedInCurrentView[entry.objectIndex].insert(bestIndex);
      state.mirrorPartners[entry.objectIndex][bestIndex] = entry.vertexIndex;
      state.mirrorPartners[entry.objectIndex][entry.vertexIndex] = bestIndex;
    }
  }
}
