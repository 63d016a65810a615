// Gathering the selected vertices from the host's selection of faces, lines and vertices.

#include <string>
#include <utility>
#include <vector>

#include "move/Gathering.h"
#include "tests/SimulatedHostTest.h"

namespace {

using Refs = std::vector<std::pair<int, int>>;

class Gathering : public SimulatedHostTest {
 protected:
  Refs Gather() {
    std::vector<VertexRef> list;
    GatherSelectedVertices(docHandle(), options_, list);
    return Pairs(list);
  }

  // An object with vertices 0..10: face 0 = {9, 7, 5, 3, 1} (five points, listed downwards), face 1 =
  // {0, 2, 4, 6, 8, 1} (six points), face 2 = {3, 4} (an edge); vertex 10 is in no face.
  sim::Object& AddPolygons(const std::string& name) {
    sim::Object& object = doc().AddObject(name);
    for (int i = 0; i <= 10; ++i) {
      object.AddVertex({static_cast<float>(i), 0.0f, 0.0f});
    }
    object.AddFace({9, 7, 5, 3, 1});
    object.AddFace({0, 2, 4, 6, 8, 1});
    object.AddFace({3, 4});
    return object;
  }

  // A visible, unlocked triangle with its only face selected.
  void AddSelectedTriangle(const std::string& name) {
    const int index = doc().objectCount();
    sim::Object& object = doc().AddObject(name);
    object.AddVertex({0, 0, 0});
    object.AddVertex({1, 0, 0});
    object.AddVertex({0, 1, 0});
    object.AddFace({0, 1, 2});
    doc().SelectFace(index, 0);
  }

  EditOptions options_;
};

struct SelectionCase {
  const char* name;
  std::vector<int> faces;
  std::vector<std::pair<int, int>> lines;  // (face, line)
  std::vector<int> vertices;
  std::vector<int> expected;  // vertices of object 0
};

void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.name; }

class GatheringSelection : public Gathering, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(GatheringSelection, ListsEachCoveredVertexOnceInOrder) {
  const SelectionCase& c = GetParam();
  AddPolygons("polygons");
  for (int face : c.faces) {
    doc().SelectFace(0, face);
  }
  for (auto [face, line] : c.lines) {
    doc().SelectLine(0, face, line);
  }
  for (int vertex : c.vertices) {
    doc().SelectVertex(0, vertex);
  }
  Refs expected;
  for (int vertex : c.expected) {
    expected.emplace_back(0, vertex);
  }
  EXPECT_EQ(Gather(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, GatheringSelection,
    ::testing::Values(SelectionCase{"Nothing", {}, {}, {}, {}},
                      SelectionCase{"FivePointFace", {0}, {}, {}, {1, 3, 5, 7, 9}},
                      SelectionCase{"SixPointFace", {1}, {}, {}, {0, 1, 2, 4, 6, 8}},
                      SelectionCase{"TwoFacesShareAVertex", {0, 1}, {}, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                      SelectionCase{"InnerLine", {}, {{1, 2}}, {}, {4, 6}},
                      SelectionCase{"ClosingLineOfFivePoints", {}, {{0, 4}}, {}, {1, 9}},
                      SelectionCase{"ClosingLineOfSixPoints", {}, {{1, 5}}, {}, {0, 1}},
                      SelectionCase{"ClosingLineOfAnEdge", {}, {{2, 1}}, {}, {3, 4}},
                      SelectionCase{"Vertex", {}, {}, {5}, {5}},
                      SelectionCase{"VertexInNoFace", {}, {}, {10}, {}},
                      SelectionCase{
                          "FaceLineAndVertexOverlap", {2}, {{0, 0}, {0, 3}}, {3, 10}, {1, 3, 4, 7, 9}}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

TEST_F(Gathering, AnEmptyDocumentOrANullOneGathersNothing) {
  EXPECT_TRUE(Gather().empty());
  std::vector<VertexRef> list;
  GatherSelectedVertices(nullptr, options_, list);
  EXPECT_TRUE(list.empty());
}

TEST_F(Gathering, OnlyObjectsTheUserMayEditContribute) {
  AddSelectedTriangle("plain");   // 0
  AddSelectedTriangle("hidden");  // 1
  doc().object(1)->visible = false;
  AddSelectedTriangle("locked");  // 2
  doc().object(2)->locked = true;
  doc().AddObject("empty");        // 3
  AddSelectedTriangle("deleted");  // 4
  doc().DeleteObject(4);
  AddPolygons("other");  // 5
  doc().SelectLine(5, 0, 4);

  EXPECT_EQ(Gather(), (Refs{{0, 0}, {0, 1}, {0, 2}, {5, 1}, {5, 9}}));

  sim_.editOptions.curObjOnly = 1;
  doc().currentObject = 5;
  EXPECT_EQ(Gather(), (Refs{{5, 1}, {5, 9}}));
  doc().currentObject = 1;  // hidden: nothing
  EXPECT_TRUE(Gather().empty());
}

TEST_F(Gathering, FetchesTheEditOptionsForEveryObjectIndex) {
  AddSelectedTriangle("a");
  doc().AddObject("empty");
  AddSelectedTriangle("b");
  doc().DeleteObject(2);
  sim_.editOptions.symmetry = 1;
  sim_.editOptions.editFace = 1;
  sim_.ResetCounters();
  EXPECT_EQ(Gather(), (Refs{{0, 0}, {0, 1}, {0, 2}}));
  EXPECT_EQ(Calls("MQ_SendMessage(500)"), 3);
  EXPECT_EQ(options_.symmetry, 1);
  EXPECT_EQ(options_.editFace, 1);
}

TEST_F(Gathering, DeletedFacesAreSkipped) {
  AddPolygons("polygons");
  doc().SelectFace(0, 0);
  doc().SelectFace(0, 2);
  doc().object(0)->DeleteFace(0);
  EXPECT_EQ(Gather(), (Refs{{0, 3}, {0, 4}}));
}

// A vertex is asked about once at most, and not once it is gathered; the answers are those of asking at
// every corner. Grid of 4 x 4 vertices (v = 4 row + column) in 9 quads; vertex 5 selected, the bottom line
// of the top right quad, and the middle quad.
TEST_F(Gathering, AsksWhetherAVertexIsSelectedOncePerVertex) {
  sim::Object& grid = doc().AddObject("grid");
  for (int v = 0; v < 16; ++v) {
    grid.AddVertex({static_cast<float>(v % 4), static_cast<float>(v / 4), 0.0f});
  }
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const int v = 4 * row + column;
      grid.AddFace({v, v + 1, v + 5, v + 4});
    }
  }
  doc().SelectVertex(0, 5);
  doc().SelectLine(0, 8, 0);  // 10 to 11
  doc().SelectFace(0, 4);     // 5, 6, 10, 9
  sim_.ResetCounters();
  EXPECT_EQ(Gather(), (Refs{{0, 5}, {0, 6}, {0, 9}, {0, 10}, {0, 11}}));
  // Each vertex once, but vertex 10, which the middle quad gathers before another face reaches it (asking
  // at every corner of a face not selected, outside a selected line, would take 31).
  EXPECT_EQ(Calls("MQDoc_IsSelectVertex"), 15);
}

}  // namespace
