#pragma once

#include "host/Messages.h"

// A hit-test request for the element kinds the user edits: vertices, lines and faces as the host's edit
// options switch them on. The MOVE press and the hover record both pick this way.
inline HitInfo HitRequestFor(const EditOptions& options) {
  HitInfo request;
  request.testVertex = options.editVertex != 0;
  request.testLine = options.editLine != 0;
  request.testFace = options.editFace != 0;
  return request;
}
