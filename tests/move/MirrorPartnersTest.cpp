// Mirror partners of the listed vertices across x = 0, through the simulated host's document.

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "move/MirrorPartners.h"
#include "tests/SimulatedHostTest.h"
#include "tests/move/MoveMaps.h"
#include "tests/move/WrittenMirrorSearch.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class MirrorPartners : public SimulatedHostTest {
 protected:
  // Adds an object with one vertex per position; those marked used get a one-point face each.
  sim::Object& AddPoints(const std::vector<Point3>& positions, const std::vector<bool>& used) {
    sim::Object& object = doc().AddObject("points");
    for (size_t i = 0; i < positions.size(); ++i) {
      const int vertex = object.AddVertex(positions[i]);
      if (used[i]) {
        object.AddFace({vertex});
      }
    }
    return object;
  }

  MoveState state_;
};

struct PartnerCase {
  const char* name;
  std::vector<Point3> positions;
  std::vector<bool> used;  // a face uses the vertex
  int listed;
  int expected;         // -1: no partner
  bool centre = false;  // listed on the plane, or its own partner
};

void PrintTo(const PartnerCase& c, std::ostream* out) { *out << c.name; }

class MirrorPartnerCases : public MirrorPartners, public ::testing::WithParamInterface<PartnerCase> {};

TEST_P(MirrorPartnerCases, FindsTheNearestVertexToTheMirrorImage) {
  const PartnerCase& c = GetParam();
  AddPoints(c.positions, c.used);
  FindMirrorPartners(docHandle(), {{0, c.listed}}, state_);
  VertexSet centre;
  if (c.centre) {
    centre[0].insert(c.listed);
  }
  EXPECT_EQ(state_.centreVertices, centre);
  if (c.expected < 0) {
    EXPECT_TRUE(state_.mirrorPartners.empty());
    EXPECT_TRUE(state_.movedInCurrentView.empty());
    return;
  }
  EXPECT_EQ(state_.mirrorPartners[0][c.listed], c.expected);
  EXPECT_EQ(state_.mirrorPartners[0][c.expected], c.listed);
  EXPECT_EQ(state_.movedInCurrentView[0], std::set<int>{c.expected});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MirrorPartnerCases,
    ::testing::Values(
        PartnerCase{"OnThePlane", {{0, 1, 1}, {0, 1, 1}}, {true, true}, 0, -1, true},
        PartnerCase{"OnThePlaneNegativeZero", {{-0.0f, 1, 1}}, {true}, 0, -1, true},
        PartnerCase{"Mirrored", {{2, 1, 1}, {-2, 1, 1}, {-2.5f, 1, 1}}, {true, true, true}, 0, 1},
        PartnerCase{"FartherThanOne", {{3, 0, 0}, {-1.9f, 0, 0}}, {true, true}, 0, -1},
        PartnerCase{"ExactlyOneAway", {{2, 0, 0}, {-1, 0, 0}}, {true, true}, 0, 1},
        // -2 + 0.99999994 rounds to -1 in single precision, so the squared distance is exactly 1.
        PartnerCase{"RoundsToOneAway", {{2, 0, 0}, {-0.99999994f, 0, 0}}, {true, true}, 0, 1},
        // The mirror image (2^-25, 0, 0) and the candidate lie more than 1 apart, yet 2^-25 - 1 rounds to
        // -1: exactly 1.0 away.
        PartnerCase{"RoundsToOneAcrossTheGap", {{-2.98023224e-8f, 0, 0}, {1, 0, 0}}, {false, true}, 0, 1},
        // Only vertices across the plane are candidates: neither one on the plane nor one on the listed
        // vertex's own side, however near the mirror point.
        PartnerCase{"OnThePlaneNeverAPartner",
                    {{0.5f, 0, 0}, {0, 0, 0}, {-0.0f, 0.1f, 0}, {3, 0, 0}},
                    {false, true, true, true},
                    0,
                    -1},
        PartnerCase{
            "OwnSideNeverAPartner", {{0.25f, 0, 0}, {0.2f, 0, 0}, {2, 0, 0}}, {false, true, true}, 0, -1},
        PartnerCase{"AcrossThePlaneOverOwnSide",
                    {{0.25f, 0, 0}, {0.2f, 0, 0}, {-0.6f, 0, 0}},
                    {false, true, true},
                    0,
                    2},
        PartnerCase{"NegativeSideFindsThePositive",
                    {{-0.25f, 0, 0}, {-0.2f, 0, 0}, {0.6f, 0, 0}},
                    {true, true, true},
                    0,
                    2},
        PartnerCase{"JustBeyondOne", {{2, 0, 0}, {-0.99999988f, 0, 0}}, {true, true}, 0, -1},
        // x = 0.5: its own mirror image lies exactly 1.0 away.
        PartnerCase{"ItsOwnPartner", {{0.5f, 0, 0}, {3, 0, 0}}, {true, true}, 0, 0, true},
        PartnerCase{
            "TieToTheHigherIndex", {{1, 0, 0}, {-1, 0.5f, 0}, {-1, -0.5f, 0}}, {true, true, true}, 0, 2},
        PartnerCase{"TieIncludingItself", {{0.25f, 0, 0}, {-0.75f, 0, 0}}, {true, true}, 0, 1},
        PartnerCase{"UnusedVertexSkipped", {{1, 0, 0}, {-1, 0, 0}, {-1.5f, 0, 0}}, {true, false, true}, 0, 2},
        PartnerCase{"ListedThoughUnused", {{1, 0, 0}, {-1, 0, 0}}, {false, true}, 0, 1},
        PartnerCase{
            "NonFiniteNeverAPartner", {{1, 0, 0}, {-1, kInf, 0}, {-1, 0, kNaN}}, {true, true, true}, 0, -1},
        PartnerCase{
            "NonFiniteListedVertex", {{kNaN, 0, 0}, {kNaN, 0, 0}, {-1, 0, 0}}, {true, true, true}, 0, -1}),
    [](const ::testing::TestParamInfo<PartnerCase>& info) { return std::string(info.param.name); });

// Each listed vertex keeps its own answer; a partner that two listed vertices choose gets the reverse entry
// of the one whose mirror point lies nearer it, whatever the list's order.
TEST_F(MirrorPartners, APartnerChosenByTwoIsPlacedByTheNearerAndEarlierStateStays) {
  // Vertices 0 and 1 share the partner 2, nearer 0's mirror point; object 1 is an empty slot; object 2 has
  // its own pair.
  AddPoints({{1, 0, 0}, {1.25f, 0, 0}, {-1.1f, 0, 0}}, {true, true, true});
  doc().AddObject("deleted");
  doc().DeleteObject(1);
  AddPoints({{3, 3, 3}, {-3, 3, 3}}, {true, true});
  state_.movedInCurrentView[2].insert(7);
  state_.mirrorPartners[2][7] = 8;

  FindMirrorPartners(docHandle(), {{0, 0}, {0, 1}, {1, 0}, {2, 1}}, state_);

  EXPECT_EQ(state_.mirrorPartners[0], (std::map<int, int>{{0, 2}, {1, 2}, {2, 0}}));
  EXPECT_EQ(state_.movedInCurrentView[0], std::set<int>{2});
  EXPECT_EQ(state_.mirrorPartners[2], (std::map<int, int>{{0, 1}, {1, 0}, {7, 8}}));
  EXPECT_EQ(state_.movedInCurrentView[2], (std::set<int>{0, 7}));
  EXPECT_EQ(state_.mirrorPartners.count(1), 0u);
}

TEST_F(MirrorPartners, ReadsEachVertexOnceForAllEntriesOfAnObject) {
  std::vector<Point3> positions;
  std::vector<bool> used;
  for (int i = 0; i < 200; ++i) {
    positions.push_back({static_cast<float>(i % 20) - 9.5f, static_cast<float>(i / 20), 0});
    used.push_back(i % 5 != 0);
  }
  AddPoints(positions, used);
  std::vector<VertexRef> list;
  for (int i = 1; i < 200; i += 2) {
    list.push_back({0, i});
  }
  sim_.ResetCounters();
  FindMirrorPartners(docHandle(), list, state_);
  EXPECT_EQ(Calls("MQObj_GetVertexRefCount"), 200);
  EXPECT_EQ(Calls("MQObj_GetVertex"), 160 + 20);  // the used ones, then the listed unused ones
}

// Random documents: several objects of lattice points (exact ties and unit distances) with awkward
// extras, faces of one to six points over some of them, deleted vertices, and lists of used and unused
// vertices (in some rounds only on one side of the plane). The fast search must leave exactly the state that
// the written search leaves. (Large sets are left to the index's own test: outside an event the simulated
// host counts a vertex's faces by walking them all, which makes the written search slow here.)
TEST_F(MirrorPartners, MatchesTheWrittenSearchOnRandomDocuments) {
  std::mt19937 engine(20240611);
  auto below = [&engine](uint32_t n) { return static_cast<int>(engine() % n); };
  auto lattice = [&below](float step) { return static_cast<float>(below(17) - 8) * step; };
  sim_.callLogEnabled = false;
  int partnered = 0;
  for (int round = 0; round < 60; ++round) {
    sim_.doc() = sim::Document();
    std::vector<VertexRef> list;
    const int objects = 1 + below(3);
    for (int o = 0; o < objects; ++o) {
      sim::Object& object = doc().AddObject("random");
      const float step = below(2) == 0 ? 0.25f : 0.5f;
      const int count = below(200);
      for (int i = 0; i < count; ++i) {
        Point3 p{lattice(step), lattice(step), lattice(step)};
        switch (below(12)) {
          case 0:
            p.x = 0.0f;
            break;
          case 1:
            p = object.vertices.empty() ? p : MirrorX(object.vertices[below(i)].position);
            break;
          case 2:
            p = object.vertices.empty() ? p : object.vertices[below(i)].position;  // duplicate
            break;
          case 3:
            p.y = below(2) == 0 ? kNaN : -kInf;
            break;
          case 4:
            p.z = std::nextafter(p.z + 1.0f, kInf);
            break;
          default:
            break;
        }
        object.AddVertex(p);
      }
      for (int f = 0; count > 0 && f < count / 2; ++f) {
        std::vector<int> points;
        for (int k = 1 + below(6); k > 0; --k) {
          points.push_back(below(count));
        }
        object.AddFace(points);
      }
      for (int i = 0; count > 0 && i < count / 20; ++i) {
        object.DeleteVertex(below(count));
      }
      // Two rounds in three list only vertices on one side of the plane (or on it), so that the other
      // side's vertices are nobody's partner.
      const float listedSide = round % 3 == 0 ? 0.0f : round % 3 == 1 ? 1.0f : -1.0f;
      for (int i = 0; i < count; ++i) {
        if (!object.vertices[i].deleted && below(3) == 0 &&
            !(listedSide * object.vertices[i].position.x < 0.0f)) {
          list.push_back({o, i});
        }
      }
    }
    MoveState fast;
    MoveState written;
    fast.mirrorPartners[0][0] = 5;  // earlier state: kept unless overwritten
    written.mirrorPartners[0][0] = 5;
    FindMirrorPartners(docHandle(), list, fast);
    FindMirrorPartnersAsWritten(docHandle(), list, written);
    ASSERT_EQ(fast.mirrorPartners, written.mirrorPartners) << "round " << round;
    ASSERT_EQ(fast.movedInCurrentView, written.movedInCurrentView) << "round " << round;
    for (const auto& entry : written.mirrorPartners) {
      partnered += static_cast<int>(entry.second.size());
    }
  }
  EXPECT_GT(partnered, 1000);  // the documents must give partners, not only their absence
}

}  // namespace
