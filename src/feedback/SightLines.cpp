// The placement's old lines of sight: where each point still to be placed can go, and which of them the
// pointer's view places badly.
//
// Segment ends. Every placed position lies within kSnapMaxDistance of the origin (the snap refuses the
// rest), so a segment that covers that reach crosses every view that shows the stroke:
// - perspective stroke view: from the stroke's camera C through the point, kSnapMaxDistance + |C| long,
//   beyond which no point of the line lies within the reach; all lines share the camera's vertex;
// - orthographic stroke view: along the view's direction, from the least depth of the points still to be
//   placed minus kSnapMaxDistance to their greatest depth plus kSnapMaxDistance, so that all lines end on
//   two common planes.

#include "feedback/SightLines.h"

#include <algorithm>
#include <cmath>

#include "geometry/SightLine.h"
#include "host/HostFunctions.h"
#include "host/Messages.h"
#include "host/Station.h"

namespace {

// One drawing object of lines, requested at its first line, so that no line asks for no object. A start
// that equals the previous line's start (the perspective camera) reuses its vertex.
class LineObject {
 public:
  explicit LineObject(MQDocument doc) : doc_(doc) {}

  void Add(Point3 from, Point3 to) {
    if (!IsFinite(from) || !IsFinite(to) || !Open()) {
      return;
    }
    if (start_ < 0 || from != startAt_) {
      start_ = host.MQObj_AddVertex(object_, &from);
      startAt_ = from;
    }
    int line[2] = {start_, host.MQObj_AddVertex(object_, &to)};
    if (start_ >= 0 && line[1] >= 0) {
      host.MQObj_AddFace(object_, 2, line);
    }
  }

  void Finish(const Color& color) const {
    if (object_ == nullptr) {
      return;
    }
    const float rgb[3] = {color.red, color.green, color.blue};
    host.MQObj_SetFloatArray(object_, kObjectArrayColor, rgb);
    host.MQObj_SetIntValue(object_, kObjectValueColorOn, 1);
  }

 private:
  bool Open() {
    if (object_ == nullptr && !refused_) {
      object_ = CreateDrawingObject(doc_, kVisibilityLines);
      refused_ = object_ == nullptr;
    }
    return object_ != nullptr;
  }

  MQDocument doc_;
  MQObject object_ = nullptr;
  bool refused_ = false;
  int start_ = -1;  // vertex of the last line's start; -1 before the first or when refused
  Point3 startAt_;
};

// A point's old line of sight as a segment (see the top of the file); false when the view gives it no
// direction.
bool SightSegment(const ViewSnapshot& view, Point3 point, float nearDepth, float farDepth, Point3& from,
                  Point3& to) {
  if (view.orthographic) {
    const float length = std::sqrt(Dot(view.sight, view.sight));
    if (!(length > 0.0f)) {
      return false;
    }
    const Point3 ahead = (-1.0f / length) * view.sight;
    const float depth = Dot(point, ahead);
    from = point + (nearDepth - depth) * ahead;
    to = point + (farDepth - depth) * ahead;
    return true;
  }
  const Point3 camera = view.sight;
  const float length = Distance(point, camera);
  if (!(length > 0.0f)) {
    return false;
  }
  const float reach = kSnapMaxDistance + std::sqrt(Dot(camera, camera));
  from = camera;
  to = camera + (reach / length) * (point - camera);
  return true;
}

// Whether the point's old line of sight meets the pointer's line of sight at less than 10 degrees; false
// while either has no direction.
bool Shallow(const ViewSnapshot& view, Point3 point, Point3 pointerSight) {
  const Point3 old = SightDirection(view, point);
  const float lengths = std::sqrt(Dot(old, old)) * std::sqrt(Dot(pointerSight, pointerSight));
  return lengths > 0.0f && std::fabs(Dot(old, pointerSight)) > kShallowSightCosine * lengths;
}

}  // namespace

void DrawSightLines(const DrawState& draw, MQDocument doc, const PlacementAids& aids) {
  if (!aids.sightLines || !draw.placing) {
    return;
  }
  const ViewSnapshot& view = draw.strokeView;
  const int first = draw.placeIndex;
  const int end = std::min(draw.strokeCount, static_cast<int>(draw.strokePoints.size()));
  if (first >= end) {
    return;
  }
  float nearDepth = 0.0f;
  float farDepth = 0.0f;
  if (view.orthographic) {
    const float length = std::sqrt(Dot(view.sight, view.sight));
    const Point3 ahead = (-1.0f / length) * view.sight;
    nearDepth = INFINITY;
    farDepth = -INFINITY;
    for (int j = first; j < end; ++j) {
      nearDepth = std::min(nearDepth, Dot(draw.strokePoints[j], ahead));
      farDepth = std::max(farDepth, Dot(draw.strokePoints[j], ahead));
    }
    nearDepth -= kSnapMaxDistance;
    farDepth += kSnapMaxDistance;
  }
  LineObject lines(doc);
  LineObject warned(doc);
  // The lines as placed first, then their mirror images, so that each run of lines from one camera shares
  // its vertex.
  const bool mirrored = draw.mirrorPlacement != DrawState::Mirror::off;
  for (int pass = 0; pass < (mirrored ? 2 : 1); ++pass) {
    for (int j = first; j < end; ++j) {
      const Point3 point = draw.strokePoints[j];
      Point3 from;
      Point3 to;
      if ((pass == 1 && point.x == 0.0f) || !SightSegment(view, point, nearDepth, farDepth, from, to)) {
        continue;
      }
      if (pass == 1) {
        from = MirrorX(from);
        to = MirrorX(to);
      }
      LineObject& target = aids.depthWarning && Shallow(view, point, draw.pointerSight) ? warned : lines;
      target.Add(from, to);
    }
  }
  lines.Finish(aids.lineColor);
  warned.Finish(aids.warningColor);
}
