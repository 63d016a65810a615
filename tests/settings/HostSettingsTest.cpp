// The host settings read at activation and the palette position of the tool's own section, through the
// host's settings path.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/HostSettings.h"
#include "tests/SimulatedHostTest.h"
#include "tests/support/Files.h"

namespace {

// A path that does not fit the host's buffer is handed over as the whole buffer, without its end.
class HostSettings : public SimulatedHostTest {
 protected:
  void SetUp() override {
    SimulatedHostTest::SetUp();
    folder_ = ScratchFolder();
    sim_.SetSettingsFile(folder_ + "Metaseq.ini");
    sim_.faults.plan.overlongPath = 1.0;
  }
  void Settings(const std::string& text) { WriteFile(sim_.settingsFile(), text); }

  std::string folder_;
  ColorTable colors_;
  HostOptionTable options_;
};

TEST_F(HostSettings, TheToolsSectionIsNamedByItsIdsInUpperCaseHex) {
  EXPECT_EQ(ToolSectionName(), "Plugin.5C07B3E4:2E9A4F71");
}

TEST_F(HostSettings, ActivationReadsTheColoursAndOptionsOfTheHostsSections) {
  Settings(
      "[Screen]\r\nColorTemp=255\r\nColorHighlight=2.55e+02\r\n"
      "[Mouse]\r\nChangeCursor=2\r\n"
      "[Action]\r\nHighlightOver=1\r\nSnapSymmetryCenter=-3\r\n"
      "[Other]\r\nColorTemp=65280\r\nChangeCursor=1\r\n");
  ReadHostSettings(colors_, options_);
  EXPECT_EQ(colors_["ColorTemp"].red, 1.0f);
  EXPECT_EQ(colors_["ColorTemp"].green, 0.0f);
  EXPECT_EQ(colors_["ColorHighlight"].red, 1.0f);
  EXPECT_EQ(options_["ChangeCursor"], 2);
  EXPECT_EQ(options_["HighlightOver"], 1);
  EXPECT_EQ(options_["SnapSymmetryCenter"], -3);
}

TEST_F(HostSettings, AKeyGoneFromTheFileFallsBackToItsDefaultAtTheNextRead) {
  Settings("[Screen]\r\nColorTemp=16777215\r\nColorHighlight=12.9\r\n[Mouse]\r\nChangeCursor=1\r\n");
  ReadHostSettings(colors_, options_);
  EXPECT_EQ(colors_["ColorTemp"].blue, 1.0f);
  EXPECT_EQ(colors_["ColorHighlight"].red, static_cast<float>(12.0 / 255));
  EXPECT_EQ(options_["ChangeCursor"], 1);
  Settings("[Screen]\r\nColorHighlight=65280\r\n");
  ReadHostSettings(colors_, options_);
  EXPECT_EQ(colors_["ColorTemp"].red, 0.0f);
  EXPECT_EQ(colors_["ColorTemp"].blue, 0.0f);
  EXPECT_EQ(colors_["ColorHighlight"].green, 1.0f);
  EXPECT_EQ(options_["ChangeCursor"], 0);
}

TEST_F(HostSettings, ThePalettePositionIsReadWithItsDefaultsAndWrittenAsDecimalText) {
  Settings("[Plugin.5C07B3E4:2E9A4F71]\r\nwinPosX=-20\r\n");
  int x = 0;
  int y = 0;
  ReadPalettePosition(x, y);
  EXPECT_EQ(x, -20);
  EXPECT_EQ(y, 100);
  WritePalettePosition(-7, 1234);
  EXPECT_EQ(ReadFile(sim_.settingsFile()), "[Plugin.5C07B3E4:2E9A4F71]\r\nwinPosX=-7\r\nwinPosY=1234\r\n");
  ReadPalettePosition(x, y);
  EXPECT_EQ(x, -7);
  EXPECT_EQ(y, 1234);
}

// No file from the host: an empty path, a failed call, or a path that fills the host's whole buffer
// (which leaves it without its end). Everything reads as absent and nothing is written anywhere.
TEST_F(HostSettings, WithoutAUsablePathEveryKeyTakesItsDefaultAndNothingIsWritten) {
  std::string filling = (folder_ + std::string(kHostPathSize, 'x')).substr(0, kHostPathSize);
  for (const std::string& path : {std::string(), filling}) {
    sim_.SetSettingsFile(path);
    colors_["ColorTemp"] = Color{1, 1, 1};
    options_["ChangeCursor"] = 1;
    ReadHostSettings(colors_, options_);
    EXPECT_EQ(colors_["ColorTemp"].red, 0.0f);
    EXPECT_EQ(options_["ChangeCursor"], 0);
    int x = 0;
    int y = 0;
    ReadPalettePosition(x, y);
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 100);
    WritePalettePosition(5, 6);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

// The longest path that fits (kHostPathSize - 1 bytes) is used.
TEST_F(HostSettings, APathThatJustFitsTheBufferIsUsed) {
  std::string path = folder_;
  path += std::string(kHostPathSize - 1 - path.size() - 4, 'n') + ".ini";
  ASSERT_EQ(path.size(), static_cast<size_t>(kHostPathSize - 1));
  sim_.SetSettingsFile(path);
  WritePalettePosition(3, 4);
  int x = 0;
  int y = 0;
  ReadPalettePosition(x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
}

}  // namespace
