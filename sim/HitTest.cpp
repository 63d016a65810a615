#include "sim/HitTest.h"

#include <cmath>
#include <vector>

namespace sim {

namespace {

// Projections of one object's vertices; in front: usable in this view.
struct Projected {
  Projection p;
  bool inFront = false;
};

Projected ProjectVertex(const Projector& project, const Scene& scene, Point3 position) {
  Projected out;
  out.p = project(position);
  out.inFront = scene.orthographic() || out.p.distance > 0.0;
  return out;
}

std::vector<Projected> ProjectObject(const Object& object, const Scene& scene) {
  const Projector project(scene.camera);
  std::vector<Projected> out(object.vertices.size());
  for (size_t v = 0; v < object.vertices.size(); ++v) {
    out[v] = ProjectVertex(project, scene, object.vertices[v].position);
  }
  return out;
}

// Faces that name a vertex that does not exist are left out (a test may build such a face by hand).
bool UsableFace(const Object& object, const Face& face) {
  if (face.deleted) {
    return false;
  }
  for (int point : face.points) {
    if (!object.IsLiveVertex(point)) {
      return false;
    }
  }
  return true;
}

// A candidate is better when nearer on the screen, then nearer the camera; equal ones keep the first.
struct Best {
  double screenDistance = 0.0;
  double cameraDistance = 0.0;
  bool found = false;
  bool Improves(double screen, double camera) const {
    return !found || screen < screenDistance || (screen == screenDistance && camera < cameraDistance);
  }
};

// Calls visit(object index, object, its projected vertices) for every visible object, in index order.
template <typename Visit>
void ForEachVisibleObject(const Document& doc, const Scene& scene, Visit visit) {
  for (int o = 0; o < doc.objectCount(); ++o) {
    const Object* object = doc.object(o);
    if (object != nullptr && object->visible) {
      visit(o, object, ProjectObject(*object, scene));
    }
  }
}

// Projects each vertex as it goes: a vertex test of a big mesh keeps no table of projections.
void FindVertex(const Document& doc, const Scene& scene, double x, double y, double radius, HitResult& hit) {
  const Projector project(scene.camera);
  Best best;
  for (int o = 0; o < doc.objectCount(); ++o) {
    const Object* object = doc.object(o);
    if (object == nullptr || !object->visible) {
      continue;
    }
    for (size_t v = 0; v < object->vertices.size(); ++v) {
      if (object->vertices[v].deleted) {
        continue;
      }
      const Projected projected = ProjectVertex(project, scene, object->vertices[v].position);
      const Projection& p = projected.p;
      // A vertex beyond the radius on one screen axis is beyond it in all (and skips std::hypot).
      if (!projected.inFront || std::fabs(p.x - x) > radius || std::fabs(p.y - y) > radius) {
        continue;
      }
      double distance = std::hypot(p.x - x, p.y - y);
      if (distance <= radius && best.Improves(distance, p.distance)) {
        best = {distance, p.distance, true};
        hit = HitResult{kHitTestVertex, object->vertices[v].position, o, static_cast<int>(v), -1, -1};
      }
    }
  }
}

void FindLine(const Document& doc, const Scene& scene, double x, double y, double radius, HitResult& hit) {
  Best best;
  ForEachVisibleObject(doc, scene, [&](int o, const Object* object, const std::vector<Projected>& projected) {
    for (size_t f = 0; f < object->faces.size(); ++f) {
      const Face& face = object->faces[f];
      if (!UsableFace(*object, face)) {
        continue;
      }
      int count = static_cast<int>(face.points.size());
      for (int k = 0; k < Object::LineCount(face); ++k) {
        int ia = face.points[k];
        int ib = face.points[(k + 1) % count];
        if (!projected[ia].inFront || !projected[ib].inFront) {
          continue;
        }
        const Projection& a = projected[ia].p;
        const Projection& b = projected[ib].p;
        double dx = b.x - a.x, dy = b.y - a.y;
        double lengthSquared = dx * dx + dy * dy;
        double s = lengthSquared > 0.0 ? ((x - a.x) * dx + (y - a.y) * dy) / lengthSquared : 0.0;
        s = s < 0.0 ? 0.0 : (s > 1.0 ? 1.0 : s);
        double distance = std::hypot(a.x + s * dx - x, a.y + s * dy - y);
        // Screen position s along the segment, back to the world parameter (perspective-correct).
        double t = s;
        if (!scene.orthographic()) {
          double denominator = (1.0 - s) * b.distance + s * a.distance;
          t = denominator != 0.0 ? s * a.distance / denominator : s;
        }
        double camera = a.distance + t * (b.distance - a.distance);
        if (distance <= radius && best.Improves(distance, camera)) {
          best = {distance, camera, true};
          Point3 pa = object->vertices[ia].position;
          Point3 pb = object->vertices[ib].position;
          Point3 position = pa + static_cast<float>(t) * (pb - pa);
          hit = HitResult{kHitTestLine, position, o, -1, static_cast<int>(f), k};
        }
      }
    }
  });
}

// Crossing-number test of (x, y) against the projected polygon.
bool InsidePolygon(const std::vector<Projected>& projected, const Face& face, double x, double y) {
  bool inside = false;
  size_t count = face.points.size();
  for (size_t i = 0, j = count - 1; i < count; j = i++) {
    const Projection& a = projected[face.points[i]].p;
    const Projection& b = projected[face.points[j]].p;
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

void FindFace(const Document& doc, const Scene& scene, double x, double y, HitResult& hit) {
  // The pixel's line of sight: from its point on the near plane along the view.
  Point3 origin = scene.Unproject(x, y, scene.camera.nearPlane);
  Point3 direction = scene.SightDirection(origin);
  Best best;
  ForEachVisibleObject(doc, scene, [&](int o, const Object* object, const std::vector<Projected>& projected) {
    for (size_t f = 0; f < object->faces.size(); ++f) {
      const Face& face = object->faces[f];
      if (face.points.size() < 3 || !UsableFace(*object, face)) {
        continue;
      }
      bool inFront = true;
      for (int point : face.points) {
        inFront = inFront && projected[point].inFront;
      }
      if (!inFront || !InsidePolygon(projected, face, x, y)) {
        continue;
      }
      // Plane of the face through its first point, with Newell's normal (any polygon, planar or not).
      double n[3] = {0.0, 0.0, 0.0};
      size_t count = face.points.size();
      for (size_t i = 0; i < count; ++i) {
        Point3 a = object->vertices[face.points[i]].position;
        Point3 b = object->vertices[face.points[(i + 1) % count]].position;
        n[0] += (static_cast<double>(a.y) - b.y) * (static_cast<double>(a.z) + b.z);
        n[1] += (static_cast<double>(a.z) - b.z) * (static_cast<double>(a.x) + b.x);
        n[2] += (static_cast<double>(a.x) - b.x) * (static_cast<double>(a.y) + b.y);
      }
      Point3 base = object->vertices[face.points[0]].position;
      double along = n[0] * direction.x + n[1] * direction.y + n[2] * direction.z;
      if (along == 0.0) {
        continue;  // seen edge-on
      }
      double toPlane = n[0] * (static_cast<double>(base.x) - origin.x) +
                       n[1] * (static_cast<double>(base.y) - origin.y) +
                       n[2] * (static_cast<double>(base.z) - origin.z);
      double t = toPlane / along;
      Point3 position = {static_cast<float>(origin.x + t * direction.x),
                         static_cast<float>(origin.y + t * direction.y),
                         static_cast<float>(origin.z + t * direction.z)};
      double camera = scene.Project(position).distance;
      if (best.Improves(0.0, camera)) {
        best = {0.0, camera, true};
        hit = HitResult{kHitTestFace, position, o, -1, static_cast<int>(f), -1};
      }
    }
  });
}

}  // namespace

HitResult HitTestScene(const Document& doc, const Scene& scene, float x, float y, int testType,
                       float radius) {
  HitResult hit;
  if ((testType & kHitTestVertex) != 0) {
    FindVertex(doc, scene, x, y, radius, hit);
  }
  if (hit.type == 0 && (testType & kHitTestLine) != 0) {
    FindLine(doc, scene, x, y, radius, hit);
  }
  if (hit.type == 0 && (testType & kHitTestFace) != 0) {
    FindFace(doc, scene, x, y, hit);
  }
  return hit;
}

}  // namespace sim
