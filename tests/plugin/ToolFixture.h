#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "palette/MainDialog.h"
#include "palette/Resource.h"
#include "platform/Windows.h"
#include "plugin/Orvinel.h"
#include "tests/SimulatedHostTest.h"
#include "tests/support/Files.h"

// A tool object inside the test program, its host calls served by the simulated host, with a settings file
// and a shortcut folder of its own in the test's scratch folder.
class ToolFixture : public SimulatedHostTest {
 protected:
  void SetUp() override {
    folder_ = ScratchFolder();
    sim_.SetSettingsFile(folder_ + "Metaseq.ini");
    sim_.SetShortcutFolder(folder_ + "shortcuts");
    SimulatedHostTest::SetUp();
  }
  void TearDown() override {
    tool_.reset();  // while the host is still bound
    SimulatedHostTest::TearDown();
  }

  const std::string& settingsPath() const { return sim_.settingsFile(); }
  void Settings(const std::string& text) { WriteFile(settingsPath(), text); }
  void Shortcut(const std::string& line) {
    std::filesystem::create_directories(sim_.shortcutFolder());
    WriteFile(sim_.shortcutFolder() + "/shortcut.dat", line + "\r\n");
  }

  bool Activate(bool flag) { return tool_->SetActive(docHandle(), flag); }
  HWND Palette() const { return tool_->palette ? static_cast<HWND>(tool_->palette->window()) : nullptr; }
  HWND MainWindow() { return static_cast<HWND>(sim_.mainWindow()); }
  bool Checked(int id) const {
    return SendMessageA(GetDlgItem(Palette(), id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  void Click(int id) { SendMessageA(GetDlgItem(Palette(), id), BM_CLICK, 0, 0); }

  // The module's cursor resource, looked up independently of the tool (the test program is the module).
  static HCURSOR ModuleCursor(int id) {
    HMODULE module = nullptr;
    GetModuleHandleExA(0, nullptr, &module);
    return LoadCursorA(module, MAKEINTRESOURCEA(id));
  }

  std::string folder_;
  std::unique_ptr<Orvinel> tool_ = std::make_unique<Orvinel>();
};
