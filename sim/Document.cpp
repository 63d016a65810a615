#include "sim/Document.h"

#include <algorithm>

namespace sim {

// ---- Object ----

Object::Object(std::string objectName, std::shared_ptr<DocumentCounters> counters)
    : name(std::move(objectName)),
      counters_(counters ? std::move(counters) : std::make_shared<DocumentCounters>()) {}

int Object::AddVertex(Point3 position) {
  const int index = static_cast<int>(vertices.size());
  vertices.push_back(Vertex{position, counters_->nextUniqueId++, false});
  if (tables_.relatedValid && tables_.vertexCount + 1 == vertices.size()) {
    tables_.related.emplace_back();
    tables_.vertexCount = vertices.size();
  }
  if (tables_.idsValid && tables_.idCount + 1 == vertices.size()) {
    tables_.byUniqueId[vertices.back().uniqueId] = index;
    tables_.idCount = vertices.size();
  }
  return index;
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
  const int index = static_cast<int>(faces.size()) - 1;
  if (tables_.relatedValid && tables_.faceCount + 1 == faces.size() &&
      tables_.vertexCount == vertices.size()) {
    for (int point : faces.back().points) {
      std::vector<int>& related = tables_.related[point];
      if (related.empty() || related.back() != index) {
        related.push_back(index);
      }
    }
    tables_.faceCount = faces.size();
  }
  return index;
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
  tables_.Drop();
}

void Object::DeleteFace(int index) {
  if (IsLiveFace(index)) {
    faces[index].deleted = true;
    tables_.Drop();
  }
}

void Object::RemoveAddedVertex(int index) {
  if (!IsLiveVertex(index)) {
    return;
  }
  DeleteVertex(index);
  if (index + 1 == static_cast<int>(vertices.size())) {
    vertices.pop_back();
  }
}

void Object::RemoveAddedFace(int index) {
  if (index < 0 || index >= static_cast<int>(faces.size())) {
    return;
  }
  if (index + 1 == static_cast<int>(faces.size())) {
    faces.pop_back();
  } else {
    faces[index].deleted = true;
  }
  tables_.Drop();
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
  ++layout_;
  tables_.Drop();
}

const Object::Tables& Object::RelatedTable() const {
  Tables& t = tables_;
  if (t.relatedValid && t.vertexCount == vertices.size() && t.faceCount == faces.size()) {
    return t;
  }
  t.related.assign(vertices.size(), {});
  for (size_t f = 0; f < faces.size(); ++f) {
    if (faces[f].deleted) {
      continue;
    }
    for (int point : faces[f].points) {
      if (point >= 0 && point < static_cast<int>(t.related.size()) &&
          (t.related[point].empty() || t.related[point].back() != static_cast<int>(f))) {
        t.related[point].push_back(static_cast<int>(f));
      }
    }
  }
  t.vertexCount = vertices.size();
  t.faceCount = faces.size();
  t.relatedValid = true;
  return t;
}

const std::vector<int>& Object::RelatedFaces(int vertex) const {
  static const std::vector<int> none;
  const Tables& t = RelatedTable();
  return vertex >= 0 && vertex < static_cast<int>(t.related.size()) ? t.related[vertex] : none;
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
  Tables& t = tables_;
  if (!t.idsValid || t.idCount != vertices.size()) {
    t.byUniqueId.clear();
    t.byUniqueId.reserve(vertices.size());
    for (size_t v = 0; v < vertices.size(); ++v) {
      t.byUniqueId[vertices[v].uniqueId] = static_cast<int>(v);
    }
    t.idCount = vertices.size();
    t.idsValid = true;
  }
  const auto found = t.byUniqueId.find(uniqueId);
  if (found == t.byUniqueId.end()) {
    return -1;
  }
  const int v = found->second;
  // A test may have renumbered or replaced the vertices by hand since the table was made.
  if (v < static_cast<int>(vertices.size()) && vertices[v].uniqueId == uniqueId) {
    return vertices[v].deleted ? -1 : v;
  }
  t.idsValid = false;
  return VertexIndexFromUniqueId(uniqueId);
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
  slotsStamp_.Renew();
  return *objects_.back();
}

void Document::DeleteObject(int index) {
  if (object(index) == nullptr) {
    return;
  }
  objects_[index].reset();
  slotsStamp_.Renew();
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

void Document::ClearSelection() {
  selectedVertices.clear();
  selectedLines.clear();
  selectedFaces.clear();
}

}  // namespace sim
