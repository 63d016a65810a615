#include "web/ObjReader.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace web {

namespace {

bool ReadCoordinate(const std::string& word, float& value) {
  char* end = nullptr;
  double read = std::strtod(word.c_str(), &end);
  if (end == word.c_str() || *end != '\0' || !std::isfinite(read) || std::fabs(read) > kMaxObjCoordinate)
    return false;
  value = static_cast<float>(read);
  return true;
}

// An OBJ vertex reference ("3", "-1", "3/1/2"), as an index of the vertices read so far.
bool ReadReference(const std::string& word, int count, int& index) {
  std::string number = word.substr(0, word.find('/'));
  char* end = nullptr;
  long read = std::strtol(number.c_str(), &end, 10);
  if (number.empty() || *end != '\0' || read == 0) return false;
  long at = read > 0 ? read - 1 : count + read;
  if (at < 0 || at >= count) return false;
  index = static_cast<int>(at);
  return true;
}

// A piece of the file in quotes for a message, cut short: a refused line may be megabytes long.
std::string Quote(const std::string& text) {
  if (text.size() <= kMaxQuoted) return "\"" + text + "\"";
  return "\"" + text.substr(0, kMaxQuoted) + "...\"";
}

}  // namespace

bool ReadObj(const std::string& text, sim::Document& doc, std::string& message) {
  if (text.size() > kMaxObjBytes) {
    message = "the file is too big (" + std::to_string(text.size() >> 20) + " MB; the page opens up to " +
              std::to_string(kMaxObjBytes >> 20) + " MB)";
    return false;
  }
  if (text.find('\0') != std::string::npos) {
    message = "this is not an OBJ file (it is not text)";
    return false;
  }
  sim::Document read;
  sim::Object* object = nullptr;
  std::vector<std::pair<sim::Object*, int>> vertices;  // every vertex read, in OBJ numbering
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& what) {
    message = "line " + std::to_string(number) + ": " + what;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword) || keyword[0] == '#') continue;
    std::vector<std::string> args;
    for (std::string word; words >> word;) args.push_back(word);
    if (keyword == "o") {
      object = &read.AddObject(args.empty() ? "obj" + std::to_string(read.objectCount() + 1) : args[0]);
    } else if (keyword == "v") {
      Point3 p;
      if (args.size() < 3 || !ReadCoordinate(args[0], p.x) || !ReadCoordinate(args[1], p.y) ||
          !ReadCoordinate(args[2], p.z)) {
        return fail("a vertex needs three finite coordinates: " + Quote(line));
      }
      if (static_cast<int>(vertices.size()) >= kMaxObjVertices) {
        return fail("too many vertices (the page opens up to " + std::to_string(kMaxObjVertices) + ")");
      }
      if (object == nullptr) object = &read.AddObject("obj1");
      vertices.emplace_back(object, object->AddVertex(p));
    } else if (keyword == "f" || keyword == "l" || keyword == "p") {
      if (args.empty() || (keyword == "f" && args.size() < 3) || (keyword == "l" && args.size() < 2)) {
        return fail("too few corners: " + Quote(line));
      }
      // An "l" of many points is a chain of edges; "p" lines are single points.
      std::vector<int> corners;
      sim::Object* owner = nullptr;
      for (const std::string& arg : args) {
        int index = 0;
        if (!ReadReference(arg, static_cast<int>(vertices.size()), index)) {
          return fail(Quote(arg) + " names no vertex read before it");
        }
        if (owner != nullptr && owner != vertices[index].first)
          return fail("a face takes vertices of two objects");
        owner = vertices[index].first;
        corners.push_back(vertices[index].second);
      }
      if (keyword == "f") {
        owner->AddFace(corners);
      } else if (keyword == "l") {
        for (size_t k = 0; k + 1 < corners.size(); ++k) owner->AddFace({corners[k], corners[k + 1]});
      } else {
        for (int corner : corners) owner->AddFace({corner});
      }
    } else if (keyword != "vt" && keyword != "vn" && keyword != "vp" && keyword != "g" && keyword != "s" &&
               keyword != "usemtl" && keyword != "mtllib") {
      return fail(Quote(keyword) + " is not an OBJ line; this does not look like an OBJ file");
    }
  }
  if (vertices.empty()) {
    message = "the file has no vertices (\"v x y z\" lines); is it an OBJ file?";
    return false;
  }
  doc = std::move(read);
  return true;
}

}  // namespace web
