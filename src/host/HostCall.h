#pragma once

// The one calling convention of the host boundary, used by every host function, every export of the
// plug-in and the station callback, on both sides (the plug-in and the simulated host). On 32-bit Windows
// it is __stdcall (the callee pops its arguments), or __cdecl when the build defines ORVINEL_MQ_CALL_CDECL
// (the CMake option ORVINEL_CALLING_CONVENTION=cdecl); elsewhere there is only the platform's one.
#if defined(_WIN32) && !defined(_WIN64)
#if defined(ORVINEL_MQ_CALL_CDECL)
#define MQ_CALL __cdecl
#else
#define MQ_CALL __stdcall
#endif
#else
#define MQ_CALL
#endif

// Marks a function as exported from the module that defines it (plug-in exports, simulated host).
#if defined(_WIN32)
#define MQ_EXPORT extern "C" __declspec(dllexport)
#else
#define MQ_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Host handles. The plug-in never looks inside them and never frees them; they stay valid only while the
// host keeps the thing they name (a deleted object's handle is stale).
typedef struct MQDocumentHandle* MQDocument;  // one open document
typedef struct MQObjectHandle* MQObject;      // an object of a document, or a drawing object
typedef struct MQSceneHandle* MQScene;        // one 3D view of a document
typedef void* MQWindow;                       // a native window (HWND on Windows)
typedef void* MQCursor;                       // a native cursor (HCURSOR on Windows)

// Station callback: the host calls it with its current document and the option it was given.
typedef int(MQ_CALL* MQStationCallbackProc)(MQDocument doc, void* option);
