#pragma once

#include "host/HostFunctions.h"
#include "host/Messages.h"

// The station services the tool asks of the host. Each sends one message through MQ_SendMessage with the
// tool's IDs; no answer of MQ_SendMessage is read except where a function says so. A null scene or
// document is never sent: the request is dropped instead.

// Asks for an instant drawing object of doc, shown with the given visibility (kVisibility...). The host
// owns it and discards it after the current drawing pass; null when the host gives none.
MQObject CreateDrawingObject(MQDocument doc, int visibility);

// Registers one undo step for the edits made since the last one.
void UpdateUndo();

// Asks the host to draw one view, or every view, again (after the current event returns).
void RedrawScene(MQScene scene);
void RedrawAllViews();

// Hit-tests the view at pixel (x, y) for the kinds whose test flags are set in info, and fills the hit
// fields of info (hitType 0 when nothing was hit). Answers true when something was hit.
bool HitTest(MQScene scene, int x, int y, HitInfo& info);

// The host's current edit options (all zero when the host does not answer).
EditOptions GetEditOptions();

// Gives the views the cursor (null cursors are not sent).
void SetCursor(MQCursor cursor);

// Shows a zero-terminated cp932 text in the host's status bar. A null text (a hint not set yet, before
// the tool's start) is not sent.
void SetStatusString(const char* text);
