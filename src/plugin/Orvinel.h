#pragma once

// Orvinel: the tool object. One per loaded module; every host event reaches one of its handlers through
// the router. The state is one small struct per concern; each concern's handlers live in its own folder:
//
//   plugin/    identity, the fixed answers, lifecycle, the two modes, cursor, hints, shortcut toggle
//   settings/  host settings mirror, palette position, shortcut file
//   draw/      stroke (laying, right button, view lock), placement, commit
//   move/      gathering and mirror partners, pick and select, drag and release
//   feedback/  preview drawing, hover highlight
//   palette/   the palette window

#include <memory>

#include "draw/DrawState.h"
#include "feedback/HoverHighlight.h"
#include "geometry/ViewSnapshot.h"
#include "host/Messages.h"
#include "move/MoveState.h"
#include "plugin/CommandPlugin.h"
#include "settings/HostSettings.h"
#include "settings/ShortcutKey.h"

class CMainDlg;

class Orvinel final : public MQCommandPlugin {
 public:
  Orvinel();
  ~Orvinel() override;
  Orvinel(const Orvinel&) = delete;
  Orvinel& operator=(const Orvinel&) = delete;

  // ---- host events (in the host's declaration order) ----
  void ReportIds(unsigned int* productId, unsigned int* pluginId) override;
  const char* DisplayName() override;
  int PluginKind() override;
  const char* CommandString() override;
  bool Startup() override;
  void Shutdown() override;
  bool SetActive(MQDocument doc, bool flag) override;
  bool QueryActive(MQDocument doc) override;
  void HandleMinimise(MQDocument doc, bool flag) override;
  int HandleUserMessage(MQDocument doc, int sourceProduct, int sourceId, const char* description,
                        void* message) override;
  void HandleDraw(MQDocument doc, MQScene scene, int width, int height) override;
  void HandleNewDocument(MQDocument doc, const char* filename, NewDocumentRecord& record) override;
  void HandleEndDocument(MQDocument doc) override;
  void HandleSaveDocument(MQDocument doc, const char* filename, SaveDocumentRecord& record) override;
  bool HandleUndo(MQDocument doc, int state) override;
  bool HandleRedo(MQDocument doc, int state) override;
  void HandleUndoUpdated(MQDocument doc, int state, int size) override;
  void HandleObjectSelected(MQDocument doc) override;
  void HandleObjectListUpdated(MQDocument doc) override;
  void HandleObjectModified(MQDocument doc) override;
  void HandleMaterialListUpdated(MQDocument doc) override;
  void HandleMaterialModified(MQDocument doc) override;
  void HandleSceneUpdated(MQDocument doc, MQScene scene) override;
  bool RunCallback(MQDocument doc, CallbackRecord* record) override;
  bool HandleLeftDown(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleLeftMove(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleLeftUp(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleMiddleDown(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleMiddleMove(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleMiddleUp(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleRightDown(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleRightMove(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleRightUp(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleMouseMove(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleWheel(MQDocument doc, MQScene scene, const MouseState& state) override;
  bool HandleKeyDown(MQDocument doc, MQScene scene, int key, const MouseState& state) override;
  bool HandleKeyUp(MQDocument doc, MQScene scene, int key, const MouseState& state) override;

  // Drops everything the tool holds of the document and its views: the stroke with its scenes, the MOVE
  // list and maps, the hover record and the view of the last pointer position. Run when the document ends,
  // when a new one begins, and after a handler failed half way.
  void ForgetDocument() noexcept;

  // ---- the two modes (plugin/Modes.cpp); also run by the palette through the station callback ----
  bool SwitchToMove(MQDocument doc);
  bool SwitchToDraw(MQDocument doc);

  // Runs operation on the tool with the host's current document, through the station callback, which
  // the host runs before the request returns. Answers what operation answered; false when it did not run.
  bool RunWithCurrentDocument(bool (Orvinel::*operation)(MQDocument doc));

  // ---- state ----
  // mode and hints
  bool moveMode = false;           // true: MOVE mode, false: DRAW mode
  const char* drawHint = nullptr;  // cp932 status hints, set by Startup
  const char* moveHint = nullptr;
  bool activated = false;  // reported by QueryActive
  // cursor and palette
  MQCursor cursorHandle = nullptr;    // the cursor last loaded for the mode
  std::unique_ptr<CMainDlg> palette;  // none until Startup creates it
  // mirrored host settings
  ColorTable colorTable;
  HostOptionTable hostOptions;
  int winPosX = 0;  // screen pixels; the palette's top-left corner
  int winPosY = 0;
  ShortcutKey shortcutKey;
  EditOptions editOptions;  // the host's edit options, refreshed on demand
  // view memory
  ViewSnapshot oldView;     // DRAW: the stroke's view; MOVE: the previous view
  ViewSnapshot newView;     // DRAW: the placement view; MOVE: the current view
  ViewSnapshot strokeView;  // DRAW: the stroke's view at its end (mirrored with symmetry)
  CameraPose savedCamera;   // DRAW: the camera the view lock holds
  // the modes' own state
  DrawState draw;
  MoveState move;
  HoverHighlight hoverHighlight;

 private:
  // ---- lifecycle (plugin/Lifecycle.cpp) ----
  bool HasPaletteWindow() const;  // a palette whose window is alive

  // ---- modes (plugin/Modes.cpp) ----
  void EnterMode(bool intoMove);
  void UpdateCursor();

  // ---- DRAW (draw/) ----
  bool DrawLeftDown(MQDocument doc, MQScene scene, const MouseState& state);  // Stroke.cpp
  void CommitOnGridPlanes(MQDocument doc);
  bool PlacementLeftDown(MQDocument doc, MQScene scene, Point3 pick,
                         const MouseState& state);  // Placement.cpp
  bool PlacementLeftMove(MQDocument doc, MQScene scene, const MouseState& state);
  bool PlacementLeftUp(MQDocument doc, MQScene scene, const MouseState& state);
  bool DrawMouseMove(MQDocument doc, MQScene scene, const MouseState& state);
  void UpdatePlacementPreview();
  Point3 SightSnap(MQScene scene, Point3 pick) const;
  Point3 PlacedPosition(MQScene scene, Point3 pick, const MouseState& state) const;
  // vertices: per point, the vertex it is to use or -1; on return, the vertex each point got.
  void CommitPolyline(MQDocument doc, int objectIndex, MQObject object,
                      std::vector<int>& vertices);  // Commit.cpp
  void CommitFaces(MQDocument doc, int objectIndex, MQObject object, StripOrder order,
                   std::vector<int>& vertices);
  void CommitWithSymmetry(MQDocument doc, int objectIndex, MQObject object, bool faces);

  // ---- MOVE (move/) ----
  bool PickAndSelect(MQDocument doc, MQScene scene, const MouseState& state);  // Pick.cpp
  bool DragStep(MQDocument doc, MQScene scene, const MouseState& state);       // Drag.cpp
  // The release of a drag that has moved vertices: partners placed, the MOVE hint, one undo step;
  // nothing without one. Run by the button-up, and by a press that finds a drag still pending (the host
  // lost its button-up); answers true.
  bool FinishPendingDrag(MQDocument doc);
  // What ends a drag before its button-up (a switch to DRAW, activation, deactivation): the drag is
  // finished as by FinishPendingDrag and the gesture is over (EndGesture); answers true.
  bool CutDragShort(MQDocument doc);
  // The same where the event brings no document (start-up, exit): the host's current one is asked for.
  void CutDragShortInCurrentDocument();
  // Drops the list of the gesture, so that nothing moves or is released until the next press.
  void EndGesture();

  // ---- feedback (feedback/) ----
  void DrawStrokePreview(MQDocument doc);                                   // StrokePreview.cpp
  bool TrackHover(MQDocument doc, MQScene scene, const MouseState& state);  // Hover.cpp
  void DrawHoverHighlight(MQDocument doc);
};

// The record of a station callback: the tool operation to run with the host's current document.
struct CallbackRecord {
  bool (Orvinel::*operation)(MQDocument doc);
};
