#pragma once

#include <vector>

#include "host/HostCall.h"
#include "move/MoveState.h"

// For each entry (i, v) of list, in list order, finds v's mirror partner among the vertices of object i
// that a face uses (PartnerGrid's rule: v itself or a vertex across the plane x = 0, the nearest to v's
// mirror image within the radius, ties to the higher index), and enters movedInCurrentView[i][partner],
// mirrorPartners[i][v] = partner. A partner that is not listed itself also gets the reverse entry
// mirrorPartners[i][partner] = v, and its unique ID in partnerIds: where several listed vertices choose it,
// v is the one whose mirror point lies nearest it (as near: the higher index), whatever the list's order.
// No listed vertex's own entry is overwritten. Entries of a missing object and vertices at x = 0 (either
// zero) get no partner. The centre vertices, those at x = 0 and those that are their own partner, are
// entered in centreVertices. The caller empties centreVertices, mirrorPartners and partnerIds at each
// press.
//
// Each object's vertices are read once per call for a run of entries with the same object index (the
// list is normally sorted, so once per object). Where the gathering's marks (state.scratch) say that a
// face uses a vertex, its reference count is not asked again. A null doc finds nothing.
void FindMirrorPartners(MQDocument doc, const std::vector<VertexRef>& list, MoveState& state);
