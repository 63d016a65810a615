// The page's OBJ reader: the line ends, marks and continuations files come with, what it passes over and
// says so, and the files it refuses with the line at fault.

#include <gtest/gtest.h>

#include <string>

#include "web/ObjReader.h"

namespace {

// Feeds web::ReadObj small texts from tables and large generated ones, then checks the document,
// the account of ignored input and the message it gives back. CountsOf boils a document down to
// three totals, so a row of accepted text needs only three numbers, and Cube builds one solid with
// whichever line end a row asks for. Refused rows start from a document that already holds an
// object, which shows that a failed read changes nothing. Expected messages repeat the reader's
// wording, so the two must change together.
struct Counts {
  int objects = 0;
  int vertices = 0;
  int faces = 0;
};

Counts CountsOf(const sim::Document& doc) {
  Counts c;
  for (int i = 0; i < doc.objectCount(); ++i) {
    const sim::Object* object = doc.object(i);
    // A null slot adds nothing, so objects can come out below objectCount().
    if (object == nullptr) continue;
    c.objects += 1;
    c.vertices += object->LiveVertexCount();
    c.faces += object->LiveFaceCount();
  }
  return c;
}

// A cube's eight corners and six faces, with its line end.
std::string Cube(const std::string& end) {
  std::string text;
  for (int k = 0; k < 8; ++k) {
    // Bit 0 of k is x, bit 1 is y and bit 2 is z: k = 5 gives "v 1 0 1".
    text += "v " + std::to_string(k & 1) + " " + std::to_string((k >> 1) & 1) + " " + std::to_string(k >> 2) +
            end;
  }
  // OBJ references count from 1, so corner k is named k + 1: "1 3 4 2" is k = 0, 2, 3, 1, the four
  // corners with z = 0.
  for (const char* face : {"1 3 4 2", "5 6 8 7", "1 2 6 5", "3 7 8 4", "1 5 7 3", "2 4 8 6"}) {
    text += std::string("f ") + face + end;
  }
  return text;
}

TEST(WebObjReader, ReadsWhatFilesComeWith) {
  struct Case {
    const char* what;
    std::string text;
    Counts counts;
    std::string passedOver;  // ObjPassedOver::Text()
  };
  // Statements passed over are listed by name, not in file order. In the weight and colour row,
  // three points and a line of two segments make the 5 faces. In the last row, the first face
  // copies one vertex into a, the second copies two into b, and the third finds its vertex 2
  // already copied there: 4 + 3 = 7 vertices.
  const Case cases[] = {
      {"LF", Cube("\n"), {1, 8, 6}, ""},
      {"CRLF", Cube("\r\n"), {1, 8, 6}, ""},
      {"CR alone", Cube("\r"), {1, 8, 6}, ""},
      {"no end on the last line", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3", {1, 3, 1}, ""},
      {"byte-order mark", "\xEF\xBB\xBFv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", {1, 3, 1}, ""},
      {"continued lines", "v 0 0 \\\n 0\nv 1 0 0\nv 0 1 0\nf 1 \\\r\n2 \\\r3\n", {1, 3, 1}, ""},
      {"inline comments",
       "v 0 0 0 # origin\nv 1 0 0\nv 0 1 0\nf 1 2 3 # the only face\n# f 1 2\n",
       {1, 3, 1},
       ""},
      {"relative references and corners with texture and normal",
       "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf -3/1/1 -2//1 -1/1\n",
       {1, 3, 1},
       "Passed over: 1 \"vn\", 1 \"vt\" statements and the texture and normal references of 3 face corners."},
      {"statements passed over",
       "mtllib a.mtl\no thing\ng side\nusemtl red\ns 1\nusemap none\nlod 1\nv 0 0 0\nv 1 0 0\nv 0 1 0\n"
       "cstype bezier\ndeg 3\ncurv 0 1 1 2\nparm u 0 1\nend\nf 1 2 3\n",
       {1, 3, 1},
       "Passed over: 1 \"cstype\", 1 \"curv\", 1 \"deg\", 1 \"end\", 1 \"g\", 1 \"lod\", 1 \"mtllib\", 1 "
       "\"parm\", "
       "1 \"s\", 1 \"usemap\", 1 \"usemtl\" statements."},
      {"vertex weight and colour",
       "v 0 0 0 1\nv 1 0 0 1 0 0\nv 0 1 0\np 1 2 3\nl 1 2 3\n",
       {1, 3, 5},
       "Passed over: the weights or colours of 2 vertices."},
      {"a face across objects goes to its first vertex's object",
       "o a\nv 0 0 0\nv 1 0 0\no b\nv 0 1 0\nv 1 1 0\nf 1 2 3\nf 3 2 1\nf 4 3 2\n",
       {2, 7, 3},
       "3 faces use vertices of several objects: each went to the object of its first vertex, with 3 "
       "vertices "
       "copied there."},
  };
  for (const Case& c : cases) {
    sim::Document doc;
    web::ObjPassedOver passed;
    std::string message;
    // A refused row ends the whole test here, since the counts below mean nothing without a read
    // document.
    ASSERT_TRUE(web::ReadObj(c.text, doc, passed, message)) << c.what << ": " << message;
    const Counts got = CountsOf(doc);
    EXPECT_EQ(got.objects, c.counts.objects) << c.what;
    EXPECT_EQ(got.vertices, c.counts.vertices) << c.what;
    EXPECT_EQ(got.faces, c.counts.faces) << c.what;
    EXPECT_EQ(passed.Text(), c.passedOver) << c.what;
  }
}

TEST(WebObjReader, KeepsPositionsNamesAndCorners) {
  sim::Document doc;
  web::ObjPassedOver passed;
  std::string message;
  // References number vertices through the whole file, so 4 is b's only vertex, while corner
  // indices in the document are zero-based within their object: 2 and 1 become 1 and 0.
  ASSERT_TRUE(web::ReadObj("o my part\rv 1.5 -2 3e2\rv 0 0 0\rv 0 1 0\ro b\rv 5 5 5\rf 2 1 4\r", doc, passed,
                           message))
      << message;
  ASSERT_EQ(doc.objectCount(), 2);
  EXPECT_EQ(doc.object(0)->name, "my part");
  EXPECT_EQ(doc.object(1)->name, "b");
  const Point3 p = doc.object(0)->vertices[0].position;
  EXPECT_EQ(p.x, 1.5f);
  EXPECT_EQ(p.y, -2.0f);
  EXPECT_EQ(p.z, 300.0f);
  // The face is the first object's; its third corner is a copy of b's vertex, at b's position.
  ASSERT_EQ(doc.object(0)->faces.size(), 1u);
  const std::vector<int> corners = doc.object(0)->faces[0].points;
  ASSERT_EQ(corners.size(), 3u);
  EXPECT_EQ(corners[0], 1);
  EXPECT_EQ(corners[1], 0);
  // The copy is found through the corner's own index, so the test does not depend on where the
  // reader puts it.
  EXPECT_EQ(doc.object(0)->vertices[corners[2]].position.x, 5.0f);
  EXPECT_TRUE(doc.object(1)->faces.empty());
}

TEST(WebObjReader, RefusesWhatItWouldReadDifferently) {
  const std::string longName(200, 'x');
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"an unknown statement", "v 0 0 0\nbogus 1 2\n", "line 2: \"bogus\" is not an OBJ statement"},
      {"an unknown statement after a continued line", "v 0 0 \\\n0\nbogus\n", "line 3:"},
      {"a mark that is not at the start", "v 0 0 0\n\xEF\xBB\xBFv 1 0 0\n", "line 2:"},
      {"two coordinates", "v 0 0\n", "line 1: a vertex is three finite coordinates"},
      {"five numbers", "v 0 0 0 1 1\n", "line 1:"},
      {"a word for a coordinate", "v 0 zero 0\n", "line 1:"},
      {"an infinite coordinate", "v 0 1e40 0\n", "line 1:"},
      {"a face naming a vertex after it", "v 0 0 0\nv 1 0 0\nf 1 2 3\nv 0 1 0\n",
       "line 3: \"3\" names no vertex"},
      {"a corner that is not a number", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3x\n", "line 4: \"3x\""},
      {"a corner with a bad texture reference", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/a 2 3\n", "line 4:"},
      {"a face of two corners", "v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: too few corners"},
      {"binary", std::string("v 0 0 0\n\0", 9), "it is not text"},
      {"a long bad line is quoted in part", longName + "\n", "\"" + std::string(80, 'x') + "...\""},
  };
  for (const Case& c : cases) {
    sim::Document doc;
    doc.AddObject("kept");
    web::ObjPassedOver passed;
    std::string message;
    EXPECT_FALSE(web::ReadObj(c.text, doc, passed, message)) << c.what;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(doc.objectCount(), 1) << c.what << ": the document stays";
  }
}

// The caps let a file of the most vertices in, and no more.
TEST(WebObjReader, TakesTheMostVerticesAndNoMore) {
  std::string text;
  for (int k = 0; k < web::kMaxObjVertices; ++k) text += "v 0.123456 -1.234567 12.345678\n";
  // Each face takes three new vertices; one or two left over at the end stay unused.
  for (int k = 1; k + 2 <= web::kMaxObjVertices; k += 3) {
    text += "f " + std::to_string(k) + " " + std::to_string(k + 1) + " " + std::to_string(k + 2) + "\n";
  }
  // The text must fit the byte cap, or the read below would fail for its size and say nothing
  // about vertices.
  ASSERT_LE(text.size(), web::kMaxObjBytes);
  sim::Document doc;
  web::ObjPassedOver passed;
  std::string message;
  ASSERT_TRUE(web::ReadObj(text, doc, passed, message)) << message;
  EXPECT_EQ(CountsOf(doc).vertices, web::kMaxObjVertices);
  text += "v 0 0 0\n";
  EXPECT_FALSE(web::ReadObj(text, doc, passed, message));
  EXPECT_NE(message.find("too many vertices"), std::string::npos) << message;
  // The copies a face across objects needs count too: a document the page opens it can save.
  std::string across = "o a\n";
  // Starts at 1, so a gets one vertex fewer than the cap and b's single vertex fills it exactly.
  // Only the copy of that vertex, which the face needs in a, goes over.
  for (int k = 1; k < web::kMaxObjVertices; ++k) across += "v 0 0 0\n";
  across += "o b\nv 1 1 1\nf 1 2 " + std::to_string(web::kMaxObjVertices) + "\n";
  EXPECT_FALSE(web::ReadObj(across, doc, passed, message));
  EXPECT_NE(message.find("too many vertices with the copies"), std::string::npos) << message;
  EXPECT_FALSE(web::ReadObj(std::string(web::kMaxObjBytes + 1, ' '), doc, passed, message));
  EXPECT_NE(message.find("too big"), std::string::npos) << message;
}

}  // namespace
