#pragma once

// The simulated host's undo history, kept as a journal of what the plug-in's edits replaced, so that an
// edit costs what it changes and an undo step costs what it takes back, whatever the document's size.
// An undo keeps what it took back (the values the step had left) for a redo, which puts them back as a step
// of its own; a new step forgets them. Edits that a test makes to the document by hand are not journaled
// and outlive an undo.

#include <cstddef>
#include <deque>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "geometry/Point3.h"
#include "sim/Document.h"

namespace sim {

class UndoJournal {
 public:
  // Each Keep... is called before the edit it names; the first one marks the state before the first edit.
  void KeepPosition(Object& object, int vertex);
  // Whether the vertex's position before this step is kept already: KeepPosition would do nothing.
  bool Kept(const Object& object, int vertex) const {
    return !marks_.empty() && object.vertices[static_cast<std::size_t>(vertex)].undoStep == step_;
  }
  void KeepAddedVertex(const Object& object, int vertex);
  void KeepAddedFace(const Object& object, int face);
  void KeepMaterial(const Object& object, int face);
  void KeepLocked(const Object& object);
  // A selection call that changed the element's state (kind: 1 vertex, 2 line, 4 face; key as the
  // document's sets hold it, the object slot first).
  void KeepSelected(int kind, int slot, int a, int b, bool wasSelected);
  // Clears the selections of the kinds in flags (1 vertices, 2 lines, 4 faces), keeping them.
  void ClearSelection(Document& doc, int flags);

  // Ends an undo step and forgets what could be redone; at most limit steps (counting the state before the
  // first edit) are kept.
  void Mark(std::size_t limit);
  // Takes back every edit since the step before the last one; false when there is none.
  bool Undo(Document& doc);
  // Puts back what the last undo took back, as a step that Undo takes back again; false when there is none.
  // An edit whose object was renumbered since, or whose vertex or face slot is taken, is not put back.
  bool Redo(Document& doc, std::size_t limit);
  std::size_t redoCount() const { return redo_.size(); }
  // Forgets what could be redone (the document was changed outside the journal).
  void ForgetRedo() { redo_.clear(); }

 private:
  enum class Kind { AddedVertex, AddedFace, Material, Locked, Selected, Cleared };
  struct ClearedSelection {
    std::set<std::pair<int, int>> vertices;
    std::set<std::tuple<int, int, int>> lines;
    std::set<std::pair<int, int>> faces;
  };
  struct Edit {
    Kind kind = Kind::AddedVertex;
    int serial = 0;  // Object::serial() of the object edited
    int layout = 0;  // its Object::layout() then
    int a = 0;       // the vertex or face; selections: the kind
    int b = 0;       // the earlier material or lock; selections: the object slot
    int c = 0;       // selections: the key after the slot
    int d = 0;
    bool selected = false;  // selections: the state before (in a redo: the state after)
    std::shared_ptr<ClearedSelection> cleared;
    Point3 position;          // a redo's added vertex: its position
    std::vector<int> points;  // a redo's added face: its corners (b: its material)
  };
  struct Position {
    int serial = 0;
    int layout = 0;
    int vertex = 0;
    Point3 position;
  };
  struct MarkAt {
    std::size_t positions = 0;
    std::size_t edits = 0;
  };

  // What an undo took back, as the values to put back, in the order they were first made.
  struct RedoStep {
    std::vector<Position> positions;
    std::vector<Edit> edits;
  };

  void Start();
  void EndStep(std::size_t limit);
  // The values that the edits since the mark leave in doc (read, not changed), for a redo.
  RedoStep ValuesAfter(Document& doc, const MarkAt& mark) const;
  void Push(Edit edit);
  void PushObjectEdit(Kind kind, const Object& object, int a, int b);

  std::deque<Position> positions_;
  std::deque<Edit> edits_;
  std::vector<MarkAt> marks_;   // the state before the first edit, then each step's end
  int step_ = 0;                // counts marks, undos and redos: a vertex keeps one position per step
  std::vector<RedoStep> redo_;  // what the undos took back, the last undo's last
};

}  // namespace sim
