#include "sim/Undo.h"

#include <unordered_map>

namespace sim {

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

bool UndoJournal::Undo(Document& doc) {
  if (marks_.size() < 2) {
    return false;
  }
  marks_.pop_back();
  const MarkAt back = marks_.back();
  ++step_;
  std::unordered_map<int, Object*> bySerial;
  for (int i = 0; i < doc.objectCount(); ++i) {
    if (Object* object = doc.object(i)) {
      bySerial[object->serial()] = object;
    }
  }
  // The object an edit was made to, when it still has the numbering it had then.
  auto find = [&bySerial](int serial, int layout) -> Object* {
    const auto it = bySerial.find(serial);
    return it != bySerial.end() && it->second->layout() == layout ? it->second : nullptr;
  };
  while (positions_.size() > back.positions) {
    const Position& kept = positions_.back();
    Object* object = find(kept.serial, kept.layout);
    if (object != nullptr && kept.vertex < static_cast<int>(object->vertices.size())) {
      object->vertices[kept.vertex].position = kept.position;
    }
    positions_.pop_back();
  }
  while (edits_.size() > back.edits) {
    Edit& edit = edits_.back();
    Object* object = find(edit.serial, edit.layout);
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
        if (edit.a == 1) {
          edit.selected ? doc.SelectVertex(edit.b, edit.c)
                        : (void)doc.selectedVertices.erase({edit.b, edit.c});
        } else if (edit.a == 2) {
          edit.selected ? doc.SelectLine(edit.b, edit.c, edit.d)
                        : (void)doc.selectedLines.erase({edit.b, edit.c, edit.d});
        } else {
          edit.selected ? doc.SelectFace(edit.b, edit.c) : (void)doc.selectedFaces.erase({edit.b, edit.c});
        }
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

}  // namespace sim
