// The page's document: Open keeps the document on a refused file and starts a new history on an opened
// one, Save holds documents to what Open takes, undo and redo reach the tool.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "sim/Host.h"
#include "web/Document.h"
#include "web/ObjReader.h"

namespace {

class WebDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Load());
    host_.doc().AddObject("obj1");
    host_.Initialise();
    host_.Activate(true);
  }
  sim::Host host_;
};

TEST_F(WebDocument, OpenKeepsTheDocumentOnARefusedFileAndSaysWhatItPassedOver) {
  std::string message;
  ASSERT_EQ(web::NewScene(host_, 1, 0, message), 8) << message;
  EXPECT_FALSE(web::OpenObj(host_, "v 0 0 0\nbogus\n", message));
  EXPECT_NE(message.find("line 2"), std::string::npos) << message;
  EXPECT_EQ(host_.doc().object(0)->LiveVertexCount(), 8) << "the document stays";
  host_.scene(0).camera.width = 640;
  ASSERT_TRUE(web::OpenObj(host_, "v 0 0 0\rv 1 0 0\rv 0 1 0\rvt 0 0\rf 1 2 3\r", message));
  EXPECT_EQ(message, "Passed over: 1 \"vt\" statements.");
  EXPECT_EQ(host_.doc().object(0)->LiveVertexCount(), 3);
  EXPECT_EQ(host_.scene(0).camera.width, 640) << "the panes keep their sizes";
}

// Saves doc at path and reads the file back into read; false (with message) when either refuses.
bool SaveAndReadBack(const sim::Document& doc, const std::string& path, sim::Document& read,
                     std::string& message) {
  if (!web::SaveObj(doc, path, message)) return false;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  web::ObjPassedOver passed;
  return web::ReadObj(text.str(), read, passed, message);
}

TEST_F(WebDocument, SaveWritesWhatOpenTakesAndRefusesTheRest) {
  const std::string path = std::string(ORVINEL_TEST_TMP) + "/saved.obj";
  std::string message;
  ASSERT_GT(web::NewScene(host_, 2, 100, message), 0) << message;
  sim::Document read;
  ASSERT_TRUE(SaveAndReadBack(host_.doc(), path, read, message)) << message;
  EXPECT_EQ(read.object(0)->LiveVertexCount(), host_.doc().object(0)->LiveVertexCount());
  EXPECT_EQ(read.object(0)->LiveFaceCount(), host_.doc().object(0)->LiveFaceCount());

  // An empty document saves and opens again as one empty object of its name.
  sim::Document empty;
  empty.AddObject("obj1");
  ASSERT_TRUE(SaveAndReadBack(empty, path, read, message)) << message;
  ASSERT_EQ(read.objectCount(), 1);
  EXPECT_EQ(read.object(0)->name, "obj1");
  EXPECT_EQ(read.object(0)->LiveVertexCount(), 0);

  // A name ending in a backslash is no continued line when it is read again.
  sim::Document named;
  named.AddObject("roof\\").AddVertex({1, 2, 3});
  ASSERT_TRUE(SaveAndReadBack(named, path, read, message)) << message;
  ASSERT_EQ(read.objectCount(), 1);
  EXPECT_EQ(read.object(0)->name, "roof\\");
  EXPECT_EQ(read.object(0)->LiveVertexCount(), 1);

  sim::Document far;
  far.AddObject("o").AddVertex({1e31f, 0, 0});
  EXPECT_FALSE(web::SaveObj(far, path, message));
  EXPECT_NE(message.find("beyond"), std::string::npos) << message;
}

// An edit of the tool's kind (through the host's journal, ended as a step) goes back and forth.
TEST_F(WebDocument, UndoAndRedoGoThroughTheJournal) {
  std::string message;
  ASSERT_EQ(web::NewScene(host_, 1, 0, message), 8) << message;
  sim::Object& cube = *host_.doc().object(0);
  const Point3 before = cube.vertices[0].position;
  host_.undoJournal().KeepPosition(cube, 0);
  cube.vertices[0].position = {3, 3, 3};
  host_.undoJournal().Mark(host_.undoLimit);
  ASSERT_TRUE(web::Undo(host_));
  EXPECT_EQ(cube.vertices[0].position, before);
  EXPECT_EQ(host_.undoJournal().redoCount(), 1u);
  ASSERT_TRUE(web::Redo(host_));
  EXPECT_EQ(cube.vertices[0].position, (Point3{3, 3, 3}));
  EXPECT_FALSE(web::Redo(host_));
  web::SelectAll(host_);
  ASSERT_TRUE(web::Undo(host_));
  EXPECT_EQ(host_.undoJournal().redoCount(), 1u);
  web::SelectAll(host_);
  EXPECT_EQ(host_.undoJournal().redoCount(), 0u) << "select all changes the document outside the journal";
}

}  // namespace
