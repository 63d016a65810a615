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

TEST_F(WebDocument, SaveWritesWhatOpenTakesAndRefusesTheRest) {
  const std::string path = std::string(ORVINEL_TEST_TMP) + "/saved.obj";
  std::string message;
  ASSERT_GT(web::NewScene(host_, 2, 100, message), 0) << message;
  ASSERT_TRUE(web::SaveObj(host_.doc(), path, message)) << message;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  sim::Document read;
  web::ObjPassedOver passed;
  ASSERT_TRUE(web::ReadObj(text.str(), read, passed, message)) << message;
  EXPECT_EQ(read.object(0)->LiveVertexCount(), host_.doc().object(0)->LiveVertexCount());
  EXPECT_EQ(read.object(0)->LiveFaceCount(), host_.doc().object(0)->LiveFaceCount());

  sim::Document empty;
  empty.AddObject("o");
  EXPECT_FALSE(web::SaveObj(empty, path, message));
  EXPECT_NE(message.find("no vertices"), std::string::npos) << message;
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
