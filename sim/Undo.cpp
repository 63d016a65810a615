#include "sim/Undo.h"

#include <unordered_map>

namespace sim {

namespace {

// A selection edit's element (kind: 1 vertex, 2 line, 4 face; the key after the slot in a, b, c).
bool IsSelected(const Document& doc, int kind, int slot, int a, int b) {
  if (kind == 1) {
    return doc.selectedVertices.count({slot, a}) != 0;
  }
  if (kind == 2) {
    return doc.selectedLines.count({slot, a, b}) != 0;
  }
  return doc.selectedFaces.count({slot, a}) != 0;
}

void SetSelected(Document& doc, int kind, int slot, int a, int b, bool on) {
  if (kind == 1) {
    on ? doc.SelectVertex(slot, a) : (void)doc.selectedVertices.erase({slot, a});
  } else if (kind == 2) {
    on ? doc.SelectLine(slot, a, b) : (void)doc.selectedLines.erase({slot, a, b});
  } else {
    on ? doc.SelectFace(slot, a) : (void)doc.selectedFaces.erase({slot, a});
  }
}

// The document's objects by serial; find answers the object of an edit when it still has the numbering
// it had then.
class ObjectsBySerial {
 public:
  explicit ObjectsBySerial(Document& doc) {
    for (int i = 0; i < doc.objectCount(); ++i) {
      if (Object* object = doc.object(i)) {
        bySerial_[object->serial()] = object;
      }
    }
  }
  Object* find(int serial, int layout) const {
    // A step's positions come object after object: the one found last is asked again and again.
    if (last_ == nullptr || serial != lastSerial_) {
      const auto it = bySerial_.find(serial);
      last_ = it != bySerial_.end() ? it->second : nullptr;
      lastSerial_ = serial;
    }
    return last_ != nullptr && last_->layout() == layout ? last_ : nullptr;
  }

 private:
  std::unordered_map<int, Object*> bySerial_;
  mutable Object* last_ = nullptr;
  mutable int lastSerial_ = 0;
};

}  // namespace

void UndoJournal::Start() {
  if (marks_.empty()) {
    marks_.push_back({});
  }
}

void UndoJournal::Push(Edit edit) {
  Start();
  edits_.push_back(std::move(edit));
}

void UndoJournal::KeepPosition(Object& object, int vertex) {
  Start();
  Vertex& v = object.vertices[vertex];
  if (v.undoStep == step_) {
    return;  // the position before this step is kept already
  }
  v.undoStep = step_;
  positions_.push_back({object.serial(), object.layout(), vertex, v.position});
}

void UndoJournal::PushObjectEdit(Kind kind, const Object& object, int a, int b) {
  Edit edit;
  edit.kind = kind;
  edit.serial = object.serial();
  edit.layout = object.layout();
  edit.a = a;
  edit.b = b;
  Push(std::move(edit));
}

void UndoJournal::KeepAddedVertex(const Object& object, int vertex) {
  PushObjectEdit(Kind::AddedVertex, object, vertex, 0);
}

void UndoJournal::KeepAddedFace(const Object& object, int face) {
  PushObjectEdit(Kind::AddedFace, object, face, 0);
}

void UndoJournal::KeepMaterial(const Object& object, int face) {
  PushObjectEdit(Kind::Material, object, face, object.faces[face].material);
}

void UndoJournal::KeepLocked(const Object& object) {
  PushObjectEdit(Kind::Locked, object, 0, object.locked ? 1 : 0);
}

void UndoJournal::KeepSelected(int kind, int slot, int a, int b, bool wasSelected) {
  Edit edit;
  edit.kind = Kind::Selected;
  edit.a = kind;
  edit.b = slot;
  edit.c = a;
  edit.d = b;
  edit.selected = wasSelected;
  Push(std::move(edit));
}

void UndoJournal::ClearSelection(Document& doc, int flags) {
  Edit edit;
  edit.kind = Kind::Cleared;
  edit.a = flags;
  edit.cleared = std::make_shared<ClearedSelection>();
  if ((flags & 1) != 0) {
    doc.selectedVertices.swap(edit.cleared->vertices);
  }
  if ((flags & 2) != 0) {
    doc.selectedLines.swap(edit.cleared->lines);
  }
  if ((flags & 4) != 0) {
    doc.selectedFaces.swap(edit.cleared->faces);
  }
  Push(std::move(edit));
}

void UndoJournal::Mark(std::size_t limit) {
  redo_.clear();
  EndStep(limit);
}

void UndoJournal::EndStep(std::size_t limit) {
  Start();
  marks_.push_back({positions_.size(), edits_.size()});
  ++step_;
  while (marks_.size() > limit && marks_.size() > 1) {
    marks_.erase(marks_.begin());
    const MarkAt first = marks_.front();
    positions_.erase(positions_.begin(), positions_.begin() + static_cast<std::ptrdiff_t>(first.positions));
    edits_.erase(edits_.begin(), edits_.begin() + static_cast<std::ptrdiff_t>(first.edits));
    for (MarkAt& mark : marks_) {
      mark.positions -= first.positions;
      mark.edits -= first.edits;
    }
  }
}

UndoJournal::RedoStep UndoJournal::ValuesAfter(Document& doc, const MarkAt& mark) const {
  const ObjectsBySerial objects(doc);
  RedoStep after;
  after.positions.reserve(positions_.size() - mark.positions);
  for (std::size_t k = mark.positions; k < positions_.size(); ++k) {
    Position kept = positions_[k];
    const Object* object = objects.find(kept.serial, kept.layout);
    if (object != nullptr && kept.vertex < static_cast<int>(object->vertices.size())) {
      kept.position = object->vertices[kept.vertex].position;
      after.positions.push_back(kept);
    }
  }
  for (std::size_t k = mark.edits; k < edits_.size(); ++k) {
    Edit edit = edits_[k];
    edit.cleared.reset();
    const Object* object = objects.find(edit.serial, edit.layout);
    bool kept = true;
    switch (edit.kind) {
      case Kind::AddedVertex:
        kept = object != nullptr && object->IsLiveVertex(edit.a);
        if (kept) {
          edit.position = object->vertices[edit.a].position;
        }
        break;
      case Kind::AddedFace:
        kept = object != nullptr && object->IsLiveFace(edit.a);
        if (kept) {
          edit.points = object->faces[edit.a].points;
          edit.b = object->faces[edit.a].material;
        }
        break;
      case Kind::Material:
        kept = object != nullptr && edit.a < static_cast<int>(object->faces.size());
        if (kept) {
          edit.b = object->faces[edit.a].material;
        }
        break;
      case Kind::Locked:
        kept = object != nullptr;
        if (kept) {
          edit.b = object->locked ? 1 : 0;
        }
        break;
      case Kind::Selected:
        edit.selected = !edit.selected;
        break;
      case Kind::Cleared:
        break;
    }
    if (kept) {
      after.edits.push_back(std::move(edit));
    }
  }
  return after;
}

bool UndoJournal::Undo(Document& doc) {
  if (marks_.size() < 2) {
    return false;
  }
  marks_.pop_back();
  const MarkAt back = marks_.back();
  ++step_;
  redo_.push_back(ValuesAfter(doc, back));
  const ObjectsBySerial objects(doc);
  while (positions_.size() > back.positions) {
    const Position& kept = positions_.back();
    Object* object = objects.find(kept.serial, kept.layout);
    if (object != nullptr && kept.vertex < static_cast<int>(object->vertices.size())) {
      object->vertices[kept.vertex].position = kept.position;
    }
    positions_.pop_back();
  }
  while (edits_.size() > back.edits) {
    Edit& edit = edits_.back();
    Object* object = objects.find(edit.serial, edit.layout);
    switch (edit.kind) {
      case Kind::AddedVertex:
        if (object != nullptr) {
          object->RemoveAddedVertex(edit.a);
        }
        break;
      case Kind::AddedFace:
        if (object != nullptr) {
          object->RemoveAddedFace(edit.a);
        }
        break;
      case Kind::Material:
        if (object != nullptr && edit.a < static_cast<int>(object->faces.size())) {
          object->faces[edit.a].material = edit.b;
        }
        break;
      case Kind::Locked:
        if (object != nullptr) {
          object->locked = edit.b != 0;
        }
        break;
      case Kind::Selected:
        SetSelected(doc, edit.a, edit.b, edit.c, edit.d, edit.selected);
        break;
      case Kind::Cleared:
        if ((edit.a & 1) != 0) {
          doc.selectedVertices = std::move(edit.cleared->vertices);
        }
        if ((edit.a & 2) != 0) {
          doc.selectedLines = std::move(edit.cleared->lines);
        }
        if ((edit.a & 4) != 0) {
          doc.selectedFaces = std::move(edit.cleared->faces);
        }
        break;
    }
    edits_.pop_back();
  }
  return true;
}

bool UndoJournal::Redo(Document& doc, std::size_t limit) {
  if (redo_.empty()) {
    return false;
  }
  const RedoStep step = std::move(redo_.back());
  redo_.pop_back();
  const ObjectsBySerial objects(doc);
  // The edits in the order they were made, each journaled as the host journals the plug-in's, then the
  // positions (an added vertex is put back before its position is).
  for (const Edit& edit : step.edits) {
    Object* object = objects.find(edit.serial, edit.layout);
    switch (edit.kind) {
      case Kind::AddedVertex:
        if (object != nullptr && edit.a == static_cast<int>(object->vertices.size())) {
          KeepAddedVertex(*object, object->AddVertex(edit.position));
        }
        break;
      case Kind::AddedFace:
        if (object != nullptr && edit.a == static_cast<int>(object->faces.size())) {
          const int face = object->AddFace(edit.points, edit.b);
          if (face >= 0) {
            KeepAddedFace(*object, face);
          }
        }
        break;
      case Kind::Material:
        if (object != nullptr && edit.a < static_cast<int>(object->faces.size())) {
          KeepMaterial(*object, edit.a);
          object->faces[edit.a].material = edit.b;
        }
        break;
      case Kind::Locked:
        if (object != nullptr) {
          KeepLocked(*object);
          object->locked = edit.b != 0;
        }
        break;
      case Kind::Selected:
        if (IsSelected(doc, edit.a, edit.b, edit.c, edit.d) != edit.selected) {
          KeepSelected(edit.a, edit.b, edit.c, edit.d, !edit.selected);
          SetSelected(doc, edit.a, edit.b, edit.c, edit.d, edit.selected);
        }
        break;
      case Kind::Cleared:
        ClearSelection(doc, edit.a);
        break;
    }
  }
  for (const Position& kept : step.positions) {
    Object* object = objects.find(kept.serial, kept.layout);
    if (object != nullptr && kept.vertex < static_cast<int>(object->vertices.size())) {
      KeepPosition(*object, kept.vertex);
      object->vertices[kept.vertex].position = kept.position;
    }
  }
  EndStep(limit);
  return true;
}

}  // namespace sim
