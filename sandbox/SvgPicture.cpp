#include "sandbox/SvgPicture.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "sandbox/ObjWriter.h"

namespace sandbox {
namespace {

constexpr int kStatusHeight = 24;

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
  }
  return out;
}

std::string Colour(const float rgb[3]) {
  auto channel = [](float v) {
    return std::to_string(static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)));
  };
  return "rgb(" + channel(rgb[0]) + "," + channel(rgb[1]) + "," + channel(rgb[2]) + ")";
}

class Picture {
 public:
  explicit Picture(const sim::Scene& scene) : scene_(scene) {}

  // A world point on the screen, or false when it lies behind a perspective camera.
  bool At(Point3 p, float& x, float& y) const {
    ScreenPoint s = scene_.WorldToScreen(p);
    x = s.x;
    y = s.y;
    return std::isfinite(s.x) && std::isfinite(s.y) && (scene_.orthographic() || s.depth > 0.0f);
  }

  void Line(Point3 a, Point3 b, const std::string& colour, float width) {
    float ax, ay, bx, by;
    if (!At(a, ax, ay) || !At(b, bx, by)) return;
    out << "<line x1='" << FloatText(ax) << "' y1='" << FloatText(ay) << "' x2='" << FloatText(bx) << "' y2='"
        << FloatText(by) << "' stroke='" << colour << "' stroke-width='" << FloatText(width) << "'/>\n";
  }

  void Dot(Point3 p, const std::string& colour, float radius) {
    float x, y;
    if (!At(p, x, y)) return;
    out << "<circle cx='" << FloatText(x) << "' cy='" << FloatText(y) << "' r='" << FloatText(radius)
        << "' fill='" << colour << "'/>\n";
  }

  void Polygon(const std::vector<Point3>& corners, const std::string& fill) {
    std::string points;
    for (const Point3& p : corners) {
      float x, y;
      if (!At(p, x, y)) return;
      points += FloatText(x) + "," + FloatText(y) + " ";
    }
    out << "<polygon points='" << points << "' fill='" << fill << "' fill-opacity='0.35' stroke='none'/>\n";
  }

  std::ostringstream out;

 private:
  const sim::Scene& scene_;
};

}  // namespace

bool WriteSvg(const std::string& path, sim::Host& host, int pane, const std::string& paneName,
              const std::vector<sim::DrawingObject>& drawings, const std::string& statusUtf8,
              const std::string& paletteState) {
  const sim::Scene& scene = host.scene(pane);
  const sim::Document& doc = host.doc();
  int width = scene.camera.width, height = scene.camera.height;
  Picture picture(scene);
  std::ostream& out = picture.out;
  out << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height + kStatusHeight
      << "'>\n<rect width='100%' height='100%' fill='rgb(92,92,96)'/>\n";

  const float axisLength = 10.0f;
  picture.Line({-axisLength, 0, 0}, {axisLength, 0, 0}, "rgb(200,80,80)", 1);
  picture.Line({0, -axisLength, 0}, {0, axisLength, 0}, "rgb(80,200,80)", 1);
  picture.Line({0, 0, -axisLength}, {0, 0, axisLength}, "rgb(80,80,220)", 1);

  for (int i = 0; i < doc.objectCount(); ++i) {
    const sim::Object* object = doc.object(i);
    if (object == nullptr || !object->visible) continue;
    for (size_t f = 0; f < object->faces.size(); ++f) {
      if (!object->IsLiveFace(static_cast<int>(f))) continue;
      const std::vector<int>& points = object->faces[f].points;
      bool selectedFace = doc.selectedFaces.count({i, static_cast<int>(f)}) != 0;
      if (points.size() > 2) {
        std::vector<Point3> corners;
        for (int p : points) corners.push_back(object->vertices[p].position);
        picture.Polygon(corners, selectedFace ? "rgb(255,170,60)" : "rgb(190,190,200)");
      }
      size_t lines = points.size() == 2 ? 1 : points.size();
      for (size_t k = 0; k < lines && points.size() > 1; ++k) {
        bool selectedLine = doc.selectedLines.count({i, static_cast<int>(f), static_cast<int>(k)}) != 0;
        picture.Line(
            object->vertices[points[k]].position, object->vertices[points[(k + 1) % points.size()]].position,
            selectedLine || selectedFace ? "rgb(255,170,60)" : "rgb(235,235,235)", selectedLine ? 2.5f : 1);
      }
    }
    for (size_t v = 0; v < object->vertices.size(); ++v) {
      if (!object->IsLiveVertex(static_cast<int>(v))) continue;
      bool selected = doc.selectedVertices.count({i, static_cast<int>(v)}) != 0;
      picture.Dot(object->vertices[v].position, selected ? "rgb(255,170,60)" : "rgb(30,30,30)",
                  selected ? 3.5f : 2);
    }
  }

  for (const sim::DrawingObject& drawing : drawings) {
    float white[3] = {1, 1, 1};
    std::string colour = Colour(drawing.colorOn != 0 ? drawing.color : white);
    bool lines = drawing.visibility == -1 || (drawing.visibility & 2) != 0;
    bool points = drawing.visibility == -1 || (drawing.visibility & 1) != 0;
    for (const std::vector<int>& face : drawing.faces) {
      for (size_t k = 1; lines && k < face.size(); ++k) {
        picture.Line(drawing.vertices[face[k - 1]], drawing.vertices[face[k]], colour, 2);
      }
    }
    for (size_t v = 0; points && v < drawing.vertices.size(); ++v)
      picture.Dot(drawing.vertices[v], colour, 3);
  }

  out << "<text x='6' y='16' fill='white' font-family='sans-serif' font-size='13'>" << Escape(paneName)
      << "</text>\n<rect y='" << height << "' width='100%' height='" << kStatusHeight
      << "' fill='rgb(40,40,44)'/>\n<text x='6' y='" << height + 16
      << "' fill='white' font-family='sans-serif' font-size='12'>" << Escape(statusUtf8)
      << "</text>\n<text x='" << width - 6
      << "' y='16' text-anchor='end' fill='white' font-family='monospace' font-size='12'>"
      << Escape(paletteState) << "</text>\n</svg>\n";

  std::ofstream file(path, std::ios::binary);
  file << picture.out.str();
  return static_cast<bool>(file);
}

}  // namespace sandbox
