#include "move/Gathering.h"

#include <cstddef>
#include <set>

#include "host/HostFunctions.h"
#include "host/Station.h"

namespace {

bool IsEditable(MQDocument doc, int objectIndex, MQObject object, const EditOptions& editOptions) {
  return object != nullptr && host.MQObj_GetVertexCount(object) != 0 &&
         host.MQObj_GetIntValue(object, kObjectValueLocked) == 0 && host.MQObj_GetVisible(object) != 0 &&
         (editOptions.curObjOnly == 0 || host.MQDoc_GetCurrentObjectIndex(doc) == objectIndex);
}

}  // namespace

void GatherSelectedVertices(MQDocument doc, EditOptions& editOptions, std::vector<VertexRef>& list) {
  if (doc == nullptr) {
    return;
  }
  std::set<VertexRef> gathered;
  std::size_t insertions = 0;  // counts duplicates too: an upper bound of the list's length
  std::vector<int> points;
  const int objectCount = host.MQDoc_GetObjectCount(doc);
  for (int i = 0; i < objectCount; ++i) {
    MQObject object = host.MQDoc_GetObject(doc, i);
    editOptions = GetEditOptions();
    if (!IsEditable(doc, i, object, editOptions)) {
      continue;
    }
    const int faceCount = host.MQObj_GetFaceCount(object);
    for (int f = 0; f < faceCount; ++f) {
      const int n = host.MQObj_GetFacePointCount(object, f);
      if (n <= 0) {
        continue;
      }
      // Room for the whole face, however many points it has.
      points.resize(static_cast<std::size_t>(n));
      host.MQObj_GetFacePointArray(object, f, points.data());
      if (host.MQDoc_IsSelectFace(doc, i, f) != 0) {
        for (int p : points) {
          gathered.insert({i, p});
        }
        insertions += points.size();
        continue;
      }
      for (int k = 0; k < n; ++k) {
        if (host.MQDoc_IsSelectLine(doc, i, f, k) != 0) {
          // Line k runs from point k to point k + 1; the last line closes back to point 0.
          gathered.insert({i, points[k]});
          gathered.insert({i, points[(k + 1) % n]});
          insertions += 2;
        } else if (host.MQDoc_IsSelectVertex(doc, i, points[k]) != 0) {
          gathered.insert({i, points[k]});
          insertions += 1;
        }
      }
    }
  }
  if (list.capacity() < insertions) {
    list.reserve(insertions);
  }
  list.insert(list.end(), gathered.begin(), gathered.end());
}
