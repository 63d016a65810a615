#include "web/Lesson.h"

#include <filesystem>
#include <system_error>

namespace web {

bool Lesson::Read(const std::string& name, const std::string& text, std::string& message) {
  sandbox::ScriptReading reading = sandbox::ReadScript(name, text);
  if (!reading.errors.empty()) {
    message.clear();
    for (const std::string& error : reading.errors) message += error + "\n";
    return false;
  }
  std::string stem = name.substr(name.find_last_of('/') + 1);
  stem_ = stem.substr(0, stem.find('.'));
  player_.reset();
  reading_ = std::move(reading);
  return true;
}

void Lesson::Start(const std::string& folder) {
  std::error_code ignored;  // a folder that cannot be made fails the session's own writes, which it reports
  std::filesystem::create_directories(folder, ignored);
  player_ = std::make_unique<sandbox::SessionPlayer>(
      reading_.script, sandbox::SessionOptions{"Orvinel", folder, stem_, false});
}

int Lesson::line(int index) const {
  return index >= 0 && index < commandCount() ? reading_.script.commands[static_cast<size_t>(index)].line : 0;
}

std::string Lesson::text(int index) const {
  return index >= 0 && index < commandCount() ? reading_.script.commands[static_cast<size_t>(index)].text
                                              : "";
}

std::string Lesson::comment() const {
  std::string comment;
  for (const std::string& line : reading_.script.comment) comment += line + "\n";
  return comment;
}

bool Lesson::Step(int index, std::string& failures) {
  if (!player_ || index < 0 || index >= commandCount()) return false;
  const bool ok = player_->Run(reading_.script.commands[static_cast<size_t>(index)]);
  failures.clear();
  for (const std::string& failure : player_->failures()) failures += failure + "\n";
  return ok;
}

int Lesson::cursor(int which) const {
  if (!player_) return -1;
  return which == 0 ? player_->cursorPane() : which == 1 ? player_->cursorX() : player_->cursorY();
}

}  // namespace web
