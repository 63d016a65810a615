// orvinel-sandbox: replays session scripts against the plug-in inside the simulated host, drawing the
// panes as SVG pictures and writing each session's document as OBJ.
//
//   orvinel-sandbox [--plugin PATH] [--out FOLDER] SESSION.txt...
//
// Exits 1 when any expectation of any session failed.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sandbox/Session.h"

int main(int argc, char** argv) {
#ifdef ORVINEL_PLUGIN_PATH
  std::string plugin = ORVINEL_PLUGIN_PATH;
#else
  std::string plugin;
#endif
  std::string out = "sandbox-out";
  std::vector<std::string> sessions;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if ((arg == "--plugin" || arg == "--out") && i + 1 < argc) {
      (arg == "--plugin" ? plugin : out) = argv[++i];
    } else {
      sessions.push_back(arg);
    }
  }
  if (sessions.empty() || plugin.empty()) {
    std::fprintf(stderr, "usage: orvinel-sandbox [--plugin PATH] [--out FOLDER] SESSION.txt...\n");
    return 2;
  }
  int failed = 0;
  for (const std::string& session : sessions) {
    std::string name = std::filesystem::path(session).stem().string();
    std::string folder = out + "/" + name;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    sandbox::SessionResult result = sandbox::RunSession(session, plugin, folder);
    for (const std::string& message : result.messages) {
      std::printf("%s: %s\n", name.c_str(), message.c_str());
    }
    std::printf("%s: %s (pictures and %s.obj in %s)\n", name.c_str(),
                result.failedExpectations == 0 ? "ok" : "FAILED", name.c_str(), folder.c_str());
    failed += result.failedExpectations == 0 ? 0 : 1;
  }
  std::printf("sessions: %d passed, %d failed\n", static_cast<int>(sessions.size()) - failed, failed);
  return failed == 0 ? 0 : 1;
}
