// The host functions, exported by name from the program that holds the simulated host. Each logs its
// call, checks its handles and indices (misuse is logged and answered with null, 0 or -1) and acts on the
// current sim::Host.
//
// Index
//   - entry and checks
//   - lean mode
//   - selection calls
//   - document: objects, scenes, selection
//   - objects: values, vertices, faces
//   - scenes
//   - system: paths, window, messages, callback

#include "host/HostFunctions.h"

#include <cmath>
#include <cstring>
#include <iostream>
#include <string>
#include <tuple>
#include <utility>

#include "sim/Host.h"

// Declared from the plug-in's own list, so every definition below must match the signature it expects.
#define SIM_DECLARE_HOST_FUNCTION(result, name, params) MQ_EXPORT result MQ_CALL name params;
ORVINEL_HOST_FUNCTIONS(SIM_DECLARE_HOST_FUNCTION)
#undef SIM_DECLARE_HOST_FUNCTION

using sim::Host;
using sim::Object;

namespace {

// ---- entry and checks ----

Host* Enter(const char* function) {
  Host* host = Host::Current();
  if (host == nullptr) {
    std::cerr << function << ": called with no sim::Host\n";
    return nullptr;
  }
  host->LogCall(function);
  host->faults.ThrowIfChosen(function);
  return host;
}

// Logs misuse unless 0 <= index < count.
bool InRange(Host& host, const char* function, const char* what, int index, size_t count) {
  if (index >= 0 && static_cast<size_t>(index) < count) {
    return true;
  }
  host.Misuse(std::string(function) + ": " + what + " index " + std::to_string(index) + " out of range (" +
              std::to_string(count) + ")");
  return false;
}

// A vertex slot that the caller may read or write: in range and not deleted.
bool LiveVertex(Host& host, const char* function, const Object& object, int vertex) {
  if (!InRange(host, function, "vertex", vertex, object.vertices.size())) {
    return false;
  }
  if (object.vertices[vertex].deleted) {
    host.Misuse(std::string(function) + ": vertex " + std::to_string(vertex) + " is deleted");
    return false;
  }
  return true;
}

bool LiveFace(Host& host, const char* function, const Object& object, int face) {
  if (!InRange(host, function, "face", face, object.faces.size())) {
    return false;
  }
  if (object.faces[face].deleted) {
    host.Misuse(std::string(function) + ": face " + std::to_string(face) + " is deleted");
    return false;
  }
  return true;
}

bool Finite(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The scope of a checked call: the host's code runs (for the benchmarks' allocation count), the call is
// logged and a fault chosen for it strikes. False when there is no sim::Host; the call answers its fallback.
class CheckedCall {
 public:
  explicit CheckedCall(const char* function) : host_(Enter(function)) {}
  explicit operator bool() const { return host_ != nullptr; }
  Host* operator->() const { return host_; }
  Host& operator*() const { return *host_; }

 private:
  const sim::CodeOwner owner_{false};  // set before Enter runs
  Host* const host_;
};

// ---- lean mode ----
// A well-formed call on the object handle resolved last (the selection queries: on the host's document)
// is served at once, without checks and log, and counted all the same; any other call takes the checked
// way. wellFormed(object) tells whether the call's other arguments fit the object. The checked way of a
// call on an object is a function of its own, kept out of line, so that the lean way sets up no stack
// frame and no exception scope, which in WebAssembly every call would pay for.

struct LeanCall {
  Host* host = nullptr;
  Object* object = nullptr;
  explicit operator bool() const { return object != nullptr; }
};

template <typename WellFormed>
LeanCall Served(Host* host, Object* object, WellFormed wellFormed) {
  if (object == nullptr || !wellFormed(*object)) {
    return {};
  }
  ++host->callCount;
  return {host, object};
}

template <typename WellFormed>
LeanCall LeanOnObject(MQObject obj, WellFormed wellFormed) {
  Host* const host = Host::Current();
  return Served(host, host != nullptr ? host->LeanObject(obj) : nullptr, wellFormed);
}

template <typename WellFormed>
LeanCall LeanInDocument(MQDocument doc, int object, WellFormed wellFormed) {
  Host* const host = Host::Current();
  return Served(host, host != nullptr && host->LeanDoc(doc) ? host->doc().object(object) : nullptr,
                wellFormed);
}

bool AnyObject(const Object&) { return true; }

// ---- selection calls ----

// Document object of a selection call.
Object* SelectionObject(Host& host, MQDocument doc, int object, const char* function) {
  return host.CheckDoc(doc, function) ? host.DocObject(object, function) : nullptr;
}

enum class Selecting { kIs, kAdd, kDelete };

// One checked Is/Add/Delete-select call on an element of object: key in the document's set of its kind;
// the undo journal keeps a change as (kind: 1 vertex, 2 line, 4 face; object, a, b). indicesOk(host,
// object) checks the element's indices, logging misuse.
template <typename Key, typename IndicesOk>
int SelectCall(const char* function, Selecting call, MQDocument doc, int object,
               sim::SelectionSet<Key> sim::Document::*set, const Key& key, int kind, int a, int b,
               IndicesOk indicesOk) {
  const CheckedCall host(function);
  if (!host) {
    return 0;
  }
  Object* o = SelectionObject(*host, doc, object, function);
  if (o == nullptr || !indicesOk(*host, *o)) {
    return 0;
  }
  sim::SelectionSet<Key>& selected = host->doc().*set;
  switch (call) {
    case Selecting::kIs:
      return selected.count(key) != 0 ? 1 : 0;
    case Selecting::kAdd:
      if (!selected.emplace(key).second) {
        return 0;
      }
      break;
    case Selecting::kDelete:
      if (selected.erase(key) == 0) {
        return 0;
      }
      break;
  }
  host->undoJournal().KeepSelected(kind, object, a, b, call == Selecting::kDelete);
  return 1;
}

// A vertex in range; an Add also needs it live.
int SelectVertexCall(const char* function, Selecting call, MQDocument doc, int object, int vertex) {
  return SelectCall(function, call, doc, object, &sim::Document::selectedVertices, std::pair(object, vertex),
                    1, vertex, 0, [&](Host& host, const Object& o) {
                      return call == Selecting::kAdd
                                 ? LiveVertex(host, function, o, vertex)
                                 : InRange(host, function, "vertex", vertex, o.vertices.size());
                    });
}

// A line (face, line number) in range, its number running over the face's corners; an Add also needs the
// face live.
int SelectLineCall(const char* function, Selecting call, MQDocument doc, int object, int face, int line) {
  return SelectCall(function, call, doc, object, &sim::Document::selectedLines,
                    std::tuple(object, face, line), 2, face, line, [&](Host& host, const Object& o) {
                      return (call != Selecting::kAdd || LiveFace(host, function, o, face)) &&
                             InRange(host, function, "face", face, o.faces.size()) &&
                             InRange(host, function, "line", line, o.faces[face].points.size());
                    });
}

// A face in range; an Add also needs it live.
int SelectFaceCall(const char* function, Selecting call, MQDocument doc, int object, int face) {
  return SelectCall(function, call, doc, object, &sim::Document::selectedFaces, std::pair(object, face), 4,
                    face, 0, [&](Host& host, const Object& o) {
                      return call == Selecting::kAdd ? LiveFace(host, function, o, face)
                                                     : InRange(host, function, "face", face, o.faces.size());
                    });
}

}  // namespace

// ---- document: objects, scenes, selection ----

MQ_EXPORT int MQ_CALL MQDoc_GetObjectCount(MQDocument doc) {
  const CheckedCall host(__func__);
  if (!host) {
    return 0;
  }
  return host->CheckDoc(doc, __func__) ? host->doc().objectCount() : 0;
}

MQ_EXPORT MQObject MQ_CALL MQDoc_GetObject(MQDocument doc, int index) {
  const CheckedCall host(__func__);
  if (!host) {
    return nullptr;
  }
  if (!host->CheckDoc(doc, __func__) ||
      !InRange(*host, __func__, "object", index, static_cast<size_t>(host->doc().objectCount()))) {
    return nullptr;
  }
  return host->objectHandle(index);
}

MQ_EXPORT int MQ_CALL MQDoc_GetCurrentObjectIndex(MQDocument doc) {
  const CheckedCall host(__func__);
  if (!host) {
    return -1;
  }
  return host->CheckDoc(doc, __func__) ? host->doc().currentObject : -1;
}

MQ_EXPORT int MQ_CALL MQDoc_GetCurrentMaterialIndex(MQDocument doc) {
  const CheckedCall host(__func__);
  if (!host) {
    return -1;
  }
  return host->CheckDoc(doc, __func__) ? host->doc().currentMaterial : -1;
}

MQ_EXPORT MQScene MQ_CALL MQDoc_GetScene(MQDocument doc, int index) {
  const CheckedCall host(__func__);
  if (!host) {
    return nullptr;
  }
  if (!host->CheckDoc(doc, __func__) ||
      !InRange(*host, __func__, "scene", index, static_cast<size_t>(host->sceneCount()))) {
    return nullptr;
  }
  if (host->faults.Strikes(host->faults.plan.noScene)) {
    return nullptr;
  }
  return host->sceneHandle(index);
}

MQ_EXPORT void MQ_CALL MQDoc_ClearSelect(MQDocument doc, int flags) {
  const CheckedCall host(__func__);
  if (!host) {
    return;
  }
  if (!host->CheckDoc(doc, __func__)) {
    return;
  }
  host->undoJournal().ClearSelection(host->doc(), flags & 7);
}

MQ_EXPORT int MQ_CALL MQDoc_IsSelectVertex(MQDocument doc, int object, int vertex) {
  if (const LeanCall lean = LeanInDocument(doc, object, [&](const Object& o) {
        return vertex >= 0 && static_cast<size_t>(vertex) < o.vertices.size();
      })) {
    return lean.host->leanSelection().Vertex(lean.host->doc(), object, vertex) ? 1 : 0;
  }
  return SelectVertexCall(__func__, Selecting::kIs, doc, object, vertex);
}

MQ_EXPORT int MQ_CALL MQDoc_AddSelectVertex(MQDocument doc, int object, int vertex) {
  return SelectVertexCall(__func__, Selecting::kAdd, doc, object, vertex);
}

MQ_EXPORT int MQ_CALL MQDoc_DeleteSelectVertex(MQDocument doc, int object, int vertex) {
  return SelectVertexCall(__func__, Selecting::kDelete, doc, object, vertex);
}

MQ_EXPORT int MQ_CALL MQDoc_IsSelectLine(MQDocument doc, int object, int face, int line) {
  if (const LeanCall lean = LeanInDocument(doc, object, [&](const Object& o) {
        return face >= 0 && static_cast<size_t>(face) < o.faces.size() && line >= 0 &&
               static_cast<size_t>(line) < o.faces[face].points.size();
      })) {
    return lean.host->leanSelection().Line(lean.host->doc(), object, face, line) ? 1 : 0;
  }
  return SelectLineCall(__func__, Selecting::kIs, doc, object, face, line);
}

MQ_EXPORT int MQ_CALL MQDoc_AddSelectLine(MQDocument doc, int object, int face, int line) {
  return SelectLineCall(__func__, Selecting::kAdd, doc, object, face, line);
}

MQ_EXPORT int MQ_CALL MQDoc_DeleteSelectLine(MQDocument doc, int object, int face, int line) {
  return SelectLineCall(__func__, Selecting::kDelete, doc, object, face, line);
}

MQ_EXPORT int MQ_CALL MQDoc_IsSelectFace(MQDocument doc, int object, int face) {
  if (const LeanCall lean = LeanInDocument(doc, object, [&](const Object& o) {
        return face >= 0 && static_cast<size_t>(face) < o.faces.size();
      })) {
    return lean.host->leanSelection().Face(lean.host->doc(), object, face) ? 1 : 0;
  }
  return SelectFaceCall(__func__, Selecting::kIs, doc, object, face);
}

MQ_EXPORT int MQ_CALL MQDoc_AddSelectFace(MQDocument doc, int object, int face) {
  return SelectFaceCall(__func__, Selecting::kAdd, doc, object, face);
}

MQ_EXPORT int MQ_CALL MQDoc_DeleteSelectFace(MQDocument doc, int object, int face) {
  return SelectFaceCall(__func__, Selecting::kDelete, doc, object, face);
}

// ---- objects: values, vertices, faces ----

MQ_EXPORT int MQ_CALL MQObj_GetVisible(MQObject obj) {
  const CheckedCall host(__func__);
  if (!host) {
    return 0;
  }
  Object* o = host->ResolveObject(obj, __func__);
  return o != nullptr && o->visible ? 1 : 0;
}

MQ_EXPORT int MQ_CALL MQObj_GetIntValue(MQObject obj, int type) {
  const CheckedCall host(__func__);
  if (!host) {
    return 0;
  }
  bool drawing = false;
  Object* o = host->ResolveObject(obj, __func__, &drawing);
  if (o == nullptr) {
    return 0;
  }
  if (drawing) {
    return type == kObjectValueColorOn ? host->DrawingAttributes(obj).colorOn : 0;
  }
  return type == kObjectValueLocked && o->locked ? 1 : 0;
}

MQ_EXPORT void MQ_CALL MQObj_SetIntValue(MQObject obj, int type, int value) {
  const CheckedCall host(__func__);
  if (!host) {
    return;
  }
  bool drawing = false;
  Object* o = host->ResolveObject(obj, __func__, &drawing);
  if (o == nullptr) {
    return;
  }
  if (drawing && type == kObjectValueColorOn) {
    host->DrawingAttributes(obj).colorOn = value;
  } else if (!drawing && type == kObjectValueLocked) {
    host->undoJournal().KeepLocked(*o);
    o->locked = value != 0;
  }
}

MQ_EXPORT void MQ_CALL MQObj_SetFloatArray(MQObject obj, int type, const float* values) {
  const CheckedCall host(__func__);
  if (!host) {
    return;
  }
  bool drawing = false;
  Object* o = host->ResolveObject(obj, __func__, &drawing);
  if (o == nullptr) {
    return;
  }
  if (values == nullptr) {
    host->Misuse(std::string(__func__) + ": null values");
    return;
  }
  if (drawing && type == kObjectArrayColor) {
    std::memcpy(host->DrawingAttributes(obj).color, values, 3 * sizeof(float));
  }
}

namespace {

[[gnu::noinline]] int CheckedGetVertexCount(const char* function, MQObject obj) {
  const CheckedCall host(function);
  if (!host) {
    return 0;
  }
  Object* o = host->ResolveObject(obj, function);
  return o != nullptr ? static_cast<int>(o->vertices.size()) : 0;
}

}  // namespace

MQ_EXPORT int MQ_CALL MQObj_GetVertexCount(MQObject obj) {
  if (const LeanCall lean = LeanOnObject(obj, AnyObject)) {
    return static_cast<int>(lean.object->vertices.size());
  }
  return CheckedGetVertexCount(__func__, obj);
}

MQ_EXPORT int MQ_CALL MQObj_GetFaceCount(MQObject obj) {
  const CheckedCall host(__func__);
  if (!host) {
    return 0;
  }
  Object* o = host->ResolveObject(obj, __func__);
  return o != nullptr ? static_cast<int>(o->faces.size()) : 0;
}

namespace {

[[gnu::noinline]] void CheckedGetVertex(const char* function, MQObject obj, int vertex, Point3* out) {
  const CheckedCall host(function);
  if (!host) {
    return;
  }
  Object* o = host->ResolveObject(obj, function);
  if (o == nullptr || !LiveVertex(*host, function, *o, vertex)) {
    return;
  }
  if (out == nullptr) {
    host->Misuse(std::string(function) + ": null output");
    return;
  }
  *out = o->vertices[vertex].position;
}

}  // namespace

MQ_EXPORT void MQ_CALL MQObj_GetVertex(MQObject obj, int vertex, Point3* out) {
  if (const LeanCall lean =
          LeanOnObject(obj, [&](const Object& o) { return o.IsLiveVertex(vertex) && out != nullptr; })) {
    *out = lean.object->vertices[vertex].position;
    return;
  }
  CheckedGetVertex(__func__, obj, vertex, out);
}

namespace {

[[gnu::noinline]] void CheckedSetVertex(const char* function, MQObject obj, int vertex,
                                        const Point3* position) {
  const CheckedCall host(function);
  if (!host) {
    return;
  }
  bool drawing = false;
  Object* o = host->ResolveObject(obj, function, &drawing);
  if (o == nullptr || !LiveVertex(*host, function, *o, vertex)) {
    return;
  }
  if (position == nullptr) {
    host->Misuse(std::string(function) + ": null position");
    return;
  }
  if (!Finite(*position)) {
    host->Misuse(std::string(function) + ": non-finite coordinate for vertex " + std::to_string(vertex));
    return;
  }
  if (!drawing) {
    host->undoJournal().KeepPosition(*o, vertex);
    ++host->geometryEdits;
  }
  o->vertices[vertex].position = *position;
}

}  // namespace

MQ_EXPORT void MQ_CALL MQObj_SetVertex(MQObject obj, int vertex, const Point3* position) {
  if (const LeanCall lean = LeanOnObject(obj, [&](const Object& o) {
        return o.IsLiveVertex(vertex) && position != nullptr && Finite(*position);
      })) {
    if (!lean.host->undoJournal().Kept(*lean.object, vertex)) {
      const sim::CodeOwner owner(false);  // the undo journal's storage is the host's
      lean.host->undoJournal().KeepPosition(*lean.object, vertex);
    }
    ++lean.host->geometryEdits;
    lean.object->vertices[vertex].position = *position;
    return;
  }
  CheckedSetVertex(__func__, obj, vertex, position);
}

MQ_EXPORT int MQ_CALL MQObj_AddVertex(MQObject obj, const Point3* position) {
  const CheckedCall host(__func__);
  if (!host) {
    return -1;
  }
  bool drawing = false;
  Object* o = host->ResolveObject(obj, __func__, &drawing);
  if (o == nullptr) {
    return -1;
  }
  if (position == nullptr) {
    host->Misuse(std::string(__func__) + ": null position");
    return -1;
  }
  // Refused; only the document counts as misuse (a drawing object is the host's to show or not).
  if (!Finite(*position)) {
    if (!drawing) {
      host->Misuse(std::string(__func__) + ": non-finite coordinate");
    }
    return -1;
  }
  if (host->faults.Strikes(drawing ? host->faults.plan.refuseDrawingVertex
                                   : host->faults.plan.refuseVertex)) {
    return -1;
  }
  const int added = o->AddVertex(*position);
  if (!drawing) {
    host->undoJournal().KeepAddedVertex(*o, added);
    ++host->geometryEdits;
  }
  return added;
}

MQ_EXPORT int MQ_CALL MQObj_AddFace(MQObject obj, int count, const int* vertices) {
  const CheckedCall host(__func__);
  if (!host) {
    return -1;
  }
  bool drawing = false;
  Object* o = host->ResolveObject(obj, __func__, &drawing);
  if (o == nullptr) {
    return -1;
  }
  if (count < 1 || vertices == nullptr) {
    host->Misuse(std::string(__func__) + ": " + (vertices == nullptr ? "null vertex list" : "no points"));
    return -1;
  }
  for (int k = 0; k < count; ++k) {
    if (!LiveVertex(*host, __func__, *o, vertices[k])) {
      return -1;
    }
  }
  if (!drawing && host->faults.Strikes(host->faults.plan.refuseFace)) {
    return -1;
  }
  if (!drawing) {
    ++host->geometryEdits;
  }
  // A new face has no material until the plug-in gives it one.
  const int added = o->AddFace(std::vector<int>(vertices, vertices + count), -1);
  if (!drawing && added >= 0) {
    host->undoJournal().KeepAddedFace(*o, added);
  }
  return added;
}

namespace {

[[gnu::noinline]] int CheckedGetFacePointCount(const char* function, MQObject obj, int face) {
  const CheckedCall host(function);
  if (!host) {
    return 0;
  }
  Object* o = host->ResolveObject(obj, function);
  if (o == nullptr || !InRange(*host, function, "face", face, o->faces.size())) {
    return 0;
  }
  const sim::Face& f = o->faces[face];
  return f.deleted ? 0 : static_cast<int>(f.points.size());
}

}  // namespace

MQ_EXPORT int MQ_CALL MQObj_GetFacePointCount(MQObject obj, int face) {
  if (const LeanCall lean = LeanOnObject(obj, [&](const Object& o) { return o.IsLiveFace(face); })) {
    return static_cast<int>(lean.object->faces[face].points.size());
  }
  return CheckedGetFacePointCount(__func__, obj, face);
}

namespace {

[[gnu::noinline]] void CheckedGetFacePointArray(const char* function, MQObject obj, int face, int* out) {
  const CheckedCall host(function);
  if (!host) {
    return;
  }
  Object* o = host->ResolveObject(obj, function);
  if (o == nullptr || !InRange(*host, function, "face", face, o->faces.size())) {
    return;
  }
  if (out == nullptr) {
    host->Misuse(std::string(function) + ": null output");
    return;
  }
  const sim::Face& f = o->faces[face];
  if (!f.deleted) {
    std::copy(f.points.begin(), f.points.end(), out);
  }
}

}  // namespace

MQ_EXPORT void MQ_CALL MQObj_GetFacePointArray(MQObject obj, int face, int* out) {
  if (const LeanCall lean =
          LeanOnObject(obj, [&](const Object& o) { return o.IsLiveFace(face) && out != nullptr; })) {
    std::copy(lean.object->faces[face].points.begin(), lean.object->faces[face].points.end(), out);
    return;
  }
  CheckedGetFacePointArray(__func__, obj, face, out);
}

namespace {

[[gnu::noinline]] int CheckedGetVertexRefCount(const char* function, MQObject obj, int vertex) {
  const CheckedCall host(function);
  if (!host) {
    return 0;
  }
  Object* o = host->ResolveObject(obj, function);
  if (o == nullptr || !InRange(*host, function, "vertex", vertex, o->vertices.size()) ||
      o->vertices[vertex].deleted) {
    return 0;
  }
  return o->RefCount(vertex);
}

}  // namespace

MQ_EXPORT int MQ_CALL MQObj_GetVertexRefCount(MQObject obj, int vertex) {
  if (const LeanCall lean = LeanOnObject(obj, [&](const Object& o) { return o.IsLiveVertex(vertex); })) {
    return lean.object->RefCount(vertex);
  }
  return CheckedGetVertexRefCount(__func__, obj, vertex);
}

MQ_EXPORT int MQ_CALL MQObj_GetVertexRelatedFaces(MQObject obj, int vertex, int* out) {
  const CheckedCall host(__func__);
  if (!host) {
    return 0;
  }
  Object* o = host->ResolveObject(obj, __func__);
  if (o == nullptr || !InRange(*host, __func__, "vertex", vertex, o->vertices.size()) ||
      o->vertices[vertex].deleted) {
    return 0;
  }
  const std::vector<int>& faces = o->RelatedFaces(vertex);
  if (out != nullptr) {
    std::copy(faces.begin(), faces.end(), out);
  }
  return static_cast<int>(faces.size());
}

MQ_EXPORT void MQ_CALL MQObj_SetFaceMaterial(MQObject obj, int face, int material) {
  const CheckedCall host(__func__);
  if (!host) {
    return;
  }
  bool drawing = false;
  Object* o = host->ResolveObject(obj, __func__, &drawing);
  if (o == nullptr || !LiveFace(*host, __func__, *o, face)) {
    return;
  }
  if (!drawing) {
    host->undoJournal().KeepMaterial(*o, face);
    ++host->geometryEdits;
  }
  o->faces[face].material = material;
}

namespace {

[[gnu::noinline]] int CheckedGetVertexUniqueID(const char* function, MQObject obj, int vertex) {
  const CheckedCall host(function);
  if (!host) {
    return -1;
  }
  Object* o = host->ResolveObject(obj, function);
  if (o == nullptr || !InRange(*host, function, "vertex", vertex, o->vertices.size())) {
    return -1;
  }
  return o->vertices[vertex].deleted ? -1 : o->vertices[vertex].uniqueId;
}

}  // namespace

MQ_EXPORT int MQ_CALL MQObj_GetVertexUniqueID(MQObject obj, int vertex) {
  if (const LeanCall lean = LeanOnObject(obj, [&](const Object& o) { return o.IsLiveVertex(vertex); })) {
    return lean.object->vertices[vertex].uniqueId;
  }
  return CheckedGetVertexUniqueID(__func__, obj, vertex);
}

MQ_EXPORT int MQ_CALL MQObj_GetVertexIndexFromUniqueID(MQObject obj, int uniqueId) {
  const CheckedCall host(__func__);
  if (!host) {
    return -1;
  }
  Object* o = host->ResolveObject(obj, __func__);
  return o != nullptr ? o->VertexIndexFromUniqueId(uniqueId) : -1;
}

// ---- scenes ----

namespace {

Point3 ReadPoint(const float* values) { return {values[0], values[1], values[2]}; }
void WritePoint(float* values, Point3 p) {
  values[0] = p.x;
  values[1] = p.y;
  values[2] = p.z;
}

// Writes of a camera value, refused (misuse) when a float is not finite.
bool FiniteValues(Host& host, int type, const float* values, int count) {
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(values[i])) {
      host.Misuse("MQScene_FloatValue: non-finite value written to scene value " + std::to_string(type));
      return false;
    }
  }
  return true;
}

}  // namespace

// Beyond the values the plug-in uses: 260 reads and 516 writes the orthographic scale (world units per
// pixel, 1 float).
MQ_EXPORT void MQ_CALL MQScene_FloatValue(MQScene scene, int type, float* values) {
  const CheckedCall host(__func__);
  if (!host) {
    return;
  }
  sim::Scene* view = host->ResolveScene(scene, __func__);
  if (view == nullptr) {
    return;
  }
  if (values == nullptr) {
    host->Misuse(std::string(__func__) + ": null values for scene value " + std::to_string(type));
    return;
  }
  sim::Camera& camera = view->camera;
  sim::FaultInjector& faults = host->faults;
  switch (type) {
    case kSceneCameraPosition:
      WritePoint(values, camera.position);
      faults.Spoil(values, 3, faults.plan.wildCameraRead);
      break;
    case kSceneCameraAngle:
      WritePoint(values, camera.angle);
      faults.Spoil(values, 3, faults.plan.wildCameraRead);
      break;
    case kSceneLookAt:
      WritePoint(values, camera.lookAt);
      faults.Spoil(values, 3, faults.plan.wildCameraRead);
      break;
    case 260:
      values[0] = camera.orthoScale;
      break;
    case kSceneFieldOfView:
      values[0] = camera.fieldOfView;
      faults.Spoil(values, 1, faults.plan.wildCameraRead);
      break;
    case kSceneSetCameraPosition:
      if (FiniteValues(*host, type, values, 3)) {
        camera.position = ReadPoint(values);
      }
      break;
    case kSceneSetCameraAngle:
      if (FiniteValues(*host, type, values, 3)) {
        camera.angle = ReadPoint(values);
      }
      break;
    case kSceneSetLookAt:
      if (FiniteValues(*host, type, values, 6)) {
        camera.lookAt = ReadPoint(values);
        camera.up = ReadPoint(values + 3);
      }
      break;
    case 516:
      if (FiniteValues(*host, type, values, 1) && values[0] > 0.0f) {
        camera.orthoScale = values[0];
      }
      break;
    case kSceneSetFieldOfView:
      if (FiniteValues(*host, type, values, 1)) {
        camera.fieldOfView = values[0];
      }
      break;
    case kSceneWorldToScreen: {
      ScreenPoint s = view->WorldToScreen(ReadPoint(values));
      values[3] = s.x;
      values[4] = s.y;
      values[5] = s.depth;
      faults.Spoil(values + 3, 3, faults.plan.wildConversion);
      break;
    }
    case kSceneScreenToWorld:
      WritePoint(values + 3, view->ScreenToWorld(values[0], values[1], values[2]));
      faults.Spoil(values + 3, 3, faults.plan.wildConversion);
      break;
    default:
      host->Misuse(std::string(__func__) + ": unknown scene value " + std::to_string(type));
      break;
  }
}

// ---- system: paths, window, messages, callback ----

MQ_EXPORT int MQ_CALL MQ_GetSystemPath(char* buffer, int kind) {
  const CheckedCall host(__func__);
  if (!host) {
    return 0;
  }
  if (buffer == nullptr) {
    host->Misuse(std::string(__func__) + ": null buffer");
    return 0;
  }
  const std::string* path = kind == kSystemPathSettingsFile  ? &host->settingsFile()
                            : kind == kSystemPathShortcutDir ? &host->shortcutFolder()
                                                             : nullptr;
  // A path that does not fit the buffer with its terminating zero is not given at all (unless the fault
  // plan has it overrun: then the buffer is filled whole).
  if (path != nullptr && path->size() >= static_cast<size_t>(kHostPathSize) &&
      host->faults.Strikes(host->faults.plan.overlongPath)) {
    std::memcpy(buffer, path->data(), kHostPathSize);
    return 1;
  }
  if (path == nullptr || path->empty() || path->size() >= static_cast<size_t>(kHostPathSize)) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, path->c_str(), path->size() + 1);
  return 1;
}

MQ_EXPORT MQWindow MQ_CALL MQ_GetWindowHandle() {
  const CheckedCall host(__func__);
  if (!host) {
    return nullptr;
  }
  return host->mainWindow();
}

MQ_EXPORT int MQ_CALL MQ_SendMessage(int code, MessageHeader* header) {
  const sim::CodeOwner owner(false);
  Host* host = Host::Current();
  if (host == nullptr) {
    std::cerr << "MQ_SendMessage: called with no sim::Host\n";
    return 0;
  }
  host->faults.ThrowIfChosen(__func__);
  return host->ServeMessage(code, header);  // logs the message by its code
}

MQ_EXPORT int MQ_CALL MQ_StationCallback(MQStationCallbackProc proc, void* option) {
  const CheckedCall host(__func__);
  if (!host) {
    return 0;
  }
  return host->RunStationCallback(proc, option);
}
