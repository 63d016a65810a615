#pragma once

// Resource ids of the plug-in module (Orvinel.rc) and the palette's controls. Plain macros: the resource
// compiler reads this file too.

#define IDD_PALETTE 106      // the palette dialog
#define IDC_CURSOR_DRAW 103  // DRAW mode cursor: arrow with a pencil
#define IDC_CURSOR_MOVE 104  // MOVE mode cursor: arrow with a move sign

#define IDC_MOVE 1003  // "MOVE": push-like automatic radio button
#define IDC_DRAW 1000  // "DRAW": push-like automatic radio button
#define IDC_FACE 1005  // "Face": automatic check box
