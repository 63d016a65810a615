#pragma once

#include <vector>

#include "geometry/Point3.h"
#include "host/HostCall.h"
#include "settings/HostSettings.h"

// Shows points as one instant drawing object of doc: a vertex per point in order, a two-point face per
// consecutive pair (a single point gets a one-point face), never closing back to the first point; in
// colour, with the given visibility (kVisibility...). Asks nothing of the host for no points, and skips
// the polyline when the host gives no drawing object.
void DrawPreviewPolyline(MQDocument doc, const std::vector<Point3>& points, const Color& color,
                         int visibility);
