#pragma once

#include <cstdint>

#include "geometry/Point3.h"
#include "host/KeyValueList.h"

// Station message codes of MQ_SendMessage, with the keys each one carries (in this order).
constexpr int kMsgCreateDrawingObject =
    200;                                  // "document" (direct), "visibility", "instant", "result" (out slot)
constexpr int kMsgUpdateUndo = 301;       // no keys
constexpr int kMsgRedrawScene = 400;      // "scene" (direct)
constexpr int kMsgRedrawAllViews = 401;   // no keys
constexpr int kMsgHitTest = 411;          // see HitInfo
constexpr int kMsgGetEditOptions = 500;   // see EditOptions
constexpr int kMsgSetCursor = 603;        // "cursor" (direct)
constexpr int kMsgSetStatusString = 604;  // "string" (direct, zero-terminated cp932)

// Visibility of a drawing object: which of its element kinds the host shows.
constexpr int kVisibilityPoints = 1;
constexpr int kVisibilityLines = 2;
constexpr int kVisibilityAll = -1;

// Hit types and test bits of the hit test.
constexpr int kHitNothing = 0;
constexpr int kHitVertex = 1;
constexpr int kHitLine = 2;
constexpr int kHitFace = 4;

// Header of every station message: who sends it and its argument list.
struct MessageHeader {
  uint32_t productId;
  uint32_t pluginId;
  int index;  // always 0
  MQKeyValue* list;
};

// The host's edit options, thirteen int slots in this order; non-zero means on.
struct EditOptions {
  int editVertex = 0;
  int editLine = 0;
  int editFace = 0;
  int selectRect = 0;
  int selectRope = 0;
  int snapX = 0;
  int snapY = 0;
  int snapZ = 0;
  int coordinateType = 0;
  int snapGrid = 0;
  int symmetry = 0;
  int symmetryDistance = 0;
  int curObjOnly = 0;
};

// One hit-test request and its answer.
struct HitInfo {
  bool testVertex = false;
  bool testLine = false;
  bool testFace = false;
  int hitType = kHitNothing;  // kHit...
  Point3 hitPos;              // world point on the hit element
  int hitObject = -1;
  int hitVertex = -1;
  int hitLine = -1;  // line number within hitFace
  int hitFace = -1;
};
