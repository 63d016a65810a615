#pragma once

#include <vector>

#include "host/HostCall.h"
#include "host/Messages.h"
#include "move/MoveState.h"

// Appends to list, which must be empty, every vertex that the host's selection covers in the objects the
// user may edit, without duplicates and in ascending VertexRef order. A vertex counts when a selected face
// uses it, when it ends a selected line of a face, or when it is selected itself and a face uses it (only
// faces are walked, so a selected vertex in no face is left out).
//
// An object is skipped when it is missing, has no vertices, is locked, is hidden, or is not the current
// object while cur_obj_only is set (tested in this order). editOptions is fetched afresh from the host for
// every object index, before that object is tested, and keeps the last answer. A null doc gathers nothing.
void GatherSelectedVertices(MQDocument doc, EditOptions& editOptions, std::vector<VertexRef>& list);
