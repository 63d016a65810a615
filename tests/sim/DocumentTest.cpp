// The simulated document: vertex unique IDs, deletion that keeps slots, compaction, copies.

#include <gtest/gtest.h>

#include <set>

#include "sim/Document.h"

namespace {

// Two triangles sharing the edge 1-2, and one lone vertex (4).
sim::Object& TwoTriangles(sim::Document& doc) {
  // The indices 0 to 4 follow the order of the calls below, and the tests name vertices by them.
  // Vertex 4 belongs to no face.
  sim::Object& o = doc.AddObject("mesh");
  o.AddVertex({0, 0, 0});
  o.AddVertex({1, 0, 0});
  o.AddVertex({0, 1, 0});
  o.AddVertex({1, 1, 0});
  o.AddVertex({5, 5, 5});
  // The materials 3 and 4 differ so that a test can tell which of the two faces outlived a
  // compaction.
  o.AddFace({0, 1, 2}, 3);
  o.AddFace({1, 3, 2}, 4);
  return o;
}

TEST(SimDocument, UniqueIdsComeFromOneCounterAndAreNeverReused) {
  sim::Document doc;
  sim::Object& a = TwoTriangles(doc);
  sim::Object& b = doc.AddObject("other");
  int first = b.AddVertex({0, 0, 0});
  std::set<int> seen;
  for (const sim::Vertex& v : a.vertices) {
    // insert answers false in its second member for a value already in the set, so a repeated ID
    // fails here.
    EXPECT_TRUE(seen.insert(v.uniqueId).second);
  }
  EXPECT_TRUE(seen.insert(b.vertices[first].uniqueId).second) << "IDs are unique across objects";
  EXPECT_EQ(*seen.begin(), 1);

  // Neither deleting nor compacting nor deleting the object gives an ID back.
  int highest = *seen.rbegin();
  // The reference to the first object is still used after a second AddObject, so adding objects
  // must not move the existing ones.
  a.DeleteVertex(4);
  a.Compact();
  doc.DeleteObject(1);
  int again = a.AddVertex({9, 9, 9});
  EXPECT_GT(a.vertices[again].uniqueId, highest);

  // Nor does a copy that is restored later, as an undo restores a snapshot.
  sim::Document snapshot = doc;
  sim::Object* live = doc.object(0);
  int handedOut = live->vertices[live->AddVertex({1, 1, 1})].uniqueId;
  // The snapshot was taken before handedOut was given. A counter that went back with the document
  // would give the same number again, which the last check of this test would catch.
  doc = snapshot;
  // The assignment replaces the document's content, so the object is looked up again instead of
  // using the earlier pointer.
  live = doc.object(0);
  int next = live->vertices[live->AddVertex({2, 2, 2})].uniqueId;
  EXPECT_GT(next, handedOut);
}

TEST(SimDocument, DeletingAVertexDeletesItsFacesAndKeepsTheSlots) {
  sim::Document doc;
  sim::Object& o = TwoTriangles(doc);
  // Of the faces (0, 1, 2) and (1, 3, 2) only the first uses vertex 0, so face 1 stays.
  o.DeleteVertex(0);
  EXPECT_EQ(o.vertices.size(), 5u);
  EXPECT_TRUE(o.vertices[0].deleted);
  EXPECT_TRUE(o.faces[0].deleted);
  EXPECT_FALSE(o.faces[1].deleted);
  EXPECT_EQ(o.LiveVertexCount(), 4);
  EXPECT_EQ(o.LiveFaceCount(), 1);
  // Vertex 1 was in both triangles; the deleted one no longer counts.
  EXPECT_EQ(o.RefCount(1), 1);
  EXPECT_EQ(o.VertexIndexFromUniqueId(o.vertices[0].uniqueId), -1);
  EXPECT_EQ(o.AddFace({0, 1}), -1) << "no face on a deleted vertex";
}

TEST(SimDocument, CompactRenumbersAndKeepsUniqueIds) {
  sim::Document doc;
  sim::Object& o = TwoTriangles(doc);
  // The ID is kept because the index will not last: compaction moves vertex 3 into slot 2.
  int id3 = o.vertices[3].uniqueId;
  o.DeleteVertex(0);
  o.Compact();
  ASSERT_EQ(o.vertices.size(), 4u);
  ASSERT_EQ(o.faces.size(), 1u);
  // With slot 0 gone each later index drops by one, so (1, 3, 2) becomes (0, 2, 1) in the same
  // corner order.
  EXPECT_EQ(o.faces[0].points, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(o.faces[0].material, 4);
  EXPECT_EQ(o.VertexIndexFromUniqueId(id3), 2);
}

TEST(SimDocument, RefCountAndLineCount) {
  sim::Document doc;
  sim::Object& o = TwoTriangles(doc);
  // Vertices 1 and 2 lie on the shared edge, 0 and 3 in one triangle each, and 4 in none.
  const int expected[] = {1, 2, 2, 1, 0};
  for (int v = 0; v < 5; ++v) {
    EXPECT_EQ(o.RefCount(v), expected[v]) << v;
  }
  int loop = o.AddFace({4, 4, 3});
  EXPECT_EQ(o.RefCount(4), 1) << "a face naming a vertex twice counts once";
  EXPECT_EQ(sim::Object::LineCount(o.faces[loop]), 3);
  // Two points make one line, not a there-and-back pair, whereas three or more points close into a
  // loop with as many lines as points.
  EXPECT_EQ(sim::Object::LineCount(o.faces[o.AddFace({0, 1})]), 1);
  EXPECT_EQ(sim::Object::LineCount(o.faces[o.AddFace({0})]), 0);
  EXPECT_EQ(o.AddFace({}), -1);
  EXPECT_EQ(o.AddFace({0, 7}), -1);
}

TEST(SimDocument, DeletedObjectLeavesAnEmptySlotAndNoSelection) {
  sim::Document doc;
  TwoTriangles(doc);
  TwoTriangles(doc);
  doc.SelectVertex(0, 1);
  doc.SelectVertex(1, 1);
  doc.SelectLine(1, 0, 2);
  doc.SelectFace(1, 1);
  // Object 0 has a selected vertex as well, which must survive. Only the entries that name object
  // 1 go.
  doc.DeleteObject(1);
  EXPECT_EQ(doc.objectCount(), 2);
  EXPECT_EQ(doc.object(1), nullptr);
  // Indices outside the slots answer null just as a deleted slot does, so callers need one check.
  EXPECT_EQ(doc.object(2), nullptr);
  EXPECT_EQ(doc.object(-1), nullptr);
  EXPECT_EQ(doc.selectedVertices, (std::set<std::pair<int, int>>{{0, 1}}));
  EXPECT_TRUE(doc.selectedLines.empty());
  EXPECT_TRUE(doc.selectedFaces.empty());
  sim::Object& next = doc.AddObject("next");
  EXPECT_EQ(doc.object(2), &next) << "a new object takes a new slot";
}

TEST(SimDocument, CopiesAreDeep) {
  sim::Document doc;
  TwoTriangles(doc);
  sim::Document copy = doc;
  doc.object(0)->vertices[0].position = {7, 7, 7};
  EXPECT_EQ(copy.object(0)->vertices[0].position, (Point3{0, 0, 0}));
  // A copied object keeps its serial, so it still counts as the same object after a snapshot is
  // restored.
  EXPECT_EQ(copy.object(0)->serial(), doc.object(0)->serial());
}

}  // namespace
