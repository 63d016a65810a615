// The simulated host's own bookkeeping: the look-up tables an object keeps beside its vertices and faces,
// and the undo journal, each against what a plain walk or a whole copy of the document would answer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/Document.h"
#include "sim/Undo.h"

namespace {

// The related faces by a plain walk over every face.
std::vector<int> WalkedRelatedFaces(const sim::Object& object, int vertex) {
  std::vector<int> faces;
  for (size_t f = 0; f < object.faces.size(); ++f) {
    const sim::Face& face = object.faces[f];
    for (int point : face.points) {
      if (!face.deleted && point == vertex) {
        faces.push_back(static_cast<int>(f));
        break;
      }
    }
  }
  return faces;
}

void ExpectTablesMatchAWalk(const sim::Object& object, const char* when) {
  for (size_t v = 0; v < object.vertices.size(); ++v) {
    const int vertex = static_cast<int>(v);
    EXPECT_EQ(object.RelatedFaces(vertex), WalkedRelatedFaces(object, vertex)) << when << ", vertex " << v;
    EXPECT_EQ(object.VertexIndexFromUniqueId(object.vertices[v].uniqueId),
              object.vertices[v].deleted ? -1 : vertex)
        << when << ", vertex " << v;
  }
}

TEST(SimObjectTables, FollowEveryKindOfChange) {
  sim::Object o;
  for (int k = 0; k < 6; ++k) {
    o.AddVertex({static_cast<float>(k), 0, 0});
  }
  o.AddFace({0, 1, 2});
  ExpectTablesMatchAWalk(o, "built");
  o.AddVertex({9, 9, 9});   // appended to the tables that exist
  o.AddFace({2, 3, 6, 2});  // a vertex named twice counts once
  o.AddFace({4, 5});
  ExpectTablesMatchAWalk(o, "appended");
  o.DeleteFace(0);
  ExpectTablesMatchAWalk(o, "face deleted");
  o.DeleteVertex(3);
  ExpectTablesMatchAWalk(o, "vertex deleted");
  o.Compact();
  ExpectTablesMatchAWalk(o, "renumbered");
  o.faces.push_back(sim::Face{{0, 1}, 0, false});  // by hand, as a test may
  ExpectTablesMatchAWalk(o, "face pushed by hand");
  const sim::Object copy = o;
  ExpectTablesMatchAWalk(copy, "copied");
}

// The document against a whole copy of it: positions, faces, materials, lock and selection.
void ExpectSameDocument(const sim::Document& doc, const sim::Document& copy, const std::string& when) {
  const sim::Object& now = *doc.object(0);
  const sim::Object& then = *copy.object(0);
  ASSERT_EQ(now.vertices.size(), then.vertices.size()) << when;
  for (size_t i = 0; i < now.vertices.size(); ++i) {
    EXPECT_EQ(now.vertices[i].position, then.vertices[i].position) << when << ", vertex " << i;
    EXPECT_EQ(now.vertices[i].deleted, then.vertices[i].deleted) << when << ", vertex " << i;
  }
  ASSERT_EQ(now.faces.size(), then.faces.size()) << when;
  for (size_t i = 0; i < now.faces.size(); ++i) {
    EXPECT_EQ(now.faces[i].points, then.faces[i].points) << when << ", face " << i;
    EXPECT_EQ(now.faces[i].material, then.faces[i].material) << when << ", face " << i;
  }
  EXPECT_EQ(now.locked, then.locked) << when;
  EXPECT_EQ(doc.selectedVertices, copy.selectedVertices) << when;
  EXPECT_EQ(doc.selectedLines, copy.selectedLines) << when;
  EXPECT_EQ(doc.selectedFaces, copy.selectedFaces) << when;
  ExpectTablesMatchAWalk(now, when.c_str());
}

// Two journaled steps of every kind of edit, and edits after the last mark (taken back with the last
// step). states: the document before each step and at the end, as whole copies would keep it.
void MakeTwoSteps(sim::Document& doc, sim::UndoJournal& journal, std::vector<sim::Document>& states) {
  sim::Object& o = doc.AddObject("o");
  o.AddVertex({0, 0, 0});
  o.AddVertex({1, 0, 0});
  o.AddFace({0, 1});
  doc.SelectFace(0, 0);
  doc.SelectVertex(0, 1);

  // Step 1: positions (one vertex written twice), a material, a lock.
  states.push_back(doc);
  journal.KeepPosition(o, 0);
  o.vertices[0].position = {5, 5, 5};
  journal.KeepPosition(o, 0);
  o.vertices[0].position = {6, 6, 6};
  journal.KeepMaterial(o, 0);
  o.faces[0].material = 3;
  journal.KeepLocked(o);
  o.locked = true;
  journal.Mark(100);

  // Step 2: a vertex and a face added and the new vertex moved, the selection cleared and changed.
  states.push_back(doc);
  const int v = o.AddVertex({2, 0, 0});
  journal.KeepAddedVertex(o, v);
  const int f = o.AddFace({1, v}, 2);
  journal.KeepAddedFace(o, f);
  journal.KeepPosition(o, v);
  o.vertices[v].position = {2, 2, 0};
  journal.ClearSelection(doc, 7);
  doc.SelectVertex(0, v);
  journal.KeepSelected(1, 0, v, 0, false);
  doc.SelectLine(0, f, 0);
  journal.KeepSelected(2, 0, f, 0, false);
  journal.KeepPosition(o, 0);
  o.vertices[0].position = {7, 7, 7};
  journal.Mark(100);

  journal.KeepPosition(o, 1);
  o.vertices[1].position = {8, 8, 8};
  states.push_back(doc);
}

TEST(SimUndoJournal, EachUndoGivesBackTheDocumentOfTheStepBefore) {
  sim::Document doc;
  sim::UndoJournal journal;
  std::vector<sim::Document> states;
  MakeTwoSteps(doc, journal, states);
  for (int k = 1; k >= 0; --k) {
    ASSERT_TRUE(journal.Undo(doc)) << k;
    ExpectSameDocument(doc, states[k], "undone to state " + std::to_string(k));
  }
  EXPECT_FALSE(journal.Undo(doc)) << "nothing before the first edit";
}

TEST(SimUndoJournal, EachRedoPutsBackWhatItsUndoTookAndIsUndoneAgain) {
  sim::Document doc;
  sim::UndoJournal journal;
  std::vector<sim::Document> states;
  MakeTwoSteps(doc, journal, states);
  ASSERT_TRUE(journal.Undo(doc));
  ASSERT_TRUE(journal.Undo(doc));
  EXPECT_EQ(journal.redoCount(), 2u);
  for (int k = 1; k <= 2; ++k) {
    ASSERT_TRUE(journal.Redo(doc, 100)) << k;
    ExpectSameDocument(doc, states[k], "redone to state " + std::to_string(k));
  }
  EXPECT_FALSE(journal.Redo(doc, 100)) << "nothing more to redo";
  // The redone steps are steps of the journal: undone and redone again, through the same states.
  for (int k = 1; k >= 0; --k) {
    ASSERT_TRUE(journal.Undo(doc)) << k;
    ExpectSameDocument(doc, states[k], "undone again to state " + std::to_string(k));
  }
  ASSERT_TRUE(journal.Redo(doc, 100));
  ExpectSameDocument(doc, states[1], "redone again to state 1");

  // A new step forgets what could be redone.
  journal.KeepLocked(*doc.object(0));
  doc.object(0)->locked = false;
  journal.Mark(100);
  EXPECT_EQ(journal.redoCount(), 0u);
  EXPECT_FALSE(journal.Redo(doc, 100));
  ASSERT_TRUE(journal.Undo(doc));
  ExpectSameDocument(doc, states[1], "the new step undone");
}

// A redo keeps what each step changed, not the document: its size follows the step's edits.
TEST(SimUndoJournal, RedoPutsBackOnlyTheChangedVertices) {
  sim::Document doc;
  sim::Object& o = doc.AddObject("o");
  for (int k = 0; k < 1000; ++k) o.AddVertex({static_cast<float>(k), 0, 0});
  sim::UndoJournal journal;
  journal.KeepPosition(o, 500);
  o.vertices[500].position = {0, 9, 0};
  journal.Mark(100);
  ASSERT_TRUE(journal.Undo(doc));
  o.vertices[10].position = {0, 0, 7};  // by hand: outlives the redo
  ASSERT_TRUE(journal.Redo(doc, 100));
  EXPECT_EQ(o.vertices[500].position, (Point3{0, 9, 0}));
  EXPECT_EQ(o.vertices[10].position, (Point3{0, 0, 7}));
  ASSERT_TRUE(journal.Undo(doc));
  EXPECT_EQ(o.vertices[500].position, (Point3{500, 0, 0}));
}

TEST(SimUndoJournal, KeepsAtMostTheLimitOfSteps) {
  sim::Document doc;
  sim::Object& o = doc.AddObject("o");
  o.AddVertex({0, 0, 0});
  sim::UndoJournal journal;
  for (int step = 1; step <= 5; ++step) {
    journal.KeepPosition(o, 0);
    o.vertices[0].position = {static_cast<float>(step), 0, 0};
    journal.Mark(3);
  }
  ASSERT_TRUE(journal.Undo(doc));
  EXPECT_EQ(doc.object(0)->vertices[0].position, (Point3{4, 0, 0}));
  ASSERT_TRUE(journal.Undo(doc));
  EXPECT_EQ(doc.object(0)->vertices[0].position, (Point3{3, 0, 0}));
  EXPECT_FALSE(journal.Undo(doc)) << "three steps kept, the oldest of them the state to go back to";
}

}  // namespace
