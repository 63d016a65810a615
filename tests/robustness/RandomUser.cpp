/*
 * Feeds a simulated host with pointer targets, camera views, option flips and document edits
 * picked by chance. The instance methods share the host and one generator, so a draw added,
 * dropped or moved changes what a given seed does from there on. Prepare draws nothing and comes
 * first, since it loads the plug-in. After that, Position aims at whatever vertices BuildDocument
 * and EditDocument have left, through the view TurnCamera last set.
 */
#include "tests/robustness/RandomUser.h"

#include <cmath>
#include <vector>

#include "palette/Resource.h"
#include "platform/Windows.h"
#include "tests/support/Files.h"

bool RandomUser::Prepare(sim::Host& host) {
  WriteFile(host.settingsFile(),
            "[Screen]\r\nColorTemp=65535\r\nColorHighlight=255\r\n[Mouse]\r\nChangeCursor=1\r\n"
            "[Action]\r\nHighlightOver=1\r\nSnapSymmetryCenter=1\r\n");
  // Binds Ctrl+K: "K" is key code 75 and "c" the modifier. The rest is the tool's tag, which has
  // to match exactly, or the line binds nothing.
  WriteFile(host.shortcutFolder() + "/shortcut.dat", "K c p 5c07b3e4 2e9a4f71\r\n");
  host.callLogEnabled = false;
  host.editOptions.editVertex = host.editOptions.editLine = host.editOptions.editFace = 1;
  return host.Load();
}

void RandomUser::ClickPalette(int id) {
  HWND palette = FindWindowA(nullptr, "Orvinel");
  if (palette != nullptr) {
    // SendMessageA returns only once the button has processed the click, so the caller's next
    // action comes after it.
    SendMessageA(GetDlgItem(palette, id), BM_CLICK, 0, 0);
  }
}

void RandomUser::BuildDocument() {
  sim::Document& doc = host_.doc();
  sim::Object& cube = doc.AddObject("cube");
  for (int k = 0; k < 8; ++k) {
    // Bits 0, 1 and 2 of k pick the sign of x, y and z: k = 5 gives (1, -1, 1).
    cube.AddVertex({(k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f, (k & 4) ? 1.0f : -1.0f});
  }
  // The first list names its type so that the loop can deduce a list of vectors. All six faces
  // wind the same way seen from outside.
  for (const auto& quad :
       {std::vector<int>{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}}) {
    cube.AddFace(quad);
  }
  sim::Object& strip = doc.AddObject("strip");
  for (int k = 0; k < 5; ++k) {
    strip.AddVertex({2.0f + 0.5f * static_cast<float>(k), 0.3f * static_cast<float>(k % 2), 0.5f});
  }
  strip.AddFace({0, 1, 2});
  strip.AddFace({2, 3, 4});
  strip.AddFace({0, 4});
  // Both ends of a building 300 000 mm wide, mirrored at x = 0, far from the origin.
  sim::Object& building = doc.AddObject("far");
  for (float side : {1.0f, -1.0f}) {
    // The face below relies on the three vertices getting consecutive indices.
    const int first = building.AddVertex({side * 150000.0f, 0.0f, 0.0f});
    building.AddVertex({side * 150001.0f, 0.0f, 0.0f});
    building.AddVertex({side * 150000.5f, 1.0f, 0.25f});
    building.AddFace({first, first + 1, first + 2});
  }
}

void RandomUser::Position(int scene, int& x, int& y) {
  x = static_cast<int>(Next(500)) - 50;
  y = static_cast<int>(Next(400)) - 50;
  sim::Document& doc = host_.doc();
  // The empty document is tested first, because Next(0) would divide by zero.
  if (doc.objectCount() == 0 || Chance(30)) {
    return;
  }
  const sim::Object* object = doc.object(static_cast<int>(Next(static_cast<uint32_t>(doc.objectCount()))));
  if (object == nullptr || object->vertices.empty()) {
    return;
  }
  const Point3 p = object->vertices[Next(static_cast<uint32_t>(object->vertices.size()))].position;
  const ScreenPoint s = host_.scene(scene).WorldToScreen(p);
  // A degenerate view can project to NaN or a huge value, and converting that to int is undefined.
  // The random point chosen above then stands.
  if (std::isfinite(s.x) && std::isfinite(s.y) && std::fabs(s.x) < 1e6f && std::fabs(s.y) < 1e6f) {
    x = static_cast<int>(s.x) + static_cast<int>(Next(5)) - 2;
    y = static_cast<int>(s.y) + static_cast<int>(Next(5)) - 2;
  }
}

// MOVE 40%, DRAW 60% of the rest (36%), FACE the remaining 24%.
int RandomUser::PaletteButton() { return Chance(40) ? IDC_MOVE : Chance(60) ? IDC_DRAW : IDC_FACE; }

void RandomUser::TurnCamera(int scene) {
  sim::Camera camera = sim::DefaultLayout()[static_cast<size_t>(scene)].camera;
  const float a = 0.2f * static_cast<float>(Next(31)) - 3.0f;
  const float dx = camera.position.x - camera.lookAt.x;
  const float dz = camera.position.z - camera.lookAt.z;
  // Rotates about the vertical axis through lookAt, by -3 to 3 radians, keeping height and
  // distance. Both offsets are taken beforehand because these lines overwrite the position.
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
  host_.TurnCamera(scene, camera);
}

void RandomUser::FlipOptions() {
  EditOptions& options = host_.editOptions;
  options.symmetry = Next(3) != 0 ? 1 : 0;
  options.curObjOnly = Chance(25) ? 1 : 0;
  options.editVertex = static_cast<int>(Next(2));
  options.editLine = static_cast<int>(Next(2));
  options.editFace = static_cast<int>(Next(2));
}

void RandomUser::EditDocument() {
  sim::Document& doc = host_.doc();
  bool anyObject = false;
  for (int i = 0; i < doc.objectCount() && !anyObject; ++i) {
    anyObject = doc.object(i) != nullptr;
  }
  if (!anyObject) {  // every object deleted, or a fresh document: the user makes new ones
    BuildDocument();
    return;
  }
  // May pick the slot of a deleted object, hence the null tests below.
  const int objectIndex = static_cast<int>(Next(static_cast<uint32_t>(doc.objectCount())));
  sim::Object* object = doc.object(objectIndex);
  switch (Next(8)) {
    case 0:
    case 1:
      if (object != nullptr && !object->vertices.empty()) {
        object->DeleteVertex(static_cast<int>(Next(static_cast<uint32_t>(object->vertices.size()))));
      }
      break;
    case 2:
      if (object != nullptr) {
        object->Compact();
      }
      break;
    case 3:
      host_.Undo();
      break;
    case 4:
      // A build adds three objects, so a count of 5 can still become 8.
      if (doc.objectCount() < 6) {
        BuildDocument();
      }
      break;
    case 5:
      if (Chance(25)) {
        doc.DeleteObject(objectIndex);
      }
      break;
    case 6:
      if (object != nullptr) {
        object->locked = Chance(30);
        object->visible = !Chance(20);
      }
      break;
    default:
      // Ranges from -1, which is no object's index, to the last slot, deleted or not.
      doc.currentObject = static_cast<int>(Next(static_cast<uint32_t>(doc.objectCount()) + 1)) - 1;
      break;
  }
}
