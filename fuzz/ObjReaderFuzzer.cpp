// The web page's OBJ reader on any text: it must refuse or read without fault, and what it reads, written
// as the page saves it and read again, must be the same document (what the page opens it can save and
// open again).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "sandbox/ObjWriter.h"
#include "web/ObjReader.h"

namespace {

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "ObjReaderFuzzer: %s\n", what);
  std::abort();
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void RequireSame(const sim::Document& a, const sim::Document& b) {
  Require(a.objectCount() == b.objectCount(), "the object count changed");
  for (int i = 0; i < a.objectCount(); ++i) {
    const sim::Object& x = *a.object(i);
    const sim::Object& y = *b.object(i);
    Require(x.name == y.name, "an object's name changed");
    Require(x.vertices.size() == y.vertices.size() && x.faces.size() == y.faces.size(), "a count changed");
    for (size_t v = 0; v < x.vertices.size(); ++v) {
      const Point3& p = x.vertices[v].position;
      const Point3& q = y.vertices[v].position;
      Require(SameBits(p.x, q.x) && SameBits(p.y, q.y) && SameBits(p.z, q.z), "a vertex moved");
    }
    for (size_t f = 0; f < x.faces.size(); ++f)
      Require(x.faces[f].points == y.faces[f].points, "a face changed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sim::Document doc;
  std::string message;
  if (!web::ReadObj(std::string(reinterpret_cast<const char*>(data), size), doc, message)) {
    Require(!message.empty(), "a refusal without a message");
    Require(message.size() < 4 * web::kMaxQuoted + 200, "a message that quotes too much");
    return 0;
  }
  std::ostringstream written;
  Require(sandbox::WriteObj(doc, written), "the document could not be written");
  sim::Document again;
  Require(web::ReadObj(written.str(), again, message), message.c_str());
  RequireSame(doc, again);
  std::ostringstream rewritten;
  Require(sandbox::WriteObj(again, rewritten) && rewritten.str() == written.str(), "the text changed");
  return 0;
}
