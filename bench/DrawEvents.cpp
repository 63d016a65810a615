// The DRAW rows: the placement preview per pointer move (with and without the old lines of sight) with its
// floor loop, and the commit, for strokes of several lengths: alone (into an empty object) and into the
// grid. A stroke is laid with left clicks in the front view; the preview rows then end it with a right
// click and point in the top view, the commit rows create it at once with Ctrl and the right button (one
// event: the slide onto the grid planes, the commit, the undo step and the redraw).

#include <filesystem>
#include <fstream>

#include "bench/Bench.h"
#include "host/EventCodes.h"
#include "host/HostFunctions.h"
#include "host/Station.h"
#include "palette/Resource.h"
#include "platform/Windows.h"

namespace bench {

namespace {

void SwitchToDraw() { SendMessageA(GetDlgItem(FindWindowA(nullptr, "Orvinel"), IDC_DRAW), BM_CLICK, 0, 0); }

// Point k of a stroke: rows of 36 points, 10 pixels apart, inside the front view.
Pixel StrokePixel(int k) { return {20 + (k % 36) * 10, 15 + (k / 36) * 10}; }

void LayStroke(sim::Host& host, int points) {
  for (int k = 0; k < points; ++k) {
    const Pixel p = StrokePixel(k);
    host.Mouse(kEventLeftButtonDown, kFront, p.x, p.y, kButtonLeft);
    host.Mouse(kEventLeftButtonUp, kFront, p.x, p.y, 0);
  }
}

void CommitStroke(sim::Host& host) {
  host.Mouse(kEventRightButtonDown, kFront, 10, 10, kButtonRight | kButtonCtrl);
  host.Mouse(kEventRightButtonUp, kFront, 10, 10, kButtonCtrl);
}

Row CommitRow(const Options& options, sim::Host& host, int points, double vertices,
              const std::string& event) {
  Row row;
  row.event = event;
  row.vertices = vertices;
  row.selected = points;
  const Event commit{[&] { LayStroke(host, points); }, [&] { CommitStroke(host); }};
  commit.prepare();
  commit.run();  // warm: the host's tables of the object
  TimeBothModes(options, host, commit, row);
  LayStroke(host, points);
  const size_t before = host.callCount;
  const long long allocations = PluginAllocations();
  CommitStroke(host);
  row.callsPerVertex = static_cast<double>(host.callCount - before) / points;
  if (allocations >= 0) {
    row.allocationsPerVertex = static_cast<double>(PluginAllocations() - allocations) / points;
  }
  return row;
}

// The floor loop of a preview: the drawing objects of one pointer move's passes made again by this
// program through the plug-in's host function pointers, each as no preview can make it with fewer calls
// (the message that asks for it, a call per vertex and per face, its colour), and each view's pass ended
// by a draw event of host, whose plug-in draws nothing there (the host then takes the objects in as it
// does the preview's).
void PreviewCalls(sim::Host& host, const std::vector<sim::DrawPass>& passes) {
  MQDocument doc = host.docHandle();
  for (const sim::DrawPass& pass : passes) {
    for (const sim::DrawingObject& drawn : pass.objects) {
      MQObject object = CreateDrawingObject(doc, drawn.visibility);
      for (const Point3& point : drawn.vertices) {
        ::host.MQObj_AddVertex(object, &point);
      }
      for (const std::vector<int>& face : drawn.faces) {
        ::host.MQObj_AddFace(object, static_cast<int>(face.size()), face.data());
      }
      ::host.MQObj_SetFloatArray(object, kObjectArrayColor, drawn.color);
      ::host.MQObj_SetIntValue(object, kObjectValueColorOn, drawn.colorOn);
    }
    host.Draw(pass.scene);
  }
}

// The placement preview of a stroke laid in the front view, for a pointer moving in the top view: every
// view drawn again, with the old lines of sight or (the tool's "SightLines" set to 0) without them. Its
// floor loop comes beside it.
std::vector<Row> PreviewRows(const Options& options, int points, bool lines) {
  std::unique_ptr<sim::Host> host = StartHost(options, 0);
  if (!lines) {
    const std::string settings =
        (std::filesystem::temp_directory_path() / "orvinel-bench-Metaseq.ini").string();
    std::ofstream(settings) << "[Plugin.5C07B3E4:2E9A4F71]\nSightLines=0\n";
    host->SetSettingsFile(settings);
    host->Activate(true);  // reads the settings again
  }
  SwitchToDraw();
  LayStroke(*host, points);
  host->Mouse(kEventRightButtonDown, kFront, 10, 10, kButtonRight);
  host->Mouse(kEventRightButtonUp, kFront, 10, 10, 0);
  int move = 0;
  const auto point = [&] {
    ++move;
    host->Mouse(kEventMouseMove, kTop, 100 + move % 2, 100, 0);
  };
  Row row;
  row.event = lines ? "DRAW preview, pointer move" : "DRAW preview without lines of sight, pointer move";
  row.selected = points;
  TimeBothModes(options, *host, {nullptr, point}, row);
  const size_t before = host->callCount;
  point();
  row.callsPerVertex = static_cast<double>(host->callCount - before) / points;
  size_t objects = 0;
  for (const sim::DrawPass& pass : host->drawPasses) {
    objects += pass.objects.size();
  }
  row.drawObjects = host->drawPasses.empty() ? 0.0 : static_cast<double>(objects) / host->drawPasses.size();
  const std::vector<sim::DrawPass> passes = host->drawPasses;
  host.reset();  // one host at a time; the floor loop's, in MOVE mode, draws nothing of its own
  host = StartHost(options, 0);
  BindHost();
  Row floor;
  floor.event = "floor loop: " + row.event;
  floor.selected = points;
  floor.leanMs = MedianMs(options, {nullptr, [&] { PreviewCalls(*host, passes); }});
  row.floorRatio = floor.leanMs > 0 ? row.leanMs / floor.leanMs : -1;
  return {row, floor};
}

}  // namespace

std::vector<Row> DrawRows(const Options& options, int side) {
  std::vector<Row> rows;
  if (side == options.sides.front()) {
    for (int points : options.strokes) {
      for (bool lines : {true, false}) {
        const std::vector<Row> preview = PreviewRows(options, points, lines);
        rows.insert(rows.end(), preview.begin(), preview.end());
      }
    }
    for (int points : options.strokes) {
      std::unique_ptr<sim::Host> host = StartHost(options, 0);
      SwitchToDraw();
      rows.push_back(CommitRow(options, *host, points, 0, "DRAW commit, alone"));
    }
  }
  std::unique_ptr<sim::Host> host = StartHost(options, side);
  SwitchToDraw();
  const int points = options.strokes.size() > 1 ? options.strokes[1] : options.strokes.front();
  rows.push_back(
      CommitRow(options, *host, points, static_cast<double>(side) * side, "DRAW commit, into the grid"));
  return rows;
}

}  // namespace bench
