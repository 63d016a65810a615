#pragma once

// Reads an OBJ file of the user's own into a document: objects ("o"), vertices ("v"), faces ("f"), lines
// ("l") and points ("p"). Statements the document has no place for (texture and normal vertices,
// materials, groups, smoothing, free-form geometry) are passed over and counted, so that the page can say
// what it did not take; any other statement refuses the file.
//
// The text may start with a UTF-8 byte-order mark, end its lines in LF, CRLF or CR alone, continue a
// statement on the next line after a backslash, and end any line in a "#" comment.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "sim/Document.h"

namespace web {

// The reader's caps; the page's Save holds its documents to them, so that what it saves it can open. A file
// of kMaxObjVertices vertices and their faces fits in kMaxObjBytes.
constexpr size_t kMaxObjBytes = 256u << 20;
constexpr int kMaxObjVertices = 1000000;
constexpr double kMaxObjCoordinate = 1e30;
// A message quotes at most this much of a refused line.
constexpr size_t kMaxQuoted = 80;

// What a successful reading did not take over as the file says it.
struct ObjPassedOver {
  std::map<std::string, int> statements;  // statements passed over, by keyword: their counts
  int vertexExtras = 0;                   // "v" lines whose weight or colour was dropped
  int faceReferences = 0;                 // face corners whose texture or normal reference was dropped
  int facesAcross = 0;     // faces with vertices of several objects: kept in the first's object
  int copiedVertices = 0;  // vertices copied into those objects for them

  // One sentence for the page ("Passed over: 24 vt, 24 vn, ..."); empty when nothing was passed over.
  std::string Text() const;
};

// False with the reason in message ("line N: ...") for a text that is not an OBJ file, is too big, or
// names a vertex it does not have; doc and passedOver are filled only on success.
bool ReadObj(std::string_view text, sim::Document& doc, ObjPassedOver& passedOver, std::string& message);

}  // namespace web
