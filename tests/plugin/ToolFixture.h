#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "palette/MainDialog.h"
#include "palette/Resource.h"
#include "platform/Windows.h"
#include "plugin/Orvinel.h"
#include "tests/plugin/ToolHost.h"
#include "tests/support/Files.h"

// A tool object inside the test program with a recording host, a settings file and a shortcut folder of
// its own in the test's scratch folder.
class ToolFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = ScratchFolder();
    host_.settingsPath = folder_ + "Metaseq.ini";
    host_.shortcutFolder = folder_ + "shortcuts";
  }
  void TearDown() override { EXPECT_TRUE(host_.misuse.empty()) << host_.misuse.front(); }

  void Settings(const std::string& text) { WriteFile(host_.settingsPath, text); }
  void Shortcut(const std::string& line) {
    std::filesystem::create_directories(host_.shortcutFolder);
    WriteFile(host_.shortcutFolder + "/shortcut.dat", line + "\r\n");
  }

  bool Activate(bool flag) { return tool_->SetActive(host_.document(), flag); }
  HWND Palette() const { return tool_->palette ? static_cast<HWND>(tool_->palette->window()) : nullptr; }
  bool Checked(int id) const {
    return SendMessageA(GetDlgItem(Palette(), id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  void Click(int id) { SendMessageA(GetDlgItem(Palette(), id), BM_CLICK, 0, 0); }
  std::string LastStatus() const {
    return host_.statusTexts.empty() ? std::string() : host_.statusTexts.back();
  }

  // The module's cursor resource, looked up independently of the tool (the test program is the module).
  static HCURSOR ModuleCursor(int id) {
    HMODULE module = nullptr;
    GetModuleHandleExA(0, nullptr, &module);
    return LoadCursorA(module, MAKEINTRESOURCEA(id));
  }

  ToolHost host_;  // outlives the tool
  std::string folder_;
  std::unique_ptr<Orvinel> tool_ = std::make_unique<Orvinel>();
};
