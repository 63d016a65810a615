// The simulated host's own bookkeeping: the look-up tables an object keeps beside its vertices and faces,
// and the undo journal, each against what a plain walk or a whole copy of the document would answer.

#include <gtest/gtest.h>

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

TEST(SimUndoJournal, EachUndoGivesBackTheDocumentOfTheStepBefore) {
  sim::Document doc;
  sim::Object& o = doc.AddObject("o");
  o.AddVertex({0, 0, 0});
  o.AddVertex({1, 0, 0});
  o.AddFace({0, 1});
  doc.SelectFace(0, 0);
  doc.SelectVertex(0, 1);
  sim::UndoJournal journal;
  std::vector<sim::Document> steps;  // the document at each mark, as a whole copy would keep it

  // Step 1: positions (one vertex written twice), a material, a lock.
  steps.push_back(doc);
  journal.KeepPosition(o, 0);
  o.vertices[0].position = {5, 5, 5};
  journal.KeepPosition(o, 0);
  o.vertices[0].position = {6, 6, 6};
  journal.KeepMaterial(o, 0);
  o.faces[0].material = 3;
  journal.KeepLocked(o);
  o.locked = true;
  journal.Mark(100);

  // Step 2: a vertex and a face added, the selection cleared and changed.
  steps.push_back(doc);
  const int v = o.AddVertex({2, 0, 0});
  journal.KeepAddedVertex(o, v);
  const int f = o.AddFace({1, v});
  journal.KeepAddedFace(o, f);
  journal.ClearSelection(doc, 7);
  doc.SelectVertex(0, v);
  journal.KeepSelected(1, 0, v, 0, false);
  journal.KeepPosition(o, 0);
  o.vertices[0].position = {7, 7, 7};
  journal.Mark(100);

  // Edits after the last mark are taken back with the last step.
  journal.KeepPosition(o, 1);
  o.vertices[1].position = {8, 8, 8};

  for (int k = 1; k >= 0; --k) {
    ASSERT_TRUE(journal.Undo(doc)) << k;
    const sim::Object& now = *doc.object(0);
    const sim::Object& then = *steps[k].object(0);
    ASSERT_EQ(now.vertices.size(), then.vertices.size()) << k;
    for (size_t i = 0; i < now.vertices.size(); ++i) {
      EXPECT_EQ(now.vertices[i].position, then.vertices[i].position) << k << ", vertex " << i;
    }
    ASSERT_EQ(now.faces.size(), then.faces.size()) << k;
    EXPECT_EQ(now.faces[0].material, then.faces[0].material) << k;
    EXPECT_EQ(now.locked, then.locked) << k;
    EXPECT_EQ(doc.selectedVertices, steps[k].selectedVertices) << k;
    EXPECT_EQ(doc.selectedFaces, steps[k].selectedFaces) << k;
    ExpectTablesMatchAWalk(now, "undone");
  }
  EXPECT_FALSE(journal.Undo(doc)) << "nothing before the first edit";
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
