#pragma once

// The runner: plays a script that has been read (sandbox/script/Script.h; the language is printed by
// orvinel-sandbox --help) against the plug-in module inside the simulated host, checks its expectations,
// takes its snapshots and writes the final document.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/script/Script.h"

namespace sim {
class Host;
}

namespace sandbox {

// The document's live counts.
struct Counts {
  int vertices = 0;
  int edges = 0;
  int faces = 0;
  int selected = 0;
};

// One snapshot: the four panes and how the session got there.
struct Step {
  std::string name;
  std::vector<std::string> lines;     // "LINE: text" of the script lines since the previous snapshot
  std::vector<std::string> failures;  // what went wrong on those lines
  std::string svg[4];                 // the panes' pictures, in pane order
  Counts counts;
};

struct SessionResult {
  std::vector<std::string> failures;  // "FILE:LINE: ..." or "FILE: ...", in order
  std::vector<Step> steps;
  std::vector<std::string> files;  // the files written into the out folder, by name
  Counts finalCounts;
};

struct SessionOptions {
  std::string pluginPath;
  std::string outFolder;  // must exist
  std::string name;       // the session's name: NAME.obj
  bool png = false;       // also every picture as PNG
};

SessionResult RunSession(const Script& script, const SessionOptions& options);

// A session played one command at a time, as RunSession plays it, that leaves the host as its last
// command left it (the web page's lessons: the user goes on by hand from there).
class SessionPlayer {
 public:
  SessionPlayer(Script script, SessionOptions options);
  ~SessionPlayer();
  SessionPlayer(const SessionPlayer&) = delete;
  SessionPlayer& operator=(const SessionPlayer&) = delete;

  // Runs one command; false when the session cannot go on. failures() holds what went wrong so far.
  bool Run(const Command& command);
  const std::vector<std::string>& failures() const;
  sim::Host& host();
  // The pane and pixel of the last pointer action; pane -1 before the first.
  int cursorPane() const;
  int cursorX() const;
  int cursorY() const;
  // The lines of sight of the stroke's points laid so far, while a DRAW stroke is laid or placed.
  const std::vector<std::pair<Point3, Point3>>& sightLines() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace sandbox
