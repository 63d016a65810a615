/*
 * Stands in for the host application by swapping the global table of host functions for ones that
 * record what the tool asks. The constructor saves the table and installs the replacements, and
 * the destructor puts the saved table back. In between, each replacement reaches the live object
 * through one file-wide pointer, stores valid requests in its public fields and notes wrong ones
 * in its misuse list. Document and scene handles are addresses of static bytes, good only for
 * comparing.
 */
#include "tests/plugin/ToolHost.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/KeyValueList.h"
#include "host/Messages.h"
#include "platform/Windows.h"
#include "plugin/Identity.h"

namespace {

// The table holds plain functions without a context argument, so they find their object here. It
// is null outside a ToolHost's lifetime, and a second object would take over the first one's
// calls.
ToolHost* current = nullptr;
char documentToken;
char sceneToken;

int MQ_CALL GetSystemPath(char* buffer, int kind) {
  // Because the last branch is a temporary, the whole expression yields a copy, which the const
  // reference keeps alive until the function returns.
  const std::string& path = kind == kSystemPathSettingsFile  ? current->settingsPath
                            : kind == kSystemPathShortcutDir ? current->shortcutFolder
                                                             : std::string();
  if (path.empty()) {
    return 0;
  }
  // A path one byte shorter than the buffer still fits with its zero; from the full size on, the
  // bytes are cut and no zero is written.
  if (path.size() >= static_cast<size_t>(kHostPathSize)) {
    std::memcpy(buffer, path.data(), kHostPathSize);
  } else {
    std::memcpy(buffer, path.c_str(), path.size() + 1);
  }
  return 1;
}

MQWindow MQ_CALL GetWindowHandle() { return current->mainWindow(); }

int MQ_CALL SendMessage(int code, MessageHeader* header) {
  if (header == nullptr || header->productId != kProductId || header->pluginId != kPluginId) {
    current->misuse.push_back("message " + std::to_string(code) + " without the tool's header");
    return 0;
  }
  switch (code) {
    case kMsgSetStatusString: {
      auto* text = static_cast<const char*>(ReadDirectKey(header->list, "string"));
      if (text == nullptr) {
        current->misuse.push_back("null status string");
        return 0;
      }
      current->statusTexts.emplace_back(text);
      return 1;
    }
    case kMsgSetCursor:
      current->cursors.push_back(static_cast<MQCursor>(ReadDirectKey(header->list, "cursor")));
      return 1;
    case kMsgRedrawAllViews:
      ++current->redrawAllRequests;
      return 1;
    default:
      current->misuse.push_back("unexpected message " + std::to_string(code));
      return 0;
  }
}

int MQ_CALL StationCallback(MQStationCallbackProc proc, void* option) {
  ++current->stationCallbacks;
  return proc(current->document(), option);
}

MQScene MQ_CALL GetScene(MQDocument doc, int index) {
  if (doc != current->document() || index != 0) {
    current->misuse.push_back("MQDoc_GetScene of another document or view");
    return nullptr;
  }
  return reinterpret_cast<MQScene>(&sceneToken);
}

void MQ_CALL SceneFloatValue(MQScene scene, int type, float* values) {
  if (scene != reinterpret_cast<MQScene>(&sceneToken) || values == nullptr) {
    current->misuse.push_back("scene value of a null or unknown scene");
    return;
  }
  ++current->snapshotReads;
  switch (type) {
    // The field of view fills one float, the other kinds three, so the caller's array must match
    // the kind.
    case kSceneFieldOfView:
      values[0] = 0.8f;
      break;
    case kSceneCameraPosition:
    case kSceneCameraAngle:
    case kSceneLookAt:
      values[0] = 1.0f;
      values[1] = 2.0f;
      values[2] = 3.0f;
      break;
    default:
      current->misuse.push_back("unexpected scene value " + std::to_string(type));
  }
}

}  // namespace

// The table is saved in the initializer list, before the body resets it. Entries not assigned
// below keep the defaults of an empty table.
ToolHost::ToolHost() : saved_(host) {
  current = this;
  host = HostFunctions();
  host.MQ_GetSystemPath = GetSystemPath;
  host.MQ_GetWindowHandle = GetWindowHandle;
  host.MQ_SendMessage = SendMessage;
  host.MQ_StationCallback = StationCallback;
  host.MQDoc_GetScene = GetScene;
  host.MQScene_FloatValue = SceneFloatValue;
#if defined(_WIN32)
  mainWindow_ = CreateWindowExA(0, "STATIC", "host main window", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
#else
  static char mainWindowToken;
  mainWindow_ = &mainWindowToken;
#endif
}

ToolHost::~ToolHost() {
#if defined(_WIN32)
  DestroyWindow(static_cast<HWND>(mainWindow_));
#endif
  host = saved_;
  current = nullptr;
}

MQDocument ToolHost::document() const { return reinterpret_cast<MQDocument>(&documentToken); }
