// Long random sessions against the real plug-in module: every kind of event, with random positions,
// buttons and keys, mode switches on the palette and by the shortcut, views turned, options flipped, the
// document edited behind the tool's back (vertices and objects deleted, undo), and drags cut short by a
// mode switch, deactivation, start-up or exit. Whatever happens, the tool must never hand the host a null
// or stale handle or an index it does not have, and never write a non-finite coordinate: the simulated
// host logs all of these as misuse. And whenever a drag of one selected vertex with a mirror partner
// ends with symmetry on, however it ends, the vertex and its partner are exact mirror images.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "host/EventCodes.h"
#include "palette/Resource.h"
#include "platform/Windows.h"
#include "sim/Host.h"
#include "tests/move/WrittenMirrorSearch.h"
#include "tests/plugin/ToolHost.h"

namespace {

constexpr int kShortcutKey = 'K';

class RandomSession : public ::testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    const std::string folder = ScratchFolder();
    host_ = std::make_unique<sim::Host>(folder);
    WriteFile(host_->settingsFile(),
              "[Screen]\r\nColorTemp=65535\r\nColorHighlight=255\r\n[Mouse]\r\nChangeCursor=1\r\n"
              "[Action]\r\nHighlightOver=1\r\nSnapSymmetryCenter=1\r\n");
    WriteFile(host_->shortcutFolder() + "/shortcut.dat", "K c p 5c07b3e4 2e9a4f71\r\n");
    ASSERT_TRUE(host_->Load());
    BuildDocument();
    host_->editOptions.editVertex = host_->editOptions.editLine = host_->editOptions.editFace = 1;
    host_->callLogEnabled = false;
    ASSERT_EQ(host_->Initialise(), 1);
    ASSERT_EQ(host_->Activate(true), 1);
  }

  // Two objects: a cube around the origin (across the symmetry plane) and a five-corner face with an edge.
  void BuildDocument() {
    sim::Object& cube = host_->doc().AddObject("cube");
    for (int k = 0; k < 8; ++k) {
      cube.AddVertex({(k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f, (k & 4) ? 1.0f : -1.0f});
    }
    for (const auto& quad : {std::vector<int>{0, 2, 3, 1},
                             {4, 5, 7, 6},
                             {0, 1, 5, 4},
                             {2, 6, 7, 3},
                             {0, 4, 6, 2},
                             {1, 3, 7, 5}}) {
      cube.AddFace(quad);
    }
    sim::Object& other = host_->doc().AddObject("pentagon");
    for (int k = 0; k < 5; ++k) {
      const float a = 1.2566371f * static_cast<float>(k);
      other.AddVertex({2.0f + std::cos(a), std::sin(a), 0.5f});
    }
    other.AddFace({0, 1, 2, 3, 4});
    other.AddFace({0, 2});
  }

  uint32_t Next(uint32_t below) { return static_cast<uint32_t>(random_() % below); }

  void ClickPalette(int id) {
    HWND palette = FindWindowA(nullptr, "Orvinel");
    if (palette != nullptr) {
      SendMessageA(GetDlgItem(palette, id), BM_CLICK, 0, 0);
    }
  }

  // Turns the pane from its first camera, so that a degenerate view lasts until the pane's next turn.
  void TurnView(int scene) {
    sim::Camera camera = sim::DefaultLayout()[static_cast<size_t>(scene)].camera;
    const float a = 0.2f * static_cast<float>(Next(31)) - 3.0f;
    const float dx = camera.position.x - camera.lookAt.x;
    const float dz = camera.position.z - camera.lookAt.z;
    camera.position.x = camera.lookAt.x + dx * std::cos(a) + dz * std::sin(a);
    camera.position.z = camera.lookAt.z - dx * std::sin(a) + dz * std::cos(a);
    switch (Next(12)) {  // now and then a view no modeller should show, but might
      case 0:
        camera.position = camera.lookAt;  // no view direction at all
        break;
      case 1:
        camera.farPlane = camera.nearPlane;  // no depth range
        break;
      case 2:
        camera.position = 1e30f * camera.position;  // far beyond every bound
        break;
      default:
        break;
    }
    host_->TurnCamera(scene, camera);
    host_->SceneUpdated(scene);
  }

  // The user edits the document with the host's own tools between two events of the plug-in.
  void EditDocument() {
    sim::Document& doc = host_->doc();
    const int objectIndex = static_cast<int>(Next(static_cast<uint32_t>(doc.objectCount())));
    sim::Object* object = doc.object(objectIndex);
    switch (Next(6)) {
      case 0:
        if (object != nullptr && !object->vertices.empty()) {
          object->DeleteVertex(static_cast<int>(Next(static_cast<uint32_t>(object->vertices.size()))));
        }
        break;
      case 1:
        if (object != nullptr) {
          object->Compact();
        }
        break;
      case 2:
        host_->Undo();
        break;
      case 3:
        if (doc.objectCount() < 6) {
          BuildDocument();
        }
        break;
      case 4:
        if (Next(4) == 0) {
          doc.DeleteObject(objectIndex);
        }
        break;
      default:
        doc.currentObject = static_cast<int>(Next(static_cast<uint32_t>(doc.objectCount()) + 1)) - 1;
        break;
    }
  }

  // Somewhere in the pane, or (more often) on or near a vertex of the document, where things get hit.
  void Position(int scene, int& x, int& y) {
    x = static_cast<int>(Next(500)) - 50;
    y = static_cast<int>(Next(400)) - 50;
    sim::Object* object =
        host_->doc().object(static_cast<int>(Next(static_cast<uint32_t>(host_->doc().objectCount()))));
    if (Next(3) != 0 && object != nullptr && !object->vertices.empty()) {
      const Point3 p = object->vertices[Next(static_cast<uint32_t>(object->vertices.size()))].position;
      const ScreenPoint s = host_->scene(scene).WorldToScreen(p);
      if (std::isfinite(s.x) && std::isfinite(s.y) && std::fabs(s.x) < 1e6f && std::fabs(s.y) < 1e6f) {
        x = static_cast<int>(s.x) + static_cast<int>(Next(7)) - 3;
        y = static_cast<int>(s.y) + static_cast<int>(Next(7)) - 3;
      }
    }
  }

  // The one selected vertex of a drag and the mirror partner that the press found for it.
  struct MirrorWatch {
    int object = -1;  // -1: nothing to watch
    int vertex = 0;
    int partner = 0;
    Point3 atPress;
  };

  // After a press: with symmetry on and exactly one vertex selected (no line, no face), the vertex and
  // its partner by the tool's search (the nearest vertex that a face uses to its mirror image within one
  // unit, ties to the higher index; none on the plane), when that is another vertex.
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
    std::vector<MirrorCandidate> candidates;
    for (int u = 0; u < static_cast<int>(object->vertices.size()); ++u) {
      if (object->RefCount(u) > 0) {
        candidates.push_back({u, object->vertices[u].position});
      }
    }
    const Point3 p = object->vertices[vertex].position;
    const int partner = PartnerAsWritten(candidates, MirrorX(p));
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
        ClickPalette(IDC_DRAW);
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

  void Step() {
    const int scene = static_cast<int>(Next(4));
    int x = 0;
    int y = 0;
    Position(scene, x, y);
    const int buttons = static_cast<int>(Next(64));
    const uint32_t kind = Next(100);
    if (kind < 60) {
      host_->Mouse(kEventLeftButtonDown + static_cast<int>(Next(11)), scene, x, y, buttons);
    } else if (kind < 68) {
      // A whole left drag, as the user does it most (mostly without Shift, which would add to the
      // selection), or one cut short.
      const int keys = buttons & ~kButtonLeft & (Next(4) == 0 ? ~0 : ~kButtonShift);
      if (kind < 64) {
        host_->Mouse(kEventLeftButtonDown, scene, x, y, kButtonLeft | keys);
        const MirrorWatch watch = WatchPress();
        host_->Mouse(kEventLeftButtonMove, scene, x + 7, y - 5, kButtonLeft | keys);
        host_->Mouse(kEventLeftButtonUp, scene, x + 9, y - 6, keys);
        CheckMirror(watch, "its button-up");
      } else {
        CutDragShort(scene, x, y, keys);
      }
    } else if (kind < 72) {
      const int key = Next(2) == 0 ? kShortcutKey : static_cast<int>(Next(256));
      host_->Key(Next(2) == 0 ? kEventKeyDown : kEventKeyUp, scene, key, buttons);
    } else if (kind < 76) {
      ClickPalette(Next(3) == 0 ? IDC_MOVE : Next(2) == 0 ? IDC_DRAW : IDC_FACE);
    } else if (kind < 80) {
      TurnView(scene);
    } else if (kind < 84) {
      host_->editOptions.symmetry = Next(3) != 0 ? 1 : 0;
      host_->editOptions.curObjOnly = Next(4) == 0 ? 1 : 0;
      host_->editOptions.editVertex = static_cast<int>(Next(2));
      host_->editOptions.editLine = static_cast<int>(Next(2));
      host_->editOptions.editFace = static_cast<int>(Next(2));
    } else if (kind < 92) {
      EditDocument();
    } else if (kind < 94) {
      host_->Activate(false);
      host_->Activate(true);
    } else {
      host_->Draw(scene);
    }
  }

  std::unique_ptr<sim::Host> host_;
  std::mt19937 random_{GetParam()};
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
