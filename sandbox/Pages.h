#pragma once

// The pages that show sessions in a browser: one per session beside its pictures, and one over all
// sessions. Pictures are inlined as SVG, and each is also linked to its file.

#include <string>
#include <vector>

#include "sandbox/Session.h"
#include "sandbox/script/Script.h"

namespace sandbox {

// What the overall page says about one session.
struct SessionSummary {
  std::string name;
  std::string comment;                // the script's comment, as one line
  bool ran = false;                   // false: the script could not be read, nothing was written
  std::vector<std::string> failures;  // reading errors or run failures
  int steps = 0;
  Counts counts;
  std::string thumbnail;  // a picture of the last step, relative to the session folder, or ""
};

// The session page as HTML.
std::string SessionPage(const std::string& name, const Script& script, const SessionResult& result);

// The page over all sessions as HTML; each session's page is NAME/index.html.
std::string OverallPage(const std::vector<SessionSummary>& sessions);

}  // namespace sandbox
