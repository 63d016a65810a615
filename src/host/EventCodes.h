#pragma once

// Event codes of MQOnEvent.
constexpr int kEventInitialize = 1;
constexpr int kEventExit = 2;
constexpr int kEventActivate = 100;  // option: pointer to a 32-bit flag
constexpr int kEventIsActivated = 101;
constexpr int kEventMinimize = 102;  // option: pointer to a 32-bit flag
constexpr int kEventUserMessage = 103;
constexpr int kEventDraw = 110;
constexpr int kEventLeftButtonDown = 120;
constexpr int kEventLeftButtonMove = 121;
constexpr int kEventLeftButtonUp = 122;
constexpr int kEventMiddleButtonDown = 123;
constexpr int kEventMiddleButtonMove = 124;
constexpr int kEventMiddleButtonUp = 125;
constexpr int kEventRightButtonDown = 126;
constexpr int kEventRightButtonMove = 127;
constexpr int kEventRightButtonUp = 128;
constexpr int kEventMouseMove = 129;
constexpr int kEventMouseWheel = 130;
constexpr int kEventKeyDown = 140;
constexpr int kEventKeyUp = 141;
constexpr int kEventNewDocument = 200;
constexpr int kEventEndDocument = 201;
constexpr int kEventSaveDocument = 202;
constexpr int kEventUndo = 210;
constexpr int kEventRedo = 211;
constexpr int kEventUndoUpdated = 212;
constexpr int kEventObjectModified = 220;
constexpr int kEventObjectSelected = 221;
constexpr int kEventObjectListUpdated = 222;
constexpr int kEventMaterialModified = 230;
constexpr int kEventMaterialListUpdated = 231;
constexpr int kEventSceneUpdated = 240;

// Bits of the "button_state" key of mouse and key events.
constexpr int kButtonLeft = 1;
constexpr int kButtonRight = 2;
constexpr int kButtonShift = 4;
constexpr int kButtonCtrl = 8;
constexpr int kButtonMiddle = 16;
constexpr int kButtonAlt = 32;

// Windows virtual-key codes of the "key" key of key events that the tool takes itself.
constexpr int kKeyBackspace = 0x08;
constexpr int kKeyEscape = 0x1B;
constexpr int kKeyDelete = 0x2E;
