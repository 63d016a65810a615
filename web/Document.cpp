#include "web/Document.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "host/EventCodes.h"
#include "sandbox/ObjWriter.h"
#include "web/ObjReader.h"
#include "web/Shapes.h"

namespace web {

bool Undo(sim::Host& host) {
  if (!host.Undo()) return false;
  host.Event(kEventUndo, nullptr);
  return true;
}

bool Redo(sim::Host& host) {
  if (!host.Redo()) return false;
  host.Event(kEventRedo, nullptr);
  return true;
}

int SelectAll(sim::Host& host) {
  sim::Document& doc = host.doc();
  for (int i = 0; i < doc.objectCount(); ++i) {
    const sim::Object* object = doc.object(i);
    if (object == nullptr || !object->visible) continue;
    for (size_t v = 0; v < object->vertices.size(); ++v) {
      if (!object->vertices[v].deleted) doc.SelectVertex(i, static_cast<int>(v));
    }
  }
  host.undoJournal().ForgetRedo();
  host.Event(kEventObjectSelected, nullptr);
  return static_cast<int>(doc.selectedVertices.size());
}

int NewScene(sim::Host& host, int kind, int size, std::string& message) {
  sim::Object shape;
  if (!MakeShape(kind, size, shape, message)) return -1;
  sim::Document& doc = host.doc();
  sim::Object* object = doc.object(doc.currentObject);
  if (object == nullptr) {
    message = "the document has no current object";
    return -1;
  }
  host.Activate(false);
  doc.ClearSelection();
  object->vertices.clear();
  object->faces.clear();
  object->Compact();
  for (const sim::Vertex& v : shape.vertices) object->AddVertex(v.position);
  for (const sim::Face& f : shape.faces) object->AddFace(f.points);
  host.ForgetUndo();
  host.Activate(true);
  return object->LiveVertexCount();
}

bool OpenObj(sim::Host& host, std::string_view text, std::string& message) {
  sim::Document doc;
  ObjPassedOver passed;
  if (!ReadObj(text, doc, passed, message)) return false;
  message = passed.Text();
  std::vector<std::pair<int, int>> sizes;
  for (int i = 0; i < host.sceneCount(); ++i)
    sizes.emplace_back(host.scene(i).camera.width, host.scene(i).camera.height);
  host.Activate(false);
  host.SwitchDocument();
  host.doc() = std::move(doc);
  host.doc().currentObject = 0;
  for (int i = 0; i < host.sceneCount() && i < static_cast<int>(sizes.size()); ++i) {
    host.scene(i).camera.width = sizes[i].first;
    host.scene(i).camera.height = sizes[i].second;
  }
  host.Activate(true);
  return true;
}

bool SaveObj(const sim::Document& doc, const std::string& path, std::string& message) {
  // As floats: the float nearest the cap is written as the cap's own text, which the reader takes.
  constexpr float kFar = static_cast<float>(kMaxObjCoordinate);
  long vertices = 0;
  bool far = false;
  for (int i = 0; i < doc.objectCount(); ++i) {
    const sim::Object* object = doc.object(i);
    if (object == nullptr) continue;
    for (size_t v = 0; v < object->vertices.size(); ++v) {
      if (!object->IsLiveVertex(static_cast<int>(v))) continue;
      const Point3& p = object->vertices[v].position;
      vertices += 1;
      far = far || !(std::fabs(p.x) <= kFar && std::fabs(p.y) <= kFar && std::fabs(p.z) <= kFar);
    }
  }
  if (far) {
    message = "a vertex lies beyond the coordinates the page opens";
    return false;
  }
  if (vertices > kMaxObjVertices) {
    message = "the document has " + std::to_string(vertices) + " vertices; the page saves up to " +
              std::to_string(kMaxObjVertices) + ", as many as it opens";
    return false;
  }
  std::error_code error;
  const uintmax_t written = sandbox::WriteObj(doc, path) ? std::filesystem::file_size(path, error) : 0;
  if (written == 0 || error) {
    message = "the document could not be written";
    return false;
  }
  if (written > kMaxObjBytes) {
    std::remove(path.c_str());
    message = "the document's OBJ file would be " + std::to_string(written >> 20) +
              " MB; the page saves up to " + std::to_string(kMaxObjBytes >> 20) + " MB, as much as it opens";
    return false;
  }
  return true;
}

}  // namespace web
