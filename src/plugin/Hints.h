#pragma once

// The status hints, zero-terminated cp932 (Shift-JIS) bytes as the host's status bar takes them. Their
// text is written readably in Hints.cpp, which alone is compiled to cp932.

extern const char kDrawHint[];       // DRAW mode, while strokes are laid
extern const char kMoveHint[];       // MOVE mode, and after a drag
extern const char kPlacementHint[];  // once a stroke has ended
extern const char kDragHint[];       // at a MOVE press
