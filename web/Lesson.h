#pragma once

// The lesson player: a session script (sandbox/) read and played one command at a time in a host of its
// own, which the page shows while the lesson runs.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/Session.h"
#include "sandbox/script/Script.h"
#include "sim/Host.h"

namespace web {

class Lesson {
 public:
  // Reads a script (name is what messages call it): the lesson before it ends. False with one
  // "FILE:LINE: ..." a line in message when it has errors, nothing changed then.
  bool Read(const std::string& name, const std::string& text, std::string& message);
  // Plays the script read last from its start, in a new host working in folder. The module holds one
  // tool at a time: the page's other host must be gone first.
  void Start(const std::string& folder);
  bool started() const { return player_ != nullptr; }
  // The lesson's host; only while started().
  sim::Host& host() { return player_->host(); }

  int commandCount() const { return static_cast<int>(reading_.script.commands.size()); }
  // The command's line in the script and its text; 0 and "" for an index out of range.
  int line(int index) const;
  std::string text(int index) const;
  // The script's opening comment, a line each.
  std::string comment() const;
  // Runs command index; false when the lesson cannot go on. failures: what went wrong so far, a line each.
  bool Step(int index, std::string& failures);
  // The lesson's pointer: which 0 pane (-1 before the first action), 1 x, 2 y; -1 when not started.
  int cursor(int which) const;
  // The lines of sight of the stroke's points laid so far, as the sandbox's pictures draw them; only while
  // started().
  const std::vector<std::pair<Point3, Point3>>& sightLines() const { return player_->sightLines(); }

 private:
  sandbox::ScriptReading reading_;
  std::string stem_;  // the script's name without folder and extension
  std::unique_ptr<sandbox::SessionPlayer> player_;
};

}  // namespace web
