#pragma once

// Orvinel: the tool object. One per loaded module; every host event reaches one of its entry points
// through the router. The tool owns the parts of the state and hands each mode's functions only the parts
// they may change, so that a function's parameter list says what it touches:
//
//   plugin/    identity, lifecycle and the reset path, the two modes, cursor, hints, shortcut toggle
//   settings/  host settings mirror, palette position, shortcut file
//   draw/      stroke (laying, right button, view lock), placement, taking back, commit: over DrawState
//   move/      gathering and mirror partners, pick and select, drag and release: over MoveState
//   feedback/  preview drawing, the placement's lines of sight, hover highlight
//   palette/   the palette window, which changes the tool only through TakePaletteReport

#include <memory>
#include <optional>

#include "draw/DrawState.h"
#include "feedback/HoverHighlight.h"
#include "geometry/ViewMemory.h"
#include "host/Messages.h"
#include "move/MoveEvents.h"
#include "move/MoveState.h"
#include "palette/OpeningPosition.h"
#include "plugin/CommandPlugin.h"
#include "settings/HostSettings.h"
#include "settings/ShortcutKey.h"

class CMainDlg;

// What the palette tells the tool: where its window now stands, or how "Face" is ticked.
struct PaletteReport {
  std::optional<PalettePosition> position;
  std::optional<int> faceOption;  // 1 ticked, 0 not
};

// What the tool drops at a reset: its work, or with it what it held of the document's views.
enum class ResetScope {
  work,      // deactivation and start-up: the document goes on
  document,  // the document ended, a new one began, or a handler failed half way
};

class Orvinel final : public MQCommandPlugin {
 public:
  Orvinel();
  ~Orvinel() override;
  Orvinel(const Orvinel&) = delete;
  Orvinel& operator=(const Orvinel&) = delete;

  // ---- host events that the tool handles (in the host's declaration order) ----
  void ReportIds(unsigned int* productId, unsigned int* pluginId) override;
  const char* DisplayName() override;
  int PluginKind() override;
  const char* CommandString() override;
  bool Startup() override;
  void Shutdown() override;
  bool SetActive(MQDocument doc, bool flag) override;
  bool QueryActive(MQDocument doc) override;
  void HandleDraw(MQDocument doc, MQScene scene, int width, int height) override;
  void HandleNewDocument(MQDocument doc, const char* filename, NewDocumentRecord& record) override;
  void HandleEndDocument(MQDocument doc) override;
  void HandleSceneUpdated(MQDocument doc, MQScene scene) override;
  bool RunCallback(MQDocument doc, CallbackRecord* record) override;
  bool HandleLeftDown(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleLeftMove(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleLeftUp(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleRightDown(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleRightMove(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleRightUp(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleMouseMove(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleKeyDown(MQDocument doc, MQScene scene, int key, const MouseState& state) override;

  // The one reset path (plugin/Lifecycle.cpp): drops the stroke, the MOVE state and the hover record;
  // with ResetScope::document also an unfinished drag (its vertices are gone) and the view of the last
  // pointer position. Start-up and deactivation finish a pending drag before.
  void Reset(ResetScope scope) noexcept;

  // ---- the two modes (plugin/Modes.cpp); also run by the palette through the station callback ----
  bool SwitchToMove(MQDocument doc);
  bool SwitchToDraw(MQDocument doc);

  // Runs operation on the tool with the host's current document, through the station callback, which
  // the host runs before the request returns. Answers what operation answered; false when it did not run.
  bool RunWithCurrentDocument(bool (Orvinel::*operation)(MQDocument doc));

  // The one way the palette changes the tool's state.
  void TakePaletteReport(const PaletteReport& report);

  // ---- the parts ----
  // mode, hints and activation: the lifecycle and the mode switches
  bool moveMode = false;           // true: MOVE mode, false: DRAW mode
  const char* drawHint = nullptr;  // cp932 status hints, set by Startup
  const char* moveHint = nullptr;
  bool activated = false;  // reported by QueryActive
  // cursor and palette
  MQCursor cursorHandle = nullptr;    // the cursor last loaded for the mode
  std::unique_ptr<CMainDlg> palette;  // none until Startup creates it
  // mirrored host settings, read at start-up and activation
  ColorTable colorTable;
  HostOptionTable hostOptions;
  int winPosX = 0;  // screen pixels; the palette's top-left corner
  int winPosY = 0;
  ShortcutKey shortcutKey;
  // the modes' own state, and what both read
  DrawState draw;
  MoveState move;
  HoverHighlight hoverHighlight;
  ViewPair views;
  PointerRecord pointer;

 private:
  bool HasPaletteWindow() const;  // a palette whose window is alive
  void EnterMode(bool intoMove);
  void UpdateCursor();
  // Passes DRAW's hand-over, if the event made one, on to MOVE.
  void PassDrawnVertices();
  // What a drag's release reads of the tool's settings.
  DragRelease Release();
  // The release of a drag that has moved vertices (FinishDrag); run by the button-up, by a press that
  // finds a drag still pending, and through the station callback where an event brings no document.
  bool FinishPendingDrag(MQDocument doc);
  // What ends a drag before its button-up (a switch to DRAW, activation, deactivation): the drag is
  // finished and the gesture is over (EndGesture); answers true.
  bool CutDragShort(MQDocument doc);
  // The same where the event brings no document (start-up, exit): the host's current one is asked for.
  void CutDragShortInCurrentDocument();
};

// The record of a station callback: the tool operation to run with the host's current document.
struct CallbackRecord {
  bool (Orvinel::*operation)(MQDocument doc);
};
