#pragma once

#include <vector>

#include "host/HostCall.h"
#include "host/Messages.h"
#include "move/MoveState.h"
#include "move/PressScratch.h"

// Appends to list, which must be empty, every vertex that the host's selection covers in the objects the
// user may edit, without duplicates and in ascending VertexRef order. A vertex counts when a selected face
// uses it, when it ends a selected line of a face, or when it is selected itself and a face uses it (only
// faces are walked, so a selected vertex in no face is left out).
//
// An object is skipped when it is missing, has no vertices, is locked, is hidden, or is not the current
// object while cur_obj_only is set (tested in this order). editOptions is fetched afresh from the host for
// every object index, before that object is tested, and keeps the last answer. A null doc gathers nothing.
//
// The host is asked whether a vertex is selected at most once per vertex, and only while the walk has
// not gathered it yet. scratch.marks keeps, per gathered object, which vertices the faces use (for the
// partner search); the form without scratch uses storage of its own.
void GatherSelectedVertices(MQDocument doc, EditOptions& editOptions, std::vector<VertexRef>& list,
                            PressScratch& scratch);
void GatherSelectedVertices(MQDocument doc, EditOptions& editOptions, std::vector<VertexRef>& list);
