#pragma once

// The simulated host's document: objects with vertices and faces, the current object and material, and
// the selection. Everything is addressed by index like the host's own functions; deleted vertices and
// faces keep their slots until Compact.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geometry/Point3.h"
#include "sim/SelectionSet.h"

namespace sim {

struct Vertex {
  Point3 position;
  int uniqueId = 0;  // from the document's counter, never reused
  bool deleted = false;
  int undoStep = -1;  // the host's undo step that last kept this vertex's earlier position
};

struct Face {
  std::vector<int> points;  // vertex indices, one or more; line k runs from points[k] to points[k + 1]
  int material = 0;
  bool deleted = false;
};

// Counters of a document, shared by its copies (undo snapshots) so that no ID is ever handed out twice.
struct DocumentCounters {
  int nextUniqueId = 1;
  int nextObjectSerial = 1;
};

class Object {
 public:
  // An object outside a document numbers its vertices from a counter of its own.
  explicit Object(std::string name = "", std::shared_ptr<DocumentCounters> counters = nullptr);
  Object(const Object&) = default;
  Object(Object&&) = default;
  // Never assigned: an object keeps its serial for its life, so a handle bound to it stays bound.
  Object& operator=(const Object&) = delete;
  Object& operator=(Object&&) = delete;
  ~Object() = default;

  std::string name;
  bool visible = true;
  bool locked = false;
  std::vector<Vertex> vertices;
  std::vector<Face> faces;

  // Appends a vertex with a fresh unique ID and answers its index.
  int AddVertex(Point3 position);
  // Appends a face and answers its index; -1 (nothing added) when points is empty or names a vertex that
  // does not exist or is deleted.
  int AddFace(std::vector<int> points, int material = 0);
  // Marks the vertex deleted and deletes every face that uses it; the slot stays.
  void DeleteVertex(int index);
  void DeleteFace(int index);
  // Removes deleted vertices and faces and renumbers the faces' points; unique IDs are kept.
  void Compact();

  // Undo of the newest vertex or face: removes it when it is still the last one, marks it deleted
  // otherwise (faces that use a removed or deleted vertex are deleted with it).
  void RemoveAddedVertex(int index);
  void RemoveAddedFace(int index);

  bool IsLiveVertex(int index) const {
    return index >= 0 && index < static_cast<int>(vertices.size()) && !vertices[index].deleted;
  }
  bool IsLiveFace(int index) const {
    return index >= 0 && index < static_cast<int>(faces.size()) && !faces[index].deleted;
  }
  // Number of live faces that use the vertex (a face naming it twice counts once).
  int RefCount(int vertex) const { return static_cast<int>(RelatedFaces(vertex).size()); }
  // The live faces that use the vertex, ascending; empty for a vertex out of range. The table behind it
  // follows AddVertex and AddFace as they happen and is rebuilt after any other change of the faces.
  const std::vector<int>& RelatedFaces(int vertex) const;
  int LiveVertexCount() const;
  int LiveFaceCount() const;
  // Index of the live vertex with that unique ID, or -1 (a table kept like the related faces').
  int VertexIndexFromUniqueId(int uniqueId) const;
  // Lines of a face: one per corner, except an edge (two points), whose two lines are the same segment.
  static int LineCount(const Face& face);

  // Identity of this object within its document, kept by copies; handles are bound to it.
  int serial() const { return serial_; }
  // Changes with every renumbering (Compact): indices kept from before name other elements since.
  int layout() const { return layout_; }

 private:
  friend class Document;
  // Look-up tables derived from vertices and faces. They are valid for the element counts they were
  // made for and are dropped by every change that is not an append; a copied object starts without them.
  struct Tables {
    Tables() = default;
    Tables(const Tables&) {}
    Tables& operator=(const Tables&) {
      Drop();
      return *this;
    }
    void Drop() {
      relatedValid = idsValid = false;
      related.clear();
      byUniqueId.clear();
    }
    std::vector<std::vector<int>> related;  // faces of each vertex
    std::unordered_map<int, int> byUniqueId;
    bool relatedValid = false;
    bool idsValid = false;
    size_t vertexCount = 0;  // of the table of related faces
    size_t faceCount = 0;
    size_t idCount = 0;  // vertices in byUniqueId
  };
  const Tables& RelatedTable() const;

  std::shared_ptr<DocumentCounters> counters_;
  int serial_ = 0;
  int layout_ = 0;
  mutable Tables tables_;
};

class Document {
 public:
  Document();
  // Copies are deep and share the counters, so a restored copy never reuses an ID.
  Document(const Document& other);
  Document& operator=(const Document& other);
  Document(Document&&) = default;
  Document& operator=(Document&&) = default;
  ~Document() = default;

  // Appends an object in a new slot. The reference stays valid until the object is deleted.
  Object& AddObject(std::string name);
  // Empties the slot (the index is not reused) and drops the object's selection.
  void DeleteObject(int index);
  // The object in the slot, or null for an empty slot or an index out of range.
  Object* object(int index) { return index >= 0 && index < objectCount() ? objects_[index].get() : nullptr; }
  const Object* object(int index) const {
    return index >= 0 && index < objectCount() ? objects_[index].get() : nullptr;
  }
  int objectCount() const { return static_cast<int>(objects_.size()); }
  // Changes whenever a slot may hold another object than before (an object added or deleted, the document
  // made, copied, moved or assigned), never otherwise: an object found in a slot is still there while the
  // stamp is the same.
  uint64_t slotsStamp() const { return slotsStamp_.value; }

  int currentObject = 0;
  int currentMaterial = 0;

  SelectionSet<std::pair<int, int>> selectedVertices;     // (object, vertex)
  SelectionSet<std::tuple<int, int, int>> selectedLines;  // (object, face, line)
  SelectionSet<std::pair<int, int>> selectedFaces;        // (object, face)
  void SelectVertex(int object, int vertex) { selectedVertices.emplace(object, vertex); }
  void SelectLine(int object, int face, int line) { selectedLines.emplace(object, face, line); }
  void SelectFace(int object, int face) { selectedFaces.emplace(object, face); }
  void ClearSelection();

 private:
  // A stamp from one counter for the process, renewed by every copy, move and assignment (on both sides
  // of a move, whose source is left without the objects).
  struct Stamp {
    Stamp() : value(++last) {}
    Stamp(const Stamp&) : Stamp() {}
    Stamp(Stamp&& other) noexcept : Stamp() { other.Renew(); }
    Stamp& operator=(const Stamp&) {
      Renew();
      return *this;
    }
    Stamp& operator=(Stamp&& other) noexcept {
      Renew();
      other.Renew();
      return *this;
    }
    ~Stamp() = default;
    void Renew() { value = ++last; }
    uint64_t value;
    static inline uint64_t last = 0;
  };

  std::shared_ptr<DocumentCounters> counters_;
  std::vector<std::unique_ptr<Object>> objects_;  // null: an empty slot
  Stamp slotsStamp_;
};

}  // namespace sim
