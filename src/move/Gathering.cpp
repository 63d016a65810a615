#include "move/Gathering.h"

#include <algorithm>
#include <cstddef>

#include "host/HostFunctions.h"
#include "host/Station.h"

namespace {

bool IsEditable(MQDocument doc, int objectIndex, MQObject object, const EditOptions& editOptions) {
  return object != nullptr && host.MQObj_GetVertexCount(object) != 0 &&
         host.MQObj_GetIntValue(object, kObjectValueLocked) == 0 && host.MQObj_GetVisible(object) != 0 &&
         (editOptions.curObjOnly == 0 || host.MQDoc_GetCurrentObjectIndex(doc) == objectIndex);
}

// The vertices gathered from one object: a mark per vertex index the object has (kVertex... bits), and
// the indices outside that range that a face may still name, so that every gathered index is kept as the
// host gave it. The marks also tell which vertices a face uses, and which the host has said are not
// selected, so that the walk asks that of each vertex once.
class ObjectGathering {
 public:
  ObjectGathering(int vertexCount, std::vector<unsigned char>& marks) : marks_(marks) {
    marks_.assign(static_cast<std::size_t>(std::max(vertexCount, 0)), 0);
  }
  bool InRange(int vertex) const { return vertex >= 0 && static_cast<std::size_t>(vertex) < marks_.size(); }
  void Add(int vertex) { Mark(vertex, kVertexGathered); }
  void InFace(int vertex) {
    if (InRange(vertex)) {
      marks_[vertex] |= kVertexInFace;
    }
  }
  // Both at once: the n points of a selected face. The marks' storage is taken once for all of them (a
  // store to a byte could be one to anything, the vector itself included).
  void AddInFace(const int* points, int n) {
    unsigned char* const marks = marks_.data();
    const std::size_t size = marks_.size();
    for (int k = 0; k < n; ++k) {
      const int vertex = points[k];
      if (vertex >= 0 && static_cast<std::size_t>(vertex) < size) {
        marks[vertex] |= kVertexGathered | kVertexInFace;
      } else {
        strays_.push_back(vertex);
      }
    }
  }
  // Adds vertex when the host says it is selected; a vertex in range is asked about once.
  void AddIfSelected(MQDocument doc, int objectIndex, int vertex) {
    if (InRange(vertex) && (marks_[vertex] & (kVertexGathered | kVertexNotSelected)) != 0) {
      return;
    }
    if (host.MQDoc_IsSelectVertex(doc, objectIndex, vertex) != 0) {
      Add(vertex);
    } else if (InRange(vertex)) {
      marks_[vertex] |= kVertexNotSelected;
    }
  }
  // How many distinct vertices were gathered.
  std::size_t Count() {
    std::sort(strays_.begin(), strays_.end());
    strays_.erase(std::unique(strays_.begin(), strays_.end()), strays_.end());
    return strays_.size() +
           static_cast<std::size_t>(std::count_if(
               marks_.begin(), marks_.end(), [](unsigned char m) { return (m & kVertexGathered) != 0; }));
  }
  // Appends the gathered vertices of object i to list, ascending and once each (after Count).
  void AppendTo(int i, std::vector<VertexRef>& list) const {
    auto stray = strays_.begin();
    for (; stray != strays_.end() && *stray < 0; ++stray) {
      list.push_back({i, *stray});
    }
    for (std::size_t v = 0; v < marks_.size(); ++v) {
      if ((marks_[v] & kVertexGathered) != 0) {
        list.push_back({i, static_cast<int>(v)});
      }
    }
    for (; stray != strays_.end(); ++stray) {
      list.push_back({i, *stray});
    }
  }

 private:
  void Mark(int vertex, unsigned char bits) {
    if (InRange(vertex)) {
      marks_[vertex] |= bits;
    } else if ((bits & kVertexGathered) != 0) {
      strays_.push_back(vertex);
    }
  }

  std::vector<unsigned char>& marks_;
  std::vector<int> strays_;
};

}  // namespace

void GatherSelectedVertices(MQDocument doc, EditOptions& editOptions, std::vector<VertexRef>& list,
                            PressScratch& scratch) {
  if (doc == nullptr) {
    return;
  }
  std::vector<int> points;
  // Objects come in ascending index order and each one's vertices ascend: the list comes out sorted.
  std::vector<std::pair<int, ObjectGathering>> gathered;
  scratch.marks.clear();
  const int objectCount = host.MQDoc_GetObjectCount(doc);
  for (int i = 0; i < objectCount; ++i) {
    MQObject object = host.MQDoc_GetObject(doc, i);
    editOptions = GetEditOptions();
    if (!IsEditable(doc, i, object, editOptions)) {
      continue;
    }
    std::vector<unsigned char>& marks = scratch.marks[i];
    ObjectGathering objectGathering(host.MQObj_GetVertexCount(object), marks);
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
        objectGathering.AddInFace(points.data(), n);
        continue;
      }
      for (int p : points) {
        objectGathering.InFace(p);
      }
      for (int k = 0; k < n; ++k) {
        if (host.MQDoc_IsSelectLine(doc, i, f, k) != 0) {
          // Line k runs from point k to point k + 1; the last line closes back to point 0.
          objectGathering.Add(points[k]);
          objectGathering.Add(points[k + 1 < n ? k + 1 : 0]);
        } else {
          objectGathering.AddIfSelected(doc, i, points[k]);
        }
      }
    }
    gathered.emplace_back(i, std::move(objectGathering));
  }
  // Room for exactly the distinct vertices: a count of insertions would reserve a shared vertex once for
  // every face that lists it.
  std::size_t distinct = 0;
  for (auto& object : gathered) {
    distinct += object.second.Count();
  }
  if (list.capacity() < distinct || list.capacity() / 2 > distinct) {
    std::vector<VertexRef>().swap(list);  // empty on entry; an earlier, longer list's room goes too
    list.reserve(distinct);
  }
  for (const auto& object : gathered) {
    object.second.AppendTo(object.first, list);
  }
}

void GatherSelectedVertices(MQDocument doc, EditOptions& editOptions, std::vector<VertexRef>& list) {
  PressScratch scratch;
  GatherSelectedVertices(doc, editOptions, list, scratch);
}
