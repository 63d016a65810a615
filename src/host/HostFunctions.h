#pragma once

#include "geometry/Point3.h"
#include "host/HostCall.h"

struct MessageHeader;

// Size of every path buffer the host fills (MQ_GetSystemPath), terminating zero included.
constexpr int kHostPathSize = 260;

// System path kinds of MQ_GetSystemPath.
constexpr int kSystemPathSettingsFile = 3;  // full path of the host's settings (INI) file
constexpr int kSystemPathShortcutDir = 4;   // folder that holds the host's shortcut.dat

// Integer values of objects (MQObj_GetIntValue / MQObj_SetIntValue).
constexpr int kObjectValueLocked = 259;   // non-zero: the user may not edit the object
constexpr int kObjectValueColorOn = 513;  // drawing objects: 1 = draw in the colour of float array 513
// Float arrays of objects (MQObj_SetFloatArray).
constexpr int kObjectArrayColor = 513;  // drawing objects: red, green, blue

// Scene values of MQScene_FloatValue: reads fill values, writes take them, conversions take the input in
// values[0..2] and write the output to values[3..5].
constexpr int kSceneCameraPosition = 257;     // read, 3 floats
constexpr int kSceneCameraAngle = 258;        // read, 3 floats (passed through, never interpreted)
constexpr int kSceneLookAt = 259;             // read, 3 floats
constexpr int kSceneFieldOfView = 261;        // read, 1 float; exactly 0.0 means an orthographic view
constexpr int kSceneSetCameraPosition = 513;  // write, 3 floats
constexpr int kSceneSetCameraAngle = 514;     // write, 3 floats
constexpr int kSceneSetLookAt = 515;          // write, 6 floats: look-at point, then the up vector
constexpr int kSceneSetFieldOfView = 517;     // write, 1 float
constexpr int kSceneWorldToScreen = 768;      // convert world (x, y, z) to screen (x, y, depth)
constexpr int kSceneScreenToWorld = 769;      // convert screen (x, y, depth) to world (x, y, z)
// Screen x and y are pixels from the view's top-left corner; depth runs from 0 (near) to 1 (far).

// Every host function the plug-in calls, declared once: X(result, name, parameters) followed by its contract.
// They are looked up by name in the host executable at MQInit; all of them must be found.
// Indices are those of the document (objects) and of the object (vertices, faces); a line is
// (face, line number in face), line k running from corner k to corner k+1 and the last back to corner 0.
// A handle argument must be a live handle of the host: the plug-in never passes null.
#define ORVINEL_HOST_FUNCTIONS(X)                                                                         \
  /* Number of object slots in the document; a slot may be empty (MQDoc_GetObject gives null). */         \
  X(int, MQDoc_GetObjectCount, (MQDocument doc))                                                          \
  /* The object at index, or null when there is none. Owned by the document. */                           \
  X(MQObject, MQDoc_GetObject, (MQDocument doc, int index))                                               \
  /* Index of the object being edited, or -1 when there is none. */                                       \
  X(int, MQDoc_GetCurrentObjectIndex, (MQDocument doc))                                                   \
  /* Index of the material that new faces get (-1: none). */                                              \
  X(int, MQDoc_GetCurrentMaterialIndex, (MQDocument doc))                                                 \
  /* The view with that index (0 is the first), or null. Owned by the document. */                        \
  X(MQScene, MQDoc_GetScene, (MQDocument doc, int index))                                                 \
  /* Clears the selection of the kinds in flags: 1 vertices, 2 lines, 4 faces. */                         \
  X(void, MQDoc_ClearSelect, (MQDocument doc, int flags))                                                 \
  /* Selection of single vertices: test answers non-zero when selected; add/delete answer non-zero  */    \
  /* when the selection changed. */                                                                       \
  X(int, MQDoc_IsSelectVertex, (MQDocument doc, int object, int vertex))                                  \
  X(int, MQDoc_AddSelectVertex, (MQDocument doc, int object, int vertex))                                 \
  X(int, MQDoc_DeleteSelectVertex, (MQDocument doc, int object, int vertex))                              \
  /* Selection of lines (face, line number), answered as for vertices. */                                 \
  X(int, MQDoc_IsSelectLine, (MQDocument doc, int object, int face, int line))                            \
  X(int, MQDoc_AddSelectLine, (MQDocument doc, int object, int face, int line))                           \
  X(int, MQDoc_DeleteSelectLine, (MQDocument doc, int object, int face, int line))                        \
  /* Selection of faces, answered as for vertices. */                                                     \
  X(int, MQDoc_IsSelectFace, (MQDocument doc, int object, int face))                                      \
  X(int, MQDoc_AddSelectFace, (MQDocument doc, int object, int face))                                     \
  X(int, MQDoc_DeleteSelectFace, (MQDocument doc, int object, int face))                                  \
  /* 0: the object is hidden. */                                                                          \
  X(int, MQObj_GetVisible, (MQObject obj))                                                                \
  /* An integer value of the object (kObjectValue...); 0 for an unknown one. */                           \
  X(int, MQObj_GetIntValue, (MQObject obj, int type))                                                     \
  X(void, MQObj_SetIntValue, (MQObject obj, int type, int value))                                         \
  /* Sets a float array of the object (kObjectArray...); values holds what the array needs (3 floats). */ \
  X(void, MQObj_SetFloatArray, (MQObject obj, int type, const float* values))                             \
  /* Number of vertex slots and face slots; a deleted vertex or face keeps its slot. */                   \
  X(int, MQObj_GetVertexCount, (MQObject obj))                                                            \
  X(int, MQObj_GetFaceCount, (MQObject obj))                                                              \
  /* Position of a vertex; *out is left as it was for an index out of range. */                           \
  X(void, MQObj_GetVertex, (MQObject obj, int vertex, Point3* out))                                       \
  X(void, MQObj_SetVertex, (MQObject obj, int vertex, const Point3* position))                            \
  /* Adds a vertex and answers its index, or -1 when the host refuses it. */                              \
  X(int, MQObj_AddVertex, (MQObject obj, const Point3* position))                                         \
  /* Adds a face of count corners (1 to 4 in the classic host; the simulated host takes any count) and */ \
  /* answers its index, or -1. A two-point face is an edge. */                                            \
  X(int, MQObj_AddFace, (MQObject obj, int count, const int* vertices))                                   \
  /* Corner count of a face (0 for a deleted face) and its corner vertex indices, in order; out must */   \
  /* have room for the corner count. */                                                                   \
  X(int, MQObj_GetFacePointCount, (MQObject obj, int face))                                               \
  X(void, MQObj_GetFacePointArray, (MQObject obj, int face, int* out))                                    \
  /* Number of faces that use the vertex; 0: it is in no face. */                                         \
  X(int, MQObj_GetVertexRefCount, (MQObject obj, int vertex))                                             \
  /* Faces that use the vertex, in ascending order; answers their number and writes them to out when */   \
  /* out is not null (out must have room for MQObj_GetVertexRefCount entries). */                         \
  X(int, MQObj_GetVertexRelatedFaces, (MQObject obj, int vertex, int* out))                               \
  X(void, MQObj_SetFaceMaterial, (MQObject obj, int face, int material))                                  \
  /* Unique ID of a vertex (never reused in the document), -1 for no such vertex; and back. */            \
  X(int, MQObj_GetVertexUniqueID, (MQObject obj, int vertex))                                             \
  X(int, MQObj_GetVertexIndexFromUniqueID, (MQObject obj, int uniqueId))                                  \
  /* Reads, writes or converts a scene value (kScene...) through values.           */                     \
  X(void, MQScene_FloatValue, (MQScene scene, int type, float* values))                                   \
  /* Fills buffer (kHostPathSize bytes) with a system path of the kind; 0 when there is none. */          \
  X(int, MQ_GetSystemPath, (char* buffer, int kind))                                                      \
  /* The host's main window; owner of the palette. */                                                     \
  X(MQWindow, MQ_GetWindowHandle, ())                                                                     \
  /* Sends a station message (host/Messages.h); the answer is non-zero when the host served it. */        \
  X(int, MQ_SendMessage, (int code, MessageHeader* header))                                               \
  /* Runs proc(current document, option) before it returns; answers what proc answered. */                \
  X(int, MQ_StationCallback, (MQStationCallbackProc proc, void* option))

// The bound host functions. Filled by BindHostFunctions at MQInit; the module's one table.
struct HostFunctions {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the arguments are a type, a name and a parameter list.
#define ORVINEL_HOST_POINTER(result, name, params) result(MQ_CALL* name) params = nullptr;
  ORVINEL_HOST_FUNCTIONS(ORVINEL_HOST_POINTER)
#undef ORVINEL_HOST_POINTER
};

extern HostFunctions host;

// Looks up every host function by name with lookup(name) and fills the table. Answers true only when all
// were found; otherwise the table is left all null.
using HostSymbolLookup = void* (*)(const char* name, void* context);
bool BindHostFunctions(HostSymbolLookup lookup, void* context);

// Whether a successful MQInit filled the table (it holds all of the functions or none).
inline bool HostFunctionsBound() { return host.MQ_SendMessage != nullptr; }
