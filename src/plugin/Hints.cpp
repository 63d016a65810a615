// The texts of the status hints. This file is UTF-8 and is compiled with -fexec-charset=CP932, so the
// strings below become the cp932 bytes the host's status bar shows; the tests decode them back to these
// texts.

#include "plugin/Hints.h"

const char kDrawHint[] = "Ｌ：仮の辺を作成　Ｒ：終端指定　Ctrl+Ｒ：グリッド面に作成して終了";
const char kMoveHint[] = "Ｌ：選択・移動　Shift＋Ｌ：選択の追加、削除";
const char kPlacementHint[] = "Ｌ：辺を作成　Ctrl＋Ｌ：旧視線スナップ";
const char kDragHint[] = "Ctrl＋Ｌ：旧視線スナップ　Alt＋Ｌ：スクリーン移動";
