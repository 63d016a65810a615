#include "plugin/Orvinel.h"

#include "draw/DrawEvents.h"
#include "host/HostFunctions.h"
#include "palette/MainDialog.h"
#include "plugin/Identity.h"

// The identity, the station callback, and the event entry points: each hands the parts of the state that
// the mode's function may change to it. The events the tool does not handle are the base class's.

Orvinel::Orvinel() = default;

void Orvinel::ReportIds(unsigned int* productId, unsigned int* pluginId) {
  if (productId != nullptr) {
    *productId = kProductId;
  }
  if (pluginId != nullptr) {
    *pluginId = kPluginId;
  }
}

const char* Orvinel::DisplayName() { return kDisplayName; }
int Orvinel::PluginKind() { return kPluginKindCommand; }
const char* Orvinel::CommandString() { return kCommandString; }

bool Orvinel::QueryActive(MQDocument /*doc*/) { return HasPaletteWindow() && activated; }

// Scene handles and indices belong to one document: none of them may reach the host once it has ended.
void Orvinel::HandleNewDocument(MQDocument /*doc*/, const char* /*filename*/, NewDocumentRecord& /*record*/) {
  Reset(ResetScope::document);
}
void Orvinel::HandleEndDocument(MQDocument /*doc*/) { Reset(ResetScope::document); }

bool Orvinel::RunCallback(MQDocument doc, CallbackRecord* record) {
  if (record == nullptr || record->operation == nullptr) {
    return false;
  }
  return (this->*(record->operation))(doc);
}

namespace {

// The option of a station callback: the tool and the operation to run. It lives on the stack of
// RunWithCurrentDocument; the host runs the callback before MQ_StationCallback returns.
struct CurrentDocumentRequest {
  Orvinel* tool;
  CallbackRecord* record;
  bool answer;
};

int MQ_CALL RunCurrentDocumentRequest(MQDocument doc, void* option) {
  auto* request = static_cast<CurrentDocumentRequest*>(option);
  request->answer = request->tool->RunCallback(doc, request->record);
  return request->answer ? 1 : 0;
}

}  // namespace

bool Orvinel::RunWithCurrentDocument(bool (Orvinel::*operation)(MQDocument doc)) {
  CallbackRecord record{operation};
  CurrentDocumentRequest request{this, &record, false};
  host.MQ_StationCallback(RunCurrentDocumentRequest, &request);
  return request.answer;
}

void Orvinel::PassDrawnVertices() {
  if (draw.handOver) {
    TakeDrawnVertices(move, std::move(*draw.handOver));
    draw.handOver.reset();
  }
}

DragRelease Orvinel::Release() { return {hostOptions["SnapSymmetryCenter"] != 0, moveHint}; }

void Orvinel::HandleDraw(MQDocument doc, MQScene /*scene*/, int /*width*/, int /*height*/) {
  if (moveMode) {
    DrawHoverHighlight(hoverHighlight, doc, hostOptions["HighlightOver"] != 0, colorTable["ColorHighlight"]);
  } else {
    const Color& temp = colorTable["ColorTemp"];
    const PlacementAids aids{hostOptions["SightLines"] != 0, hostOptions["SightWarning"] != 0, temp,
                             colorTable["ColorHighlight"]};
    DrawStrokePreview(draw, views, pointer, doc, temp, aids);
  }
}

bool Orvinel::HandleLeftDown(MQDocument doc, MQScene scene, const MouseState& state) {
  if (moveMode) {
    return PickAndSelect(move, views, doc, scene, state, Release());
  }
  const bool answer = DrawLeftDown(draw, views, doc, scene, state);
  PassDrawnVertices();
  return answer;
}

// The placement phase is served first; otherwise the MOVE drag and release run, which find nothing to do
// in DRAW mode: the switch to DRAW finishes a drag and empties the MOVE state.
bool Orvinel::HandleLeftMove(MQDocument doc, MQScene scene, const MouseState& state) {
  return draw.placing ? PlacementLeftMove(draw, pointer, views, scene, state)
                      : DragStep(move, views, doc, scene, state);
}

bool Orvinel::HandleLeftUp(MQDocument doc, MQScene scene, const MouseState& /*state*/) {
  if (!draw.placing) {
    return FinishPendingDrag(doc);
  }
  const bool answer = PlacementLeftUp(draw, doc, scene, drawHint);
  PassDrawnVertices();
  return answer;
}

bool Orvinel::HandleRightDown(MQDocument doc, MQScene scene, const MouseState& state) {
  if (!moveMode) {
    DrawRightDown(draw, views, doc, scene, state);
    PassDrawnVertices();
  }
  return false;
}

bool Orvinel::HandleRightMove(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
  return draw.viewLock;
}

bool Orvinel::HandleRightUp(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
  DrawRightUp(draw);
  return false;
}

bool Orvinel::HandleMouseMove(MQDocument doc, MQScene scene, const MouseState& state) {
  return moveMode ? TrackHover(hoverHighlight, pointer, doc, scene, state)
                  : DrawMouseMove(draw, pointer, scene, state);
}

void Orvinel::HandleSceneUpdated(MQDocument /*doc*/, MQScene scene) { DrawSceneUpdated(draw, scene); }

void Orvinel::TakePaletteReport(const PaletteReport& report) {
  if (report.position) {
    winPosX = report.position->x;
    winPosY = report.position->y;
  }
  if (report.faceOption) {
    draw.faceOption = *report.faceOption;
  }
}
