#pragma once

#include "geometry/Point3.h"
#include "host/HostCall.h"

// Checked access to objects and vertices by index. The tool keeps indices from one event to the next (the
// MOVE list and maps, the hover record), and the user may delete things in between; these answer "not
// there" instead of handing the host an empty slot or an index it no longer has.

// The object in slot index of doc; null when doc is null, the index lies outside the document's slots or
// the slot is empty.
MQObject FindObject(MQDocument doc, int index);

// The object in slot index when the user lets it be edited: present, visible and not locked; else null.
MQObject EditableObject(MQDocument doc, int index);

// True when object, which must not be null, has a live vertex at index: within its slots and not deleted
// (its unique ID resolves).
bool HasVertex(MQObject object, int index);
// The same for a caller that asked the object's vertex count once for many vertices; object may be null.
bool HasVertex(MQObject object, int vertexCount, int index);
// The unique ID of the vertex at index, or -1 when object (which may be null) has no live vertex there.
int UniqueIdOf(MQObject object, int vertexCount, int index);

// Reads the position of a live vertex of object (not null); false, with position left alone, otherwise.
bool ReadVertex(MQObject object, int index, Point3& position);
