#include "plugin/Orvinel.h"

#include "host/HostFunctions.h"
#include "palette/MainDialog.h"
#include "plugin/Identity.h"

// The handlers that only answer, and the split of the shared handlers into the modes' own ones.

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

void Orvinel::HandleMinimise(MQDocument /*doc*/, bool /*flag*/) {}
int Orvinel::HandleUserMessage(MQDocument /*doc*/, int /*sourceProduct*/, int /*sourceId*/,
                               const char* /*description*/, void* /*message*/) {
  return 0;
}
// Scene handles and indices belong to one document: none of them may reach the host once it has ended.
void Orvinel::HandleNewDocument(MQDocument /*doc*/, const char* /*filename*/, NewDocumentRecord& /*record*/) {
  ForgetDocument();
}
void Orvinel::HandleEndDocument(MQDocument /*doc*/) { ForgetDocument(); }

void Orvinel::ForgetDocument() noexcept {
  draw.ClearStroke();
  draw.lastMouseScene = nullptr;
  move.ClearMoveState();
  move.dragMoved = false;
  hoverHighlight.hitType = kHitNothing;
}
void Orvinel::HandleSaveDocument(MQDocument /*doc*/, const char* /*filename*/,
                                 SaveDocumentRecord& /*record*/) {}
bool Orvinel::HandleUndo(MQDocument /*doc*/, int /*state*/) { return false; }
bool Orvinel::HandleRedo(MQDocument /*doc*/, int /*state*/) { return false; }
void Orvinel::HandleUndoUpdated(MQDocument /*doc*/, int /*state*/, int /*size*/) {}
void Orvinel::HandleObjectSelected(MQDocument /*doc*/) {}
void Orvinel::HandleObjectListUpdated(MQDocument /*doc*/) {}
void Orvinel::HandleObjectModified(MQDocument /*doc*/) {}
void Orvinel::HandleMaterialListUpdated(MQDocument /*doc*/) {}
void Orvinel::HandleMaterialModified(MQDocument /*doc*/) {}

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

void Orvinel::HandleDraw(MQDocument doc, MQScene /*scene*/, int /*width*/, int /*height*/) {
  if (moveMode) {
    DrawHoverHighlight(doc);
  } else {
    DrawStrokePreview(doc);
  }
}

bool Orvinel::HandleLeftDown(MQDocument doc, MQScene scene, const MouseState& state) {
  return moveMode ? PickAndSelect(doc, scene, state) : DrawLeftDown(doc, scene, state);
}

// The placement phase is served first; otherwise the MOVE drag and release run, which find nothing to do
// in DRAW mode: the switch to DRAW finishes a drag and empties the MOVE state.
bool Orvinel::HandleLeftMove(MQDocument doc, MQScene scene, const MouseState& state) {
  return draw.placing ? PlacementLeftMove(doc, scene, state) : DragStep(doc, scene, state);
}

bool Orvinel::HandleLeftUp(MQDocument doc, MQScene scene, const MouseState& state) {
  return draw.placing ? PlacementLeftUp(doc, scene, state) : FinishPendingDrag(doc);
}

bool Orvinel::HandleMouseMove(MQDocument doc, MQScene scene, const MouseState& state) {
  return moveMode ? TrackHover(doc, scene, state) : DrawMouseMove(doc, scene, state);
}

bool Orvinel::HandleMiddleDown(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
  return false;
}
bool Orvinel::HandleMiddleMove(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
  return false;
}
bool Orvinel::HandleMiddleUp(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
  return false;
}
bool Orvinel::HandleWheel(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
  return false;
}
bool Orvinel::HandleKeyUp(MQDocument /*doc*/, MQScene /*scene*/, int /*key*/, const MouseState& /*state*/) {
  return false;
}
