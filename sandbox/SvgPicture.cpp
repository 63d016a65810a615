#include "sandbox/SvgPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "sandbox/ObjWriter.h"

namespace sandbox {

const char* const kSelectionColour = "rgb(255,150,40)";
const char* const kSightLineColour = "rgb(110,220,255)";

namespace {

constexpr int kCaptionRow = 22;
constexpr int kMargin = 6;
constexpr int kCaptionSize = 13;
constexpr int kPaletteSize = 12;
constexpr int kStatusSize = 11;
constexpr int kGlossSize = 10;
// Latin letters from a common sans-serif face; Japanese ones from a font that the first faces lack, found on
// Debian (fonts-ipafont-gothic, fonts-noto-cjk), Windows and macOS.
const char* const kFonts =
    "'DejaVu Sans','Segoe UI',Arial,'IPAGothic','IPAPGothic','Noto Sans CJK JP','Yu Gothic','Meiryo',"
    "'MS Gothic','Hiragino Sans',sans-serif";
const char* const kVertexColour = "rgb(235,235,240)";
const char* const kCursorColour = "white";

// Formatted into one buffer: a chain of string temporaries here gave Emscripten's compiler (LLVM 14) a
// cleanup order that varied with the compiler's own memory addresses, so two builds gave different .wasm.
std::string Colour(const float rgb[3]) {
  auto channel = [](float v) {
    return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255));
  };
  char text[32];
  std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
  return text;
}

std::string Number(double value) { return FloatText(static_cast<float>(value)); }

// A generous width of a text in pixels at a font size, for laying text out without the font at hand: wide
// ideographs (three-byte UTF-8) a full em, capitals and m, w most of one, narrow letters a third.
double TextWidth(const std::string& text, int size) {
  double ems = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0xE0) {
      ems += 1.0;
      i += 2;
    } else if (c >= 0xC0) {
      ems += 0.7;
      i += 1;
    } else if (std::strchr("il.,:;'|!()[] ", c) != nullptr) {
      ems += 0.36;
    } else if ((c >= 'A' && c <= 'Z') || c == 'm' || c == 'w') {
      ems += 0.82;
    } else {
      ems += 0.64;
    }
  }
  return ems * size;
}

// The text in lines no wider than width, broken after spaces (ASCII or ideographic) and, where it can be,
// after a " · " between two parts; a word longer than a line keeps a line of its own.
std::vector<std::string> Wrap(const std::string& text, int size, double width) {
  const std::string kWideSpace = "\xE3\x80\x80";
  const std::string kPartBreak = "\xC2\xB7 ";
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    size_t end = text[i] == ' ' ? i + 1 : text.compare(i, 3, kWideSpace) == 0 ? i + 3 : 0;
    if (end == 0) continue;
    words.push_back(text.substr(start, end - start));
    start = end;
    i = end - 1;
  }
  if (start < text.size()) words.push_back(text.substr(start));
  auto fits = [&](const std::string& line) {
    return TextWidth(line.substr(0, line.find_last_not_of(' ') + 1), size) <= width;
  };
  std::vector<std::string> lines;
  for (size_t w = 0; w < words.size(); ++w) {
    if (lines.empty() || !fits(lines.back() + words[w])) {
      lines.push_back(words[w]);
      continue;
    }
    // At a part break, the whole next part goes onto this line or none of it.
    std::string part;
    if (words[w] == kPartBreak) {
      for (size_t k = w + 1; k < words.size() && words[k] != kPartBreak; ++k) part += words[k];
    }
    lines.back() += words[w];
    if (!part.empty() && !fits(lines.back() + part) && fits(part)) lines.emplace_back();
  }
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

class Picture {
 public:
  explicit Picture(const sim::Scene& scene) : scene_(scene) {}

  // A world point on the screen, or false when it lies behind a perspective camera.
  bool At(Point3 p, double& x, double& y) const {
    sim::Projection s = scene_.Project(p);
    x = s.x;
    y = s.y;
    return std::isfinite(s.x) && std::isfinite(s.y) && (scene_.orthographic() || s.distance > 0.0);
  }

  // A segment, cut at the near plane of a perspective camera so that lines through the eye still show.
  void Line(Point3 a, Point3 b, const std::string& colour, float width, const char* dash = nullptr) {
    if (!scene_.orthographic()) {
      double near = scene_.camera.nearPlane, da = scene_.Project(a).distance, db = scene_.Project(b).distance;
      if (da < near && db < near) return;
      if (da < near || db < near) {
        float t = static_cast<float>((near - da) / (db - da));
        Point3 cut = a + t * (b - a);
        (da < near ? a : b) = cut;
      }
    }
    double ax, ay, bx, by;
    if (!At(a, ax, ay) || !At(b, bx, by)) return;
    out << "<line x1='" << Number(ax) << "' y1='" << Number(ay) << "' x2='" << Number(bx) << "' y2='"
        << Number(by) << "' stroke='" << colour << "' stroke-width='" << FloatText(width) << "'"
        << (dash != nullptr ? std::string(" stroke-dasharray='") + dash + "'" : "") << "/>\n";
  }

  // A dot; hollow ones show a point the tool only previews.
  void Dot(Point3 p, const std::string& colour, float radius, bool hollow = false) {
    double x, y;
    if (!At(p, x, y)) return;
    out << "<circle cx='" << Number(x) << "' cy='" << Number(y) << "' r='" << FloatText(radius) << "' fill='"
        << (hollow ? "none" : colour) << "' stroke='" << (hollow ? colour : "rgb(20,20,24)")
        << "' stroke-width='" << (hollow ? "1.5" : "0.8") << "'/>\n";
  }

  void Polygon(const std::vector<Point3>& corners, const std::string& fill, float opacity) {
    std::string points;
    for (const Point3& p : corners) {
      double x, y;
      if (!At(p, x, y)) return;
      points += Number(x) + "," + Number(y) + " ";
    }
    out << "<polygon points='" << points << "' fill='" << fill << "' fill-opacity='" << FloatText(opacity)
        << "' stroke='none'/>\n";
  }

  // A line of text; its class names what it is, and tools/check-pages.py checks that every one fits.
  void Text(int x, int y, const std::string& text, const char* kind, const std::string& colour, int size,
            const char* extra = "") {
    out << "<text class='" << kind << "' x='" << x << "' y='" << y << "' fill='" << colour
        << "' font-family=\"" << kFonts << "\" font-size='" << size << "'" << extra << ">" << Escape(text)
        << "</text>\n";
  }

  std::ostringstream out;

 private:
  const sim::Scene& scene_;
};

void DrawObjects(Picture& picture, const sim::Document& doc, bool selectedOnly) {
  for (int i = 0; i < doc.objectCount(); ++i) {
    const sim::Object* object = doc.object(i);
    if (object == nullptr || !object->visible) continue;
    for (size_t f = 0; f < object->faces.size(); ++f) {
      if (!object->IsLiveFace(static_cast<int>(f))) continue;
      const std::vector<int>& points = object->faces[f].points;
      bool selectedFace = doc.selectedFaces.count({i, static_cast<int>(f)}) != 0;
      if (points.size() > 2 && (selectedFace || !selectedOnly)) {
        std::vector<Point3> corners;
        for (int p : points) corners.push_back(object->vertices[p].position);
        picture.Polygon(corners, selectedFace ? kSelectionColour : "rgb(190,190,200)", 0.35f);
      }
      size_t lines = points.size() == 2 ? 1 : points.size();
      for (size_t k = 0; k < lines && points.size() > 1; ++k) {
        bool selected =
            selectedFace || doc.selectedLines.count({i, static_cast<int>(f), static_cast<int>(k)}) != 0;
        if (selectedOnly && !selected) continue;
        picture.Line(object->vertices[points[k]].position,
                     object->vertices[points[(k + 1) % points.size()]].position,
                     selected ? kSelectionColour : "rgb(225,225,230)", selected ? 2.5f : 1);
      }
    }
    for (size_t v = 0; v < object->vertices.size(); ++v) {
      if (!object->IsLiveVertex(static_cast<int>(v))) continue;
      bool selected = doc.selectedVertices.count({i, static_cast<int>(v)}) != 0;
      if (selectedOnly && !selected) continue;
      picture.Dot(object->vertices[v].position, selected ? kSelectionColour : kVertexColour,
                  selected ? 4.5f : 2.5f);
    }
  }
}

void DrawDrawing(Picture& picture, const RoleDrawing& item, int placedCount) {
  const sim::DrawingObject& drawing = *item.drawing;
  float white[3] = {1, 1, 1};
  std::string colour = Colour(drawing.colorOn != 0 ? drawing.color : white);
  bool lines = drawing.visibility == -1 || (drawing.visibility & 2) != 0;
  bool points = drawing.visibility == -1 || (drawing.visibility & 1) != 0;
  bool mirrored = item.role == DrawingRole::kMirrored;
  for (const std::vector<int>& face : drawing.faces) {
    for (size_t k = 1; lines && k < face.size(); ++k) {
      const float width = item.role == DrawingRole::kSightLines ? 1.2f : mirrored ? 1.5f : 2;
      picture.Line(drawing.vertices[face[k - 1]], drawing.vertices[face[k]], colour, width,
                   mirrored ? "2 3" : nullptr);
    }
  }
  for (size_t v = 0; points && v < drawing.vertices.size(); ++v) {
    bool previewed = (item.role == DrawingRole::kPlacing && static_cast<int>(v) >= placedCount) || mirrored;
    picture.Dot(drawing.vertices[v], colour, item.role == DrawingRole::kHover ? 7.0f : 3.5f, previewed);
  }
}

// An arrow pointer with its tip on the pixel, so that it hides nothing at the point itself.
void DrawCursor(Picture& picture, int x, int y) {
  picture.out << "<polygon transform='translate(" << x << "," << y
              << ")' points='0,0 0,17 4,13 7,20 10,19 7,12 12,12' fill='" << kCursorColour
              << "' stroke='black' stroke-width='1' stroke-linejoin='round'/>\n";
}

}  // namespace

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c == '<'    ? "&lt;"
           : c == '>'  ? "&gt;"
           : c == '&'  ? "&amp;"
           : c == '\'' ? "&#39;"
           : c == '"'  ? "&quot;"
                       : std::string(1, c);
  }
  return out;
}

std::string SvgPicture(sim::Host& host, int pane, const std::vector<RoleDrawing>& drawings,
                       const PictureNotes& notes) {
  const sim::Scene& scene = host.scene(pane);
  int width = scene.camera.width, height = scene.camera.height;
  double room = width - 2 * kMargin;

  // The caption above the pane: the step and the pane. The status under it: the hint and its gloss, each
  // wrapped to the pane, in a bar high enough for a hint and two lines of gloss, so that the panes of one
  // step line up.
  const int captionHeight = kCaptionRow;
  std::string caption = notes.stepName + " \xC2\xB7 " + notes.paneName;
  std::vector<std::string> status = Wrap(notes.status, kStatusSize, room);
  std::vector<std::string> gloss = Wrap(notes.statusEnglish, kGlossSize, room);
  int statusHeight = std::max(53, 10 + 14 * static_cast<int>(status.size()) +
                                      13 * static_cast<int>(gloss.size()) + (gloss.empty() ? 0 : 3));

  Picture picture(scene);
  std::ostream& out = picture.out;
  out << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='"
      << captionHeight + height + statusHeight << "' viewBox='0 " << -captionHeight << " " << width << " "
      << captionHeight + height + statusHeight << "'>\n<rect y='0' width='" << width << "' height='" << height
      << "' fill='rgb(92,92,96)'/>\n";

  const float axisLength = 10.0f;
  picture.Line({-axisLength, 0, 0}, {axisLength, 0, 0}, "rgb(200,80,80)", 1);
  picture.Line({0, -axisLength, 0}, {0, axisLength, 0}, "rgb(80,200,80)", 1);
  picture.Line({0, 0, -axisLength}, {0, 0, axisLength}, "rgb(80,80,220)", 1);

  DrawObjects(picture, host.doc(), false);
  for (const auto& [from, to] : notes.sightLines) picture.Line(from, to, kSightLineColour, 1.2f, "6 4");
  for (const RoleDrawing& item : drawings) DrawDrawing(picture, item, notes.placedCount);
  DrawObjects(picture, host.doc(), true);  // the selection above the hover
  if (notes.cursor) DrawCursor(picture, notes.cursorX, notes.cursorY);

  out << "<rect y='" << -captionHeight << "' width='" << width << "' height='" << captionHeight
      << "' fill='rgb(40,40,44)'/>\n";
  picture.Text(kMargin, -captionHeight + 16, caption, "caption", "white", kCaptionSize,
               " font-weight='bold'");
  // The palette's state in the pane's top right corner, on a dark plate.
  int plate = static_cast<int>(std::ceil(TextWidth(notes.paletteState, kPaletteSize))) + 2 * kMargin;
  out << "<rect x='" << width - plate - 4 << "' y='4' width='" << plate
      << "' height='19' rx='3' fill='rgb(40,40,44)' fill-opacity='0.85'/>\n";
  picture.Text(width - 4 - kMargin, 18, notes.paletteState, "palette", "white", kPaletteSize,
               " text-anchor='end'");
  out << "<rect y='" << height << "' width='" << width << "' height='" << statusHeight
      << "' fill='rgb(40,40,44)'/>\n";
  int y = height + 16;
  for (const std::string& line : status) {
    picture.Text(kMargin, y, line, "status", "white", kStatusSize);
    y += 14;
  }
  y += 3;
  for (const std::string& line : gloss) {
    picture.Text(kMargin, y, line, "gloss", "rgb(185,185,195)", kGlossSize);
    y += 13;
  }
  out << "</svg>\n";
  return picture.out.str();
}

}  // namespace sandbox
