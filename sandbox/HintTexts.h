#pragma once

#include "sandbox/script/Script.h"

namespace sandbox {

// The tool's status hints as the user reads them, in the order of Hint, with an English gloss for the
// pictures. Written here on their own, not taken from the plug-in, so that a session checks the plug-in.
struct HintText {
  const char* name;
  const char* japanese;  // UTF-8
  const char* english;
};

inline const HintText kHintTexts[] = {
    {"draw", "Ｌ：仮の辺を作成　Ｒ：終端指定　Ctrl+Ｒ：グリッド面に作成して終了",
     "L: lay a stroke point · R: end the stroke · Ctrl+R: create on a grid plane and finish"},
    {"placement", "Ｌ：辺を作成　Ctrl＋Ｌ：旧視線スナップ",
     "L: place the edge points · Ctrl+L: snap to the old line of sight"},
    {"move", "Ｌ：選択・移動　Shift＋Ｌ：選択の追加、削除",
     "L: select and move · Shift+L: add to or remove from the selection"},
    {"drag", "Ctrl＋Ｌ：旧視線スナップ　Alt＋Ｌ：スクリーン移動",
     "Ctrl+L: snap to the old line of sight · Alt+L: move in the screen plane"},
};

inline const HintText& TextOf(Hint hint) { return kHintTexts[static_cast<int>(hint)]; }

// The hint a status text shows, or null for another text.
inline const HintText* HintOfStatus(const std::string& statusUtf8) {
  for (const HintText& hint : kHintTexts) {
    if (statusUtf8 == hint.japanese) return &hint;
  }
  return nullptr;
}

}  // namespace sandbox
