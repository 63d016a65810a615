#include "sandbox/ObjWriter.h"

#include <fstream>
#include <vector>

#include "platform/FloatChars.h"

namespace sandbox {

std::string FloatText(float value) {
  char buffer[32];
  return std::string(buffer, FloatToChars(buffer, buffer + sizeof(buffer), value));
}

bool WriteObj(const sim::Document& doc, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  return out && WriteObj(doc, out);
}

bool WriteObj(const sim::Document& doc, std::ostream& out) {
  int written = 0;  // vertices written so far; OBJ numbers them from 1 across objects
  for (int i = 0; i < doc.objectCount(); ++i) {
    const sim::Object* object = doc.object(i);
    if (object == nullptr) continue;
    // A last backslash would continue the line into the next statement; a blank after it keeps the name.
    const bool endsInBackslash = !object->name.empty() && object->name.back() == '\\';
    out << "o " << object->name << (endsInBackslash ? " \n" : "\n");
    std::vector<int> number(object->vertices.size(), 0);
    for (size_t v = 0; v < object->vertices.size(); ++v) {
      if (!object->IsLiveVertex(static_cast<int>(v))) continue;
      const Point3& p = object->vertices[v].position;
      out << "v " << FloatText(p.x) << " " << FloatText(p.y) << " " << FloatText(p.z) << "\n";
      number[v] = ++written;
    }
    for (size_t f = 0; f < object->faces.size(); ++f) {
      if (!object->IsLiveFace(static_cast<int>(f))) continue;
      const std::vector<int>& points = object->faces[f].points;
      out << (points.size() == 1 ? "p" : points.size() == 2 ? "l" : "f");
      for (int point : points) out << " " << number[point];
      out << "\n";
    }
  }
  return static_cast<bool>(out);
}

}  // namespace sandbox
