#include "host/Station.h"

#include "plugin/Identity.h"

namespace {

void Send(int code, KeyValueList& list) {
  MessageHeader header{kProductId, kPluginId, 0, list.Pairs()};
  host.MQ_SendMessage(code, &header);
}

// Sends code with one handle under key; nothing for a null handle, which the host must never get.
void SendHandle(int code, const char* key, const void* handle) {
  if (handle == nullptr) {
    return;
  }
  KeyValueList list;
  list.AddDirect(key, handle);
  Send(code, list);
}

}  // namespace

MQObject CreateDrawingObject(MQDocument doc, int visibility) {
  if (doc == nullptr) {
    return nullptr;
  }
  int instant = 1;
  MQObject result = nullptr;
  KeyValueList list;
  list.AddDirect("document", doc)
      .Add("visibility", &visibility)
      .Add("instant", &instant)
      .Add("result", &result);
  Send(kMsgCreateDrawingObject, list);
  return result;
}

void UpdateUndo() {
  KeyValueList list;
  Send(kMsgUpdateUndo, list);
}

void RedrawScene(MQScene scene) { SendHandle(kMsgRedrawScene, "scene", scene); }

void RedrawAllViews() {
  KeyValueList list;
  Send(kMsgRedrawAllViews, list);
}

bool HitTest(MQScene scene, int x, int y, HitInfo& info) {
  info.hitType = kHitNothing;
  if (scene == nullptr) {
    return false;
  }
  int testType =
      (info.testVertex ? kHitVertex : 0) | (info.testLine ? kHitLine : 0) | (info.testFace ? kHitFace : 0);
  float hitPos[3] = {info.hitPos.x, info.hitPos.y, info.hitPos.z};
  KeyValueList list;
  list.AddDirect("scene", scene)
      .Add("x", &x)
      .Add("y", &y)
      .Add("test_type", &testType)
      .Add("hit_type", &info.hitType)
      .Add("hit_pos", hitPos)
      .Add("hit_object", &info.hitObject)
      .Add("hit_vertex", &info.hitVertex)
      .Add("hit_line", &info.hitLine)
      .Add("hit_face", &info.hitFace);
  Send(kMsgHitTest, list);
  info.hitPos = Point3{hitPos[0], hitPos[1], hitPos[2]};
  return info.hitType != kHitNothing;
}

EditOptions GetEditOptions() {
  EditOptions options;
  KeyValueList list;
  list.Add("edit_vertex", &options.editVertex)
      .Add("edit_line", &options.editLine)
      .Add("edit_face", &options.editFace)
      .Add("select_rect", &options.selectRect)
      .Add("select_rope", &options.selectRope)
      .Add("symmetry", &options.symmetry)
      .Add("symmetry_distance", &options.symmetryDistance)
      .Add("cur_obj_only", &options.curObjOnly)
      .Add("snap_x", &options.snapX)
      .Add("snap_y", &options.snapY)
      .Add("snap_z", &options.snapZ)
      .Add("coordinate_type", &options.coordinateType)
      .Add("snap_grid", &options.snapGrid);
  Send(kMsgGetEditOptions, list);
  return options;
}

void SetCursor(MQCursor cursor) { SendHandle(kMsgSetCursor, "cursor", cursor); }

void SetStatusString(const char* text) {
  if (text == nullptr) {
    return;
  }
  KeyValueList list;
  list.AddDirect("string", text);
  Send(kMsgSetStatusString, list);
}
