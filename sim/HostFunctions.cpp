// The host functions, exported by name from the program that holds the simulated host. Each logs its
// call, checks its handles and indices (misuse is logged and answered with null, 0 or -1) and acts on the
// current sim::Host.
//
// Index
//   - entry and checks
//   - document: objects, scenes, selection
//   - objects: values, vertices, faces
//   - scenes
//   - system: paths, window, messages, callback

#include "host/HostFunctions.h"

#include <cmath>
#include <cstring>
#include <iostream>
#include <string>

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

// Document object, vertex/face/line of a selection call.
Object* SelectionObject(Host& host, MQDocument doc, int object, const char* function) {
  return host.CheckDoc(doc, function) ? host.DocObject(object, function) : nullptr;
}

}  // namespace

#define SIM_ENTER(fallback)          \
  const sim::CodeOwner owner(false); \
  Host* host = Enter(__func__);      \
  if (host == nullptr) {             \
    return fallback;                 \
  }

// Lean mode: a well-formed call on the object handle resolved last is served at once, without checks and
// log (counted all the same); any other call takes the checked way.
#define SIM_LEAN_OBJECT(found)            \
  Host* const leanHost = Host::Current(); \
  Object* const found = leanHost != nullptr ? leanHost->LeanObject(obj) : nullptr;

#define SIM_LEAN_SELECTION(found)         \
  Host* const leanHost = Host::Current(); \
  Object* const found =                   \
      leanHost != nullptr && leanHost->LeanDoc(doc) ? leanHost->doc().object(objectIndex) : nullptr;

// ---- document: objects, scenes, selection ----

MQ_EXPORT int MQ_CALL MQDoc_GetObjectCount(MQDocument doc) {
  SIM_ENTER(0)
  return host->CheckDoc(doc, __func__) ? host->doc().objectCount() : 0;
}

MQ_EXPORT MQObject MQ_CALL MQDoc_GetObject(MQDocument doc, int index) {
  SIM_ENTER(nullptr)
  if (!host->CheckDoc(doc, __func__) ||
      !InRange(*host, __func__, "object", index, static_cast<size_t>(host->doc().objectCount()))) {
    return nullptr;
  }
  return host->objectHandle(index);
}

MQ_EXPORT int MQ_CALL MQDoc_GetCurrentObjectIndex(MQDocument doc) {
  SIM_ENTER(-1)
  return host->CheckDoc(doc, __func__) ? host->doc().currentObject : -1;
}

MQ_EXPORT int MQ_CALL MQDoc_GetCurrentMaterialIndex(MQDocument doc) {
  SIM_ENTER(-1)
  return host->CheckDoc(doc, __func__) ? host->doc().currentMaterial : -1;
}

MQ_EXPORT MQScene MQ_CALL MQDoc_GetScene(MQDocument doc, int index) {
  SIM_ENTER(nullptr)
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
  SIM_ENTER()
  if (!host->CheckDoc(doc, __func__)) {
    return;
  }
  host->undoJournal().ClearSelection(host->doc(), flags & 7);
}

MQ_EXPORT int MQ_CALL MQDoc_IsSelectVertex(MQDocument doc, int object, int vertex) {
  {
    const int objectIndex = object;
    SIM_LEAN_SELECTION(lean)
    if (lean != nullptr && vertex >= 0 && static_cast<size_t>(vertex) < lean->vertices.size()) {
      ++leanHost->callCount;
      return leanHost->leanSelection().Vertex(leanHost->doc(), object, vertex) ? 1 : 0;
    }
  }
  SIM_ENTER(0)
  Object* o = SelectionObject(*host, doc, object, __func__);
  if (o == nullptr || !InRange(*host, __func__, "vertex", vertex, o->vertices.size())) {
    return 0;
  }
  return host->doc().selectedVertices.count({object, vertex}) != 0 ? 1 : 0;
}

MQ_EXPORT int MQ_CALL MQDoc_AddSelectVertex(MQDocument doc, int object, int vertex) {
  SIM_ENTER(0)
  Object* o = SelectionObject(*host, doc, object, __func__);
  if (o == nullptr || !LiveVertex(*host, __func__, *o, vertex)) {
    return 0;
  }
  if (!host->doc().selectedVertices.emplace(object, vertex).second) {
    return 0;
  }
  host->undoJournal().KeepSelected(1, object, vertex, 0, false);
  return 1;
}

MQ_EXPORT int MQ_CALL MQDoc_DeleteSelectVertex(MQDocument doc, int object, int vertex) {
  SIM_ENTER(0)
  Object* o = SelectionObject(*host, doc, object, __func__);
  if (o == nullptr || !InRange(*host, __func__, "vertex", vertex, o->vertices.size())) {
    return 0;
  }
  if (host->doc().selectedVertices.erase({object, vertex}) == 0) {
    return 0;
  }
  host->undoJournal().KeepSelected(1, object, vertex, 0, true);
  return 1;
}

namespace {

// A line (face, line number) in range; line numbers run over the face's corners.
bool LineInRange(Host& host, const char* function, const Object& o, int face, int line) {
  return InRange(host, function, "face", face, o.faces.size()) &&
         InRange(host, function, "line", line, o.faces[face].points.size());
}

}  // namespace

MQ_EXPORT int MQ_CALL MQDoc_IsSelectLine(MQDocument doc, int object, int face, int line) {
  {
    const int objectIndex = object;
    SIM_LEAN_SELECTION(lean)
    if (lean != nullptr && face >= 0 && static_cast<size_t>(face) < lean->faces.size() && line >= 0 &&
        static_cast<size_t>(line) < lean->faces[face].points.size()) {
      ++leanHost->callCount;
      return leanHost->leanSelection().Line(leanHost->doc(), object, face, line) ? 1 : 0;
    }
  }
  SIM_ENTER(0)
  Object* o = SelectionObject(*host, doc, object, __func__);
  if (o == nullptr || !LineInRange(*host, __func__, *o, face, line)) {
    return 0;
  }
  return host->doc().selectedLines.count({object, face, line}) != 0 ? 1 : 0;
}

MQ_EXPORT int MQ_CALL MQDoc_AddSelectLine(MQDocument doc, int object, int face, int line) {
  SIM_ENTER(0)
  Object* o = SelectionObject(*host, doc, object, __func__);
  if (o == nullptr || !LiveFace(*host, __func__, *o, face) || !LineInRange(*host, __func__, *o, face, line)) {
    return 0;
  }
  if (!host->doc().selectedLines.emplace(object, face, line).second) {
    return 0;
  }
  host->undoJournal().KeepSelected(2, object, face, line, false);
  return 1;
}

MQ_EXPORT int MQ_CALL MQDoc_DeleteSelectLine(MQDocument doc, int object, int face, int line) {
  SIM_ENTER(0)
  Object* o = SelectionObject(*host, doc, object, __func__);
  if (o == nullptr || !LineInRange(*host, __func__, *o, face, line)) {
    return 0;
  }
  if (host->doc().selectedLines.erase({object, face, line}) == 0) {
    return 0;
  }
  host->undoJournal().KeepSelected(2, object, face, line, true);
  return 1;
}

MQ_EXPORT int MQ_CALL MQDoc_IsSelectFace(MQDocument doc, int object, int face) {
  {
    const int objectIndex = object;
    SIM_LEAN_SELECTION(lean)
    if (lean != nullptr && face >= 0 && static_cast<size_t>(face) < lean->faces.size()) {
      ++leanHost->callCount;
      return leanHost->leanSelection().Face(leanHost->doc(), object, face) ? 1 : 0;
    }
  }
  SIM_ENTER(0)
  Object* o = SelectionObject(*host, doc, object, __func__);
  if (o == nullptr || !InRange(*host, __func__, "face", face, o->faces.size())) {
    return 0;
  }
  return host->doc().selectedFaces.count({object, face}) != 0 ? 1 : 0;
}

MQ_EXPORT int MQ_CALL MQDoc_AddSelectFace(MQDocument doc, int object, int face) {
  SIM_ENTER(0)
  Object* o = SelectionObject(*host, doc, object, __func__);
  if (o == nullptr || !LiveFace(*host, __func__, *o, face)) {
    return 0;
  }
  if (!host->doc().selectedFaces.emplace(object, face).second) {
    return 0;
  }
  host->undoJournal().KeepSelected(4, object, face, 0, false);
  return 1;
}

MQ_EXPORT int MQ_CALL MQDoc_DeleteSelectFace(MQDocument doc, int object, int face) {
  SIM_ENTER(0)
  Object* o = SelectionObject(*host, doc, object, __func__);
  if (o == nullptr || !InRange(*host, __func__, "face", face, o->faces.size())) {
    return 0;
  }
  if (host->doc().selectedFaces.erase({object, face}) == 0) {
    return 0;
  }
  host->undoJournal().KeepSelected(4, object, face, 0, true);
  return 1;
}

// ---- objects: values, vertices, faces ----

MQ_EXPORT int MQ_CALL MQObj_GetVisible(MQObject obj) {
  SIM_ENTER(0)
  Object* o = host->ResolveObject(obj, __func__);
  return o != nullptr && o->visible ? 1 : 0;
}

MQ_EXPORT int MQ_CALL MQObj_GetIntValue(MQObject obj, int type) {
  SIM_ENTER(0)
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
  SIM_ENTER()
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
  SIM_ENTER()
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

MQ_EXPORT int MQ_CALL MQObj_GetVertexCount(MQObject obj) {
  {
    SIM_LEAN_OBJECT(lean)
    if (lean != nullptr) {
      ++leanHost->callCount;
      return static_cast<int>(lean->vertices.size());
    }
  }
  SIM_ENTER(0)
  Object* o = host->ResolveObject(obj, __func__);
  return o != nullptr ? static_cast<int>(o->vertices.size()) : 0;
}

MQ_EXPORT int MQ_CALL MQObj_GetFaceCount(MQObject obj) {
  SIM_ENTER(0)
  Object* o = host->ResolveObject(obj, __func__);
  return o != nullptr ? static_cast<int>(o->faces.size()) : 0;
}

MQ_EXPORT void MQ_CALL MQObj_GetVertex(MQObject obj, int vertex, Point3* out) {
  {
    SIM_LEAN_OBJECT(lean)
    if (lean != nullptr && lean->IsLiveVertex(vertex) && out != nullptr) {
      ++leanHost->callCount;
      *out = lean->vertices[vertex].position;
      return;
    }
  }
  SIM_ENTER()
  Object* o = host->ResolveObject(obj, __func__);
  if (o == nullptr || !LiveVertex(*host, __func__, *o, vertex)) {
    return;
  }
  if (out == nullptr) {
    host->Misuse(std::string(__func__) + ": null output");
    return;
  }
  *out = o->vertices[vertex].position;
}

MQ_EXPORT void MQ_CALL MQObj_SetVertex(MQObject obj, int vertex, const Point3* position) {
  {
    SIM_LEAN_OBJECT(lean)
    if (lean != nullptr && lean->IsLiveVertex(vertex) && position != nullptr && Finite(*position)) {
      ++leanHost->callCount;
      const sim::CodeOwner owner(false);  // the undo journal's storage is the host's
      leanHost->undoJournal().KeepPosition(*lean, vertex);
      ++leanHost->geometryEdits;
      lean->vertices[vertex].position = *position;
      return;
    }
  }
  SIM_ENTER()
  bool drawing = false;
  Object* o = host->ResolveObject(obj, __func__, &drawing);
  if (o == nullptr || !LiveVertex(*host, __func__, *o, vertex)) {
    return;
  }
  if (position == nullptr) {
    host->Misuse(std::string(__func__) + ": null position");
    return;
  }
  if (!Finite(*position)) {
    host->Misuse(std::string(__func__) + ": non-finite coordinate for vertex " + std::to_string(vertex));
    return;
  }
  if (!drawing) {
    host->undoJournal().KeepPosition(*o, vertex);
    ++host->geometryEdits;
  }
  o->vertices[vertex].position = *position;
}

MQ_EXPORT int MQ_CALL MQObj_AddVertex(MQObject obj, const Point3* position) {
  SIM_ENTER(-1)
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
  if (!drawing && host->faults.Strikes(host->faults.plan.refuseVertex)) {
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
  SIM_ENTER(-1)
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

MQ_EXPORT int MQ_CALL MQObj_GetFacePointCount(MQObject obj, int face) {
  {
    SIM_LEAN_OBJECT(lean)
    if (lean != nullptr && lean->IsLiveFace(face)) {
      ++leanHost->callCount;
      return static_cast<int>(lean->faces[face].points.size());
    }
  }
  SIM_ENTER(0)
  Object* o = host->ResolveObject(obj, __func__);
  if (o == nullptr || !InRange(*host, __func__, "face", face, o->faces.size())) {
    return 0;
  }
  const sim::Face& f = o->faces[face];
  return f.deleted ? 0 : static_cast<int>(f.points.size());
}

MQ_EXPORT void MQ_CALL MQObj_GetFacePointArray(MQObject obj, int face, int* out) {
  {
    SIM_LEAN_OBJECT(lean)
    if (lean != nullptr && lean->IsLiveFace(face) && out != nullptr) {
      ++leanHost->callCount;
      std::copy(lean->faces[face].points.begin(), lean->faces[face].points.end(), out);
      return;
    }
  }
  SIM_ENTER()
  Object* o = host->ResolveObject(obj, __func__);
  if (o == nullptr || !InRange(*host, __func__, "face", face, o->faces.size())) {
    return;
  }
  if (out == nullptr) {
    host->Misuse(std::string(__func__) + ": null output");
    return;
  }
  const sim::Face& f = o->faces[face];
  if (!f.deleted) {
    std::copy(f.points.begin(), f.points.end(), out);
  }
}

MQ_EXPORT int MQ_CALL MQObj_GetVertexRefCount(MQObject obj, int vertex) {
  {
    SIM_LEAN_OBJECT(lean)
    if (lean != nullptr && lean->IsLiveVertex(vertex)) {
      ++leanHost->callCount;
      return lean->RefCount(vertex);
    }
  }
  SIM_ENTER(0)
  Object* o = host->ResolveObject(obj, __func__);
  if (o == nullptr || !InRange(*host, __func__, "vertex", vertex, o->vertices.size()) ||
      o->vertices[vertex].deleted) {
    return 0;
  }
  return o->RefCount(vertex);
}

MQ_EXPORT int MQ_CALL MQObj_GetVertexRelatedFaces(MQObject obj, int vertex, int* out) {
  SIM_ENTER(0)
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
  SIM_ENTER()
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

MQ_EXPORT int MQ_CALL MQObj_GetVertexUniqueID(MQObject obj, int vertex) {
  {
    SIM_LEAN_OBJECT(lean)
    if (lean != nullptr && lean->IsLiveVertex(vertex)) {
      ++leanHost->callCount;
      return lean->vertices[vertex].uniqueId;
    }
  }
  SIM_ENTER(-1)
  Object* o = host->ResolveObject(obj, __func__);
  if (o == nullptr || !InRange(*host, __func__, "vertex", vertex, o->vertices.size())) {
    return -1;
  }
  return o->vertices[vertex].deleted ? -1 : o->vertices[vertex].uniqueId;
}

MQ_EXPORT int MQ_CALL MQObj_GetVertexIndexFromUniqueID(MQObject obj, int uniqueId) {
  SIM_ENTER(-1)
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
  SIM_ENTER()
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
  SIM_ENTER(0)
  if (buffer == nullptr) {
    host->Misuse(std::string(__func__) + ": null buffer");
    return 0;
  }
  const std::string* path = kind == kSystemPathSettingsFile  ? &host->settingsFile()
                            : kind == kSystemPathShortcutDir ? &host->shortcutFolder()
                                                             : nullptr;
  // A path that does not fit the buffer with its terminating zero is not given at all.
  if (path == nullptr || path->empty() || path->size() >= static_cast<size_t>(kHostPathSize)) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, path->c_str(), path->size() + 1);
  return 1;
}

MQ_EXPORT MQWindow MQ_CALL MQ_GetWindowHandle() {
  SIM_ENTER(nullptr)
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
  SIM_ENTER(0)
  return host->RunStationCallback(proc, option);
}
