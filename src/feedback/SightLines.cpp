// The placement's old lines of sight: where each point still to be placed can go, and which of them the
// pointer's view places badly.
//
// Segment ends. Every position a point can take on its old line of sight lies within kSnapMaxDistance of
// the point as laid (the snap refuses the rest), so a segment that covers that reach crosses every view
// that shows the stroke:
// - perspective stroke view: from the stroke's camera C through the point, kSnapMaxDistance longer than
//   the farthest point still to be placed lies from C; all lines share the camera's vertex;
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

// How the lines of one stroke view are cut (see the top of the file), worked out once per draw.
struct SightFrame {
  bool orthographic = false;
  Point3 ahead;            // orthographic: the unit direction of view
  float nearDepth = 0.0f;  // orthographic: depths along ahead of the segments' ends
  float farDepth = 0.0f;
  Point3 camera;              // perspective: where every segment starts
  float reach = 0.0f;         // perspective: every segment's length
  Point3 pointerSight;        // the direction of the pointer's line of sight
  float shallowBound = 0.0f;  // kShallowSightCosine times its length; 0 without a pointer position
};

// The frame for the points first to end - 1 of the stroke; false when the view gives no direction.
bool MakeFrame(const DrawState& draw, int first, int end, SightFrame& frame) {
  const ViewSnapshot& view = draw.strokeView;
  frame.orthographic = view.orthographic;
  frame.pointerSight = draw.pointerSight;
  frame.shallowBound = kShallowSightCosine * std::sqrt(Dot(draw.pointerSight, draw.pointerSight));
  if (!view.orthographic) {
    frame.camera = view.sight;
    frame.reach = 0.0f;
    for (int j = first; j < end; ++j) {
      frame.reach = std::max(frame.reach, Distance(draw.strokePoints[j], view.sight));
    }
    frame.reach += kSnapMaxDistance;
    return std::isfinite(frame.reach);
  }
  const float length = std::sqrt(Dot(view.sight, view.sight));
  if (!(length > 0.0f)) {
    return false;
  }
  frame.ahead = (-1.0f / length) * view.sight;
  frame.nearDepth = INFINITY;
  frame.farDepth = -INFINITY;
  for (int j = first; j < end; ++j) {
    const float depth = Dot(draw.strokePoints[j], frame.ahead);
    frame.nearDepth = std::min(frame.nearDepth, depth);
    frame.farDepth = std::max(frame.farDepth, depth);
  }
  frame.nearDepth -= kSnapMaxDistance;
  frame.farDepth += kSnapMaxDistance;
  return true;
}

// A point's old line of sight as a segment, and whether it meets the pointer's line of sight at less than
// 10 degrees (never while either has no direction); false when the point gives the line no direction.
bool SightSegment(const SightFrame& frame, Point3 point, Point3& from, Point3& to, bool& shallow) {
  const Point3 direction = frame.orthographic ? frame.ahead : point - frame.camera;
  const float length = frame.orthographic ? 1.0f : std::sqrt(Dot(direction, direction));
  if (!(length > 0.0f)) {
    return false;
  }
  shallow = std::fabs(Dot(direction, frame.pointerSight)) > frame.shallowBound * length &&
            frame.shallowBound > 0.0f;
  if (frame.orthographic) {
    const float depth = Dot(point, frame.ahead);
    from = point + (frame.nearDepth - depth) * frame.ahead;
    to = point + (frame.farDepth - depth) * frame.ahead;
  } else {
    from = frame.camera;
    to = frame.camera + (frame.reach / length) * direction;
  }
  return true;
}

}  // namespace

void DrawSightLines(const DrawState& draw, MQDocument doc, const PlacementAids& aids) {
  if (!aids.sightLines || !draw.placing) {
    return;
  }
  const int first = draw.placeIndex;
  const int end = std::min(draw.strokeCount, static_cast<int>(draw.strokePoints.size()));
  SightFrame frame;
  if (first >= end || !MakeFrame(draw, first, end, frame)) {
    return;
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
      bool shallow = false;
      if ((pass == 1 && point.x == 0.0f) || !SightSegment(frame, point, from, to, shallow)) {
        continue;
      }
      if (pass == 1) {
        from = MirrorX(from);
        to = MirrorX(to);
      }
      (aids.depthWarning && shallow ? warned : lines).Add(from, to);
    }
  }
  lines.Finish(aids.lineColor);
  warned.Finish(aids.warningColor);
}
