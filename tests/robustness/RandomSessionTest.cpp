// Long random sessions against the real plug-in module: every kind of event, with random positions,
// buttons and keys, mode switches on the palette and by the shortcut, views turned, options flipped, the
// document edited behind the tool's back (vertices and objects deleted, locked or hidden, undo:
// RandomUser.h), and drags cut short by a mode switch, deactivation, start-up or exit. Whatever happens, the
// tool must never hand the host a null or stale handle or an index it does not have, and never write a
// non-finite coordinate: the simulated host logs all of these as misuse. Whenever a drag of one selected
// vertex with a mirror partner ends with symmetry on, however it ends, the vertex and its partner are exact
// mirror images. And drags with symmetry on, after the flag was toggled, the vertices renumbered or both
// halves of pairs selected between presses, some with an undo between their steps, move no vertex outside
// the selection except a partner across the plane from a selected vertex, to its exact mirror image.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "host/EventCodes.h"
#include "palette/Resource.h"
#include "sim/Host.h"
#include "tests/move/WrittenMirrorSearch.h"
#include "tests/robustness/RandomUser.h"
#include "tests/support/Files.h"
#include "tests/support/Panes.h"

namespace {

constexpr int kShortcutKey = 'K';
constexpr int kFarObject = 2;  // RandomUser::BuildDocument's far object

class RandomSession : public ::testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    host_ = std::make_unique<sim::Host>(ScratchFolder());
    user_ = std::make_unique<RandomUser>(*host_, GetParam());
    ASSERT_TRUE(RandomUser::Prepare(*host_));
    user_->BuildDocument();
    ASSERT_EQ(host_->Initialise(), 1);
    ASSERT_EQ(host_->Activate(true), 1);
  }

  uint32_t Next(uint32_t below) { return user_->Next(below); }
  bool Chance(uint32_t percent) { return user_->Chance(percent); }

  // The one selected vertex of a drag and the mirror partner that the press found for it.
  struct MirrorWatch {
    int object = -1;  // -1: nothing to watch
    int vertex = 0;
    int partner = 0;
    Point3 atPress;
  };

  // After a press: with symmetry on and exactly one vertex selected (no line, no face), the vertex and
  // its partner by the tool's search (itself or the nearest vertex across the plane that a face uses to
  // its mirror image within one unit, ties to the higher index; none on the plane), when that is another
  // vertex.
  MirrorWatch WatchPress() {
    sim::Document& doc = host_->doc();
    MirrorWatch watch;
    if (host_->editOptions.symmetry == 0 || doc.selectedVertices.size() != 1 || !doc.selectedLines.empty() ||
        !doc.selectedFaces.empty()) {
      return watch;
    }
    const auto [objectIndex, vertex] = *doc.selectedVertices.begin();
    const sim::Object* object = doc.object(objectIndex);
    if (object == nullptr || !object->IsLiveVertex(vertex) || object->vertices[vertex].position.x == 0.0f) {
      return watch;
    }
    const Point3 p = object->vertices[vertex].position;
    std::vector<MirrorCandidate> candidates;
    for (int u = 0; u < static_cast<int>(object->vertices.size()); ++u) {
      if (object->RefCount(u) > 0) {
        candidates.push_back({u, object->vertices[u].position});
      }
    }
    const int partner = PartnerAcrossAsWritten(candidates, vertex, p);
    if (partner >= 0 && partner != vertex) {
      watch = {objectIndex, vertex, partner, p};
    }
    return watch;
  }

  // After the drag has ended: a watched vertex that moved and its partner are exact mirror images.
  void CheckMirror(const MirrorWatch& watch, const char* how) {
    const sim::Object* object = watch.object >= 0 ? host_->doc().object(watch.object) : nullptr;
    if (object == nullptr || !object->IsLiveVertex(watch.vertex) || !object->IsLiveVertex(watch.partner)) {
      return;
    }
    const Point3 v = object->vertices[watch.vertex].position;
    if (v == watch.atPress) {
      return;  // the drag moved nothing
    }
    const Point3 w = object->vertices[watch.partner].position;
    EXPECT_EQ(w, MirrorX(v)) << "seed " << GetParam() << ", a drag ended by " << how << ": vertex "
                             << watch.vertex << " (" << v.x << ", " << v.y << ", " << v.z << "), partner "
                             << watch.partner << " (" << w.x << ", " << w.y << ", " << w.z << ")";
  }

  // A left drag ended by something other than its button-up, which comes after.
  void CutDragShort(int scene, int x, int y, int keys) {
    host_->Mouse(kEventLeftButtonDown, scene, x, y, kButtonLeft | keys);
    const MirrorWatch watch = WatchPress();
    host_->Mouse(kEventLeftButtonMove, scene, x + 7, y - 5, kButtonLeft | keys);
    const char* how = "";
    switch (Next(5)) {
      case 0:
        how = "the shortcut";
        host_->Key(kEventKeyDown, scene, kShortcutKey, kButtonLeft | kButtonCtrl);
        break;
      case 1:
        how = "the palette";
        RandomUser::ClickPalette(IDC_DRAW);
        break;
      case 2:
        how = "deactivation";
        host_->Activate(false);
        break;
      case 3:
        how = "event 1";
        host_->Initialise();
        break;
      default:
        how = "event 2";
        host_->Exit();
        host_->Initialise();
        break;
    }
    CheckMirror(watch, how);
    host_->Mouse(kEventLeftButtonUp, scene, x + 9, y - 6, keys);
    host_->Activate(true);
  }

  // Every object's live vertex positions, by unique ID: the same vertex whatever a renumbering did.
  using PositionsById = std::vector<std::map<int, Point3>>;
  PositionsById Positions() const {
    const sim::Document& doc = host_->doc();
    PositionsById positions(static_cast<size_t>(doc.objectCount()));
    for (int i = 0; i < doc.objectCount(); ++i) {
      if (const sim::Object* object = doc.object(i)) {
        for (const sim::Vertex& vertex : object->vertices) {
          if (!vertex.deleted) {
            positions[i][vertex.uniqueId] = vertex.position;
          }
        }
      }
    }
    return positions;
  }

  // The vertices that the tool may have listed at a press: those the selection covers in the objects the
  // user may edit (every index a selected line names counts, which may take in a few more).
  std::set<std::pair<int, int>> Selection() const {
    const sim::Document& doc = host_->doc();
    const EditOptions& options = host_->editOptions;
    std::set<std::pair<int, int>> listed;
    for (int i = 0; i < doc.objectCount(); ++i) {
      const sim::Object* object = doc.object(i);
      if (object == nullptr || object->vertices.empty() || object->locked || !object->visible ||
          (options.curObjOnly != 0 && doc.currentObject != i)) {
        continue;
      }
      for (int f = 0; f < static_cast<int>(object->faces.size()); ++f) {
        const std::vector<int>& points = object->faces[f].points;
        const int n = static_cast<int>(points.size());
        const bool face = doc.selectedFaces.count({i, f}) != 0;
        for (int k = 0; !object->faces[f].deleted && k < n; ++k) {
          if (face || doc.selectedVertices.count({i, points[k]}) != 0) {
            listed.emplace(i, points[k]);
          }
          if (doc.selectedLines.count({i, f, k}) != 0) {
            listed.emplace(i, points[k]);
            listed.emplace(i, points[(k + 1) % n]);
          }
        }
      }
    }
    return listed;
  }

  // After a release with symmetry on: a vertex outside the listed ones (object, unique ID) that moved
  // since before is a partner of a listed vertex, across the plane from it at the press, now at its exact
  // mirror image.
  void CheckOnlyPartnersFollowed(const std::set<std::pair<int, int>>& listed, const PositionsById& atPress,
                                 const PositionsById& before, const char* between) {
    const PositionsById after = Positions();
    for (size_t i = 0; i < after.size() && i < before.size() && i < atPress.size(); ++i) {
      const int object = static_cast<int>(i);
      for (const auto& [u, p] : after[i]) {
        const auto was = before[i].find(u);
        const auto pressed = atPress[i].find(u);
        if (listed.count({object, u}) != 0 || was == before[i].end() || pressed == atPress[i].end() ||
            p == was->second) {
          continue;
        }
        bool partner = false;
        for (auto it = listed.lower_bound({object, std::numeric_limits<int>::min()});
             !partner && it != listed.end() && it->first == object; ++it) {
          const auto v = after[i].find(it->second);
          const auto vAtPress = atPress[i].find(it->second);
          partner = v != after[i].end() && vAtPress != atPress[i].end() &&
                    AcrossThePlane(vAtPress->second.x, pressed->second.x) && p == MirrorX(v->second);
        }
        EXPECT_TRUE(partner) << "seed " << GetParam() << between << ": object " << i << ", vertex ID " << u
                             << " moved to (" << p.x << ", " << p.y << ", " << p.z
                             << ") as the partner of no listed vertex";
      }
    }
  }

  // The listed vertices of Selection() by unique ID.
  std::set<std::pair<int, int>> ById(const std::set<std::pair<int, int>>& listed) const {
    std::set<std::pair<int, int>> ids;
    for (const auto& [i, v] : listed) {
      const sim::Object* object = host_->doc().object(i);
      if (object != nullptr && object->IsLiveVertex(v)) {
        ids.emplace(i, object->vertices[v].uniqueId);
      }
    }
    return ids;
  }

  // A pane aimed at a vertex of the far object (one end of a building modelled in millimetres), as a user
  // does before editing there; the other panes stay as they are.
  void AimAtFarObject(int scene) {
    const sim::Object* building = host_->doc().object(kFarObject);
    if (building == nullptr || building->vertices.empty()) {
      return;
    }
    const Point3 p = building->vertices[Next(static_cast<uint32_t>(building->vertices.size()))].position;
    sim::Camera camera = sim::DefaultLayout()[static_cast<size_t>(scene)].camera;
    camera.position = camera.position + p;
    camera.lookAt = camera.lookAt + p;
    host_->TurnCamera(scene, camera);
  }

  // A drag with symmetry on after what may happen between presses: the flag toggled, vertices renumbered
  // (one deleted and the object compacted), both halves of a mirror pair selected and the press on one of
  // them, the pane aimed at the far object; now and then the host undoes, or renumbers the vertices,
  // between two steps.
  void SymmetricDrag(int scene, int x, int y) {
    sim::Document& doc = host_->doc();
    if (Chance(30)) {
      host_->editOptions.symmetry = host_->editOptions.symmetry != 0 ? 0 : 1;
    }
    if (Chance(25)) {
      AimAtFarObject(scene);
    }
    const int objectIndex = doc.objectCount() > 0 ? static_cast<int>(Next(doc.objectCount())) : -1;
    sim::Object* object = doc.object(objectIndex);
    if (object != nullptr && !object->vertices.empty() && Chance(25)) {
      object->DeleteVertex(static_cast<int>(Next(static_cast<uint32_t>(object->vertices.size()))));
      object->Compact();
    }
    if (object != nullptr && !object->vertices.empty() && Chance(50)) {
      const int v = static_cast<int>(Next(static_cast<uint32_t>(object->vertices.size())));
      for (int u = 0; u < static_cast<int>(object->vertices.size()); ++u) {
        if (object->IsLiveVertex(u) &&
            object->vertices[u].position == MirrorX(object->vertices[v].position)) {
          doc.SelectVertex(objectIndex, u);
        }
      }
      doc.SelectVertex(objectIndex, v);
      const ScreenPoint s = host_->scene(scene).WorldToScreen(object->vertices[v].position);
      if (std::isfinite(s.x) && std::isfinite(s.y) && std::fabs(s.x) < 1e6f && std::fabs(s.y) < 1e6f) {
        x = static_cast<int>(std::lround(s.x));
        y = static_cast<int>(std::lround(s.y));
      }
    }
    host_->Mouse(kEventLeftButtonDown, scene, x, y, kButtonLeft);
    const std::set<std::pair<int, int>> listed = ById(Selection());
    const PositionsById atPress = Positions();
    PositionsById before = atPress;
    host_->Mouse(kEventLeftButtonMove, scene, x + 6, y - 4, kButtonLeft);
    const char* between = "";
    switch (Next(10)) {
      case 0:
      case 1:
      case 2:
        between = ", undo mid-drag";
        host_->Undo();
        before = Positions();
        break;
      case 3:
      case 4:
        if (object != nullptr && !object->vertices.empty()) {
          between = ", renumbered mid-drag";
          object->DeleteVertex(static_cast<int>(Next(static_cast<uint32_t>(object->vertices.size()))));
          object->Compact();
          before = Positions();
        }
        break;
      default:
        break;
    }
    host_->Mouse(kEventLeftButtonMove, scene, x + 9, y - 7, kButtonLeft);
    host_->Mouse(kEventLeftButtonUp, scene, x + 9, y - 7, 0);
    if (host_->editOptions.symmetry != 0) {
      CheckOnlyPartnersFollowed(listed, atPress, before, between);
    }
  }

  // A stroke that is its own mirror image, laid in the front pane at pixels mirrored about the plane x = 0
  // and placed from the top pane at pixels mirrored the same way, with symmetry on: no two new vertices at
  // one position, and no face (or edge) twice over the same vertices.
  void SelfMirroredStroke() {
    RandomUser::ClickPalette(IDC_DRAW);
    host_->editOptions.symmetry = 1;
    sim::Document& doc = host_->doc();
    const int current = doc.currentObject;
    sim::Object* object = doc.object(current);
    if (object == nullptr) {
      return;
    }
    const size_t vertexCount = object->vertices.size();
    const int half = 1 + static_cast<int>(Next(60));  // pixels from the centre column (200)
    const int n = Chance(50) ? 2 : 4;
    std::vector<Pixel> laid;
    std::vector<Pixel> placed;
    for (int k = 0; k < n; ++k) {
      const int side = (k == 0 || k == 3) ? -1 : 1;
      const int row = k < 2 ? 0 : 1;
      laid.push_back({200 + side * half, 120 + 20 * row});
      placed.push_back({200 + side * half, 130 + 15 * row});
    }
    for (const Pixel& p : laid) {
      host_->Mouse(kEventLeftButtonDown, kFront, p.x, p.y, kButtonLeft);
      host_->Mouse(kEventLeftButtonUp, kFront, p.x, p.y, 0);
    }
    host_->Mouse(kEventRightButtonDown, kFront, 5, 5, kButtonRight);
    host_->Mouse(kEventRightButtonUp, kFront, 5, 5, 0);
    for (const Pixel& p : placed) {
      host_->Mouse(kEventMouseMove, kTop, p.x, p.y, 0);
      host_->Mouse(kEventLeftButtonDown, kTop, p.x, p.y, kButtonLeft);
      host_->Mouse(kEventLeftButtonUp, kTop, p.x, p.y, 0);
    }
    object = doc.object(current);
    if (object == nullptr) {
      return;
    }
    std::set<std::array<float, 3>> positions;
    for (size_t v = vertexCount; v < object->vertices.size(); ++v) {
      const Point3 p = object->vertices[v].position;
      EXPECT_TRUE(positions.insert({p.x + 0.0f, p.y, p.z}).second)
          << "seed " << GetParam() << ": two new vertices at (" << p.x << ", " << p.y << ", " << p.z << ")";
    }
    std::set<std::vector<int>> faces;
    for (const sim::Face& f : object->faces) {
      std::vector<int> points = f.points;
      std::sort(points.begin(), points.end());
      EXPECT_TRUE(f.deleted || points.back() < static_cast<int>(vertexCount) || faces.insert(points).second)
          << "seed " << GetParam() << ": a new face twice";
    }
    RandomUser::ClickPalette(IDC_MOVE);
  }

  void Step() {
    const int scene = static_cast<int>(Next(4));
    int x = 0;
    int y = 0;
    user_->Position(scene, x, y);
    const int buttons = static_cast<int>(Next(64));
    const uint32_t kind = Next(100);
    if (kind < 56) {
      host_->Mouse(kEventLeftButtonDown + static_cast<int>(Next(11)), scene, x, y, buttons);
    } else if (kind < 64) {
      SymmetricDrag(scene, x, y);
    } else if (kind < 72) {
      // A whole left drag, as the user does it most (mostly without Shift, which would add to the
      // selection), or one cut short.
      const int keys = buttons & ~kButtonLeft & (Next(4) == 0 ? ~0 : ~kButtonShift);
      if (kind < 68) {
        host_->Mouse(kEventLeftButtonDown, scene, x, y, kButtonLeft | keys);
        const MirrorWatch watch = WatchPress();
        host_->Mouse(kEventLeftButtonMove, scene, x + 7, y - 5, kButtonLeft | keys);
        host_->Mouse(kEventLeftButtonUp, scene, x + 9, y - 6, keys);
        CheckMirror(watch, "its button-up");
      } else {
        CutDragShort(scene, x, y, keys);
      }
    } else if (kind < 74) {
      // The shortcut, a key that takes back inside a stroke, or any key.
      const int takeBack[] = {kKeyBackspace, kKeyDelete, kKeyEscape};
      const int key = Next(3) == 0   ? kShortcutKey
                      : Next(2) == 0 ? takeBack[Next(3)]
                                     : static_cast<int>(Next(256));
      host_->Key(Next(2) == 0 ? kEventKeyDown : kEventKeyUp, scene, key, buttons);
    } else if (kind < 77) {
      RandomUser::ClickPalette(user_->PaletteButton());
    } else if (kind < 80) {
      user_->TurnCamera(scene);
      host_->SceneUpdated(scene);
    } else if (kind < 84) {
      user_->FlipOptions();
    } else if (kind < 86) {
      SelfMirroredStroke();
    } else if (kind < 92) {
      user_->EditDocument();
    } else if (kind < 94) {
      host_->Activate(false);
      host_->Activate(true);
    } else {
      host_->Draw(scene);
    }
  }

  std::unique_ptr<sim::Host> host_;
  std::unique_ptr<RandomUser> user_;
};

TEST_P(RandomSession, NeverMisusesTheHost) {
  for (int step = 0; step < 4000 && host_->misuseLog.empty() && !HasFailure(); ++step) {
    Step();
    ASSERT_TRUE(host_->misuseLog.empty())
        << "seed " << GetParam() << ", step " << step << ": " << host_->misuseLog.front();
  }
  host_->Activate(false);
  host_->Exit();
  EXPECT_TRUE(host_->misuseLog.empty()) << host_->misuseLog.front();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSession, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
