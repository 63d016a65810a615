#include "sim/Document.h"

#include <algorithm>

namespace sim {

// ---- Object ----

Object::Object(std::string objectName, std::shared_ptr<DocumentCounters> counters)
    : name(std::move(objectName)),
      counters_(counters ? std::move(counters) : std::make_shared<DocumentCounters>()) {}

int Object::AddVertex(Point3 position) {
  vertices.push_back(Vertex{position, counters_->nextUniqueId++, false});
  return static_cast<int>(vertices.size()) - 1;
}

int Object::AddFace(std::vector<int> points, int material) {
  if (points.empty()) {
    return -1;
  }
  for (int point : points) {
    if (!IsLiveVertex(point)) {
      return -1;
    }
  }
  faces.push_back(Face{std::move(points), material, false});
  return static_cast<int>(faces.size()) - 1;
}

void Object::DeleteVertex(int index) {
  if (!IsLiveVertex(index)) {
    return;
  }
  vertices[index].deleted = true;
  for (Face& face : faces) {
    if (std::find(face.points.begin(), face.points.end(), index) != face.points.end()) {
      face.deleted = true;
    }
  }
}

void Object::DeleteFace(int index) {
  if (IsLiveFace(index)) {
    faces[index].deleted = true;
  }
}

void Object::Compact() {
  std::vector<int> newIndex(vertices.size(), -1);
  std::vector<Vertex> keptVertices;
  for (size_t v = 0; v < vertices.size(); ++v) {
    if (!vertices[v].deleted) {
      newIndex[v] = static_cast<int>(keptVertices.size());
      keptVertices.push_back(vertices[v]);
    }
  }
  std::vector<Face> keptFaces;
  for (const Face& face : faces) {
    if (face.deleted) {
      continue;
    }
    Face renumbered = face;
    for (int& point : renumbered.points) {
      point = newIndex[point];
    }
    keptFaces.push_back(std::move(renumbered));
  }
  vertices = std::move(keptVertices);
  faces = std::move(keptFaces);
}

bool Object::IsLiveVertex(int index) const {
  return index >= 0 && index < static_cast<int>(vertices.size()) && !vertices[index].deleted;
}

bool Object::IsLiveFace(int index) const {
  return index >= 0 && index < static_cast<int>(faces.size()) && !faces[index].deleted;
}

int Object::RefCount(int vertex) const {
  int count = 0;
  for (const Face& face : faces) {
    if (!face.deleted && std::find(face.points.begin(), face.points.end(), vertex) != face.points.end()) {
      ++count;
    }
  }
  return count;
}

int Object::LiveVertexCount() const {
  return static_cast<int>(
      std::count_if(vertices.begin(), vertices.end(), [](const Vertex& v) { return !v.deleted; }));
}

int Object::LiveFaceCount() const {
  return static_cast<int>(
      std::count_if(faces.begin(), faces.end(), [](const Face& f) { return !f.deleted; }));
}

int Object::VertexIndexFromUniqueId(int uniqueId) const {
  for (size_t v = 0; v < vertices.size(); ++v) {
    if (!vertices[v].deleted && vertices[v].uniqueId == uniqueId) {
      return static_cast<int>(v);
    }
  }
  return -1;
}

int Object::LineCount(const Face& face) {
  int points = static_cast<int>(face.points.size());
  return points == 2 ? 1 : (points >= 3 ? points : 0);
}

// ---- Document ----

Document::Document() : counters_(std::make_shared<DocumentCounters>()) {}

Document::Document(const Document& other)
    : currentObject(other.currentObject),
      currentMaterial(other.currentMaterial),
      selectedVertices(other.selectedVertices),
      selectedLines(other.selectedLines),
      selectedFaces(other.selectedFaces),
      counters_(other.counters_) {
  objects_.reserve(other.objects_.size());
  for (const auto& slot : other.objects_) {
    objects_.push_back(slot ? std::make_unique<Object>(*slot) : nullptr);
  }
}

Document& Document::operator=(const Document& other) {
  if (this != &other) {
    Document copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Object& Document::AddObject(std::string name) {
  auto object = std::make_unique<Object>(std::move(name), counters_);
  object->serial_ = counters_->nextObjectSerial++;
  objects_.push_back(std::move(object));
  return *objects_.back();
}

void Document::DeleteObject(int index) {
  if (object(index) == nullptr) {
    return;
  }
  objects_[index].reset();
  auto inObject = [index](const auto& entry) { return std::get<0>(entry) == index; };
  for (auto it = selectedVertices.begin(); it != selectedVertices.end();) {
    it = inObject(*it) ? selectedVertices.erase(it) : std::next(it);
  }
  for (auto it = selectedLines.begin(); it != selectedLines.end();) {
    it = inObject(*it) ? selectedLines.erase(it) : std::next(it);
  }
  for (auto it = selectedFaces.begin(); it != selectedFaces.end();) {
    it = inObject(*it) ? selectedFaces.erase(it) : std::next(it);
  }
}

Object* Document::object(int index) {
  return index >= 0 && index < objectCount() ? objects_[index].get() : nullptr;
}

const Object* Document::object(int index) const {
  return index >= 0 && index < objectCount() ? objects_[index].get() : nullptr;
}

void Document::ClearSelection() {
  selectedVertices.clear();
  selectedLines.clear();
  selectedFaces.clear();
}

}  // namespace sim
