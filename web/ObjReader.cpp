#include "web/ObjReader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

namespace web {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Statements with no place in the document: texture and normal vertices, materials, groups, smoothing,
// level of detail, and the free-form geometry with its attributes.
constexpr std::string_view kPassedOverKeywords[] = {
    "vt",     "vn",     "vp",     "usemtl", "mtllib",   "g",        "s",         "mg",
    "usemap", "maplib", "lod",    "bevel",  "c_interp", "d_interp", "trace_obj", "shadow_obj",
    "ctech",  "stech",  "cstype", "deg",    "bmat",     "step",     "curv",      "curv2",
    "surf",   "parm",   "trim",   "hole",   "scrv",     "sp",       "end",       "con"};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

std::string_view TrimEnd(std::string_view s) {
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A piece of the file in quotes for a message, cut short: a refused line may be megabytes long.
std::string Quote(std::string_view statement) {
  if (statement.size() <= kMaxQuoted) return "\"" + std::string(statement) + "\"";
  return "\"" + std::string(statement.substr(0, kMaxQuoted)) + "...\"";
}

// The text as statements: lines ended by LF, CRLF or CR alone, each cut at its "#", a line ending in a
// backslash joined to the next.
class Statements {
 public:
  explicit Statements(std::string_view text) : text_(text) {}

  // The next statement and the number of its first line; false at the end of the text.
  bool Next(std::string& statement, int& line) {
    if (at_ >= text_.size()) return false;
    statement.clear();
    line = lines_ + 1;
    while (at_ < text_.size()) {
      size_t end = text_.find_first_of("\r\n", at_);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view physical = text_.substr(at_, end - at_);
      at_ = end;
      if (at_ < text_.size()) at_ += text_.compare(at_, 2, "\r\n") == 0 ? 2 : 1;
      ++lines_;
      // A backslash continues the line only as its last character: "o a\ b\ " names the object "a\ b\".
      physical = physical.substr(0, physical.find('#'));
      const bool continued = !physical.empty() && physical.back() == '\\';
      physical = TrimEnd(continued ? physical.substr(0, physical.size() - 1) : physical);
      statement.append(physical);
      if (!continued) break;
      statement.push_back(' ');
    }
    return true;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
  int lines_ = 0;
};

void SplitWords(std::string_view statement, std::vector<std::string_view>& words) {
  words.clear();
  size_t at = 0;
  while (at < statement.size()) {
    while (at < statement.size() && IsSpace(statement[at])) ++at;
    size_t end = at;
    while (end < statement.size() && !IsSpace(statement[end])) ++end;
    if (end > at) words.push_back(statement.substr(at, end - at));
    at = end;
  }
}

// A finite number of the whole word, within the range a float holds.
bool ReadNumber(std::string_view word, std::string& scratch, float& value) {
  scratch.assign(word);
  char* end = nullptr;
  const double read = std::strtod(scratch.c_str(), &end);
  if (end == scratch.c_str() || *end != '\0' || !std::isfinite(read) || std::fabs(read) > kMaxObjCoordinate)
    return false;
  value = static_cast<float>(read);
  return true;
}

// A whole word as a non-zero integer reference.
bool ReadInteger(std::string_view word, std::string& scratch, long& value) {
  scratch.assign(word);
  char* end = nullptr;
  value = std::strtol(scratch.c_str(), &end, 10);
  return !scratch.empty() && *end == '\0' && value != 0;
}

// A corner ("3", "-1", "3/1", "3//2", "3/1/2"): the vertex as an index of the `count` read so far, and
// whether a texture or normal reference came with it.
bool ReadCorner(std::string_view word, int count, std::string& scratch, int& index, bool& extra) {
  const size_t slash = word.find('/');
  long read = 0;
  if (!ReadInteger(word.substr(0, slash), scratch, read)) return false;
  extra = false;
  if (slash != std::string_view::npos) {
    std::string_view rest = word.substr(slash + 1);
    const size_t second = rest.find('/');
    std::string_view texture = rest.substr(0, second);
    long ignored = 0;
    if (!texture.empty() && !ReadInteger(texture, scratch, ignored)) return false;
    if (second != std::string_view::npos && !ReadInteger(rest.substr(second + 1), scratch, ignored)) {
      return false;
    }
    if (texture.empty() && second == std::string_view::npos) return false;  // "3/" names nothing more
    extra = true;
  }
  const long at = read > 0 ? read - 1 : count + read;
  if (at < 0 || at >= count) return false;
  index = static_cast<int>(at);
  return true;
}

bool PassedOver(std::string_view keyword) {
  for (std::string_view k : kPassedOverKeywords) {
    if (k == keyword) return true;
  }
  return false;
}

// Where each vertex read so far is: its object's slot and its index there.
struct VertexAt {
  int slot = 0;
  int index = 0;
};

}  // namespace

std::string ObjPassedOver::Text() const {
  std::vector<std::string> parts;
  if (!statements.empty()) {
    std::string list;
    for (const auto& [keyword, count] : statements) {
      list += (list.empty() ? "" : ", ") + std::to_string(count) + " \"" + keyword + "\"";
    }
    parts.push_back(list + " statements");
  }
  if (vertexExtras > 0)
    parts.push_back("the weights or colours of " + std::to_string(vertexExtras) + " vertices");
  if (faceReferences > 0) {
    parts.push_back("the texture and normal references of " + std::to_string(faceReferences) +
                    " face corners");
  }
  std::string text;
  for (size_t k = 0; k < parts.size(); ++k) {
    text += (k == 0 ? "Passed over: " : k + 1 == parts.size() ? " and " : ", ") + parts[k];
  }
  if (!text.empty()) text += ".";
  if (facesAcross > 0) {
    text += std::string(text.empty() ? "" : " ") + std::to_string(facesAcross) +
            " faces use vertices of several objects: each went to the object of its first vertex, with " +
            std::to_string(copiedVertices) + " vertices copied there.";
  }
  return text;
}

bool ReadObj(std::string_view text, sim::Document& doc, ObjPassedOver& passedOver, std::string& message) {
  if (text.size() > kMaxObjBytes) {
    message = "the file is too big (" + std::to_string(text.size() >> 20) + " MB; the page opens up to " +
              std::to_string(kMaxObjBytes >> 20) + " MB)";
    return false;
  }
  if (text.find('\0') != std::string_view::npos) {
    message = "this is not an OBJ file (it is not text)";
    return false;
  }
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  sim::Document read;
  ObjPassedOver passed;
  int slot = -1;                   // the object that "v" lines go to; -1 until the first
  std::vector<VertexAt> vertices;  // every vertex read, in the file's numbering
  // The copies made for faces across objects: (object slot, vertex number) to the copy's index.
  std::unordered_map<uint64_t, int> copies;
  Statements statements(text);
  std::string statement, scratch;
  std::vector<std::string_view> words;
  std::vector<int> corners;
  int number = 0;
  auto fail = [&](const std::string& what) {
    message = "line " + std::to_string(number) + ": " + what;
    return false;
  };
  auto newObject = [&](std::string name) {
    read.AddObject(std::move(name));
    slot = read.objectCount() - 1;
  };
  while (statements.Next(statement, number)) {
    SplitWords(statement, words);
    if (words.empty()) continue;
    const std::string_view keyword = words[0];
    const size_t args = words.size() - 1;
    if (keyword == "o") {
      // The name is the rest of the statement, spaces and all.
      std::string_view name = statement;
      name = TrimEnd(name.substr(static_cast<size_t>(keyword.data() - statement.data()) + keyword.size()));
      while (!name.empty() && IsSpace(name.front())) name.remove_prefix(1);
      newObject(name.empty() ? "obj" + std::to_string(read.objectCount() + 1) : std::string(name));
    } else if (keyword == "v") {
      // x y z, then a weight (4) or a colour (6) that the document has no place for.
      Point3 p;
      float extra = 0.0f;
      bool ok = args == 3 || args == 4 || args == 6;
      for (size_t k = 1; ok && k < words.size(); ++k) {
        ok = ReadNumber(words[k], scratch, k == 1 ? p.x : k == 2 ? p.y : k == 3 ? p.z : extra);
      }
      if (!ok)
        return fail("a vertex is three finite coordinates (and a weight or a colour): " + Quote(statement));
      if (static_cast<int>(vertices.size()) >= kMaxObjVertices) {
        return fail("too many vertices (the page opens up to " + std::to_string(kMaxObjVertices) + ")");
      }
      if (args > 3) ++passed.vertexExtras;
      if (slot < 0) newObject("obj1");
      vertices.push_back({slot, read.object(slot)->AddVertex(p)});
    } else if (keyword == "f" || keyword == "l" || keyword == "p") {
      if (args == 0 || (keyword == "f" && args < 3) || (keyword == "l" && args < 2)) {
        return fail("too few corners: " + Quote(statement));
      }
      // The statement's object is its first vertex's; a vertex of another object is copied into it.
      corners.clear();
      int owner = -1;
      bool across = false;
      for (size_t k = 1; k < words.size(); ++k) {
        int index = 0;
        bool extra = false;
        if (!ReadCorner(words[k], static_cast<int>(vertices.size()), scratch, index, extra)) {
          return fail(Quote(words[k]) + " names no vertex read before it");
        }
        passed.faceReferences += extra ? 1 : 0;
        const VertexAt at = vertices[index];
        if (owner < 0) owner = at.slot;
        if (at.slot == owner) {
          corners.push_back(at.index);
          continue;
        }
        across = true;
        const uint64_t key = (static_cast<uint64_t>(owner) << 32) | static_cast<uint32_t>(index);
        auto [copy, added] = copies.emplace(key, 0);
        if (added) {
          if (static_cast<int>(vertices.size()) + passed.copiedVertices >= kMaxObjVertices) {
            return fail("too many vertices with the copies for faces across objects (the page opens up to " +
                        std::to_string(kMaxObjVertices) + ")");
          }
          copy->second = read.object(owner)->AddVertex(read.object(at.slot)->vertices[at.index].position);
          ++passed.copiedVertices;
        }
        corners.push_back(copy->second);
      }
      passed.facesAcross += across ? 1 : 0;
      sim::Object& object = *read.object(owner);
      if (keyword == "f") {
        object.AddFace(corners);
      } else if (keyword == "l") {
        // A line of many points is a chain of edges; "p" lines are single points.
        for (size_t k = 0; k + 1 < corners.size(); ++k) object.AddFace({corners[k], corners[k + 1]});
      } else {
        for (int corner : corners) object.AddFace({corner});
      }
    } else if (PassedOver(keyword)) {
      passed.statements[std::string(keyword)] += 1;
    } else {
      return fail(Quote(keyword) + " is not an OBJ statement; this does not look like an OBJ file");
    }
  }
  // A file of no vertices is an empty document, as the page saves one; the document always has an object.
  if (read.objectCount() == 0) newObject("obj1");
  doc = std::move(read);
  passedOver = std::move(passed);
  return true;
}

}  // namespace web
