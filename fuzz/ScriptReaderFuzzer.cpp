// The sandbox's script reader on any text: it never fails but through its error list, every error names
// the file and a line of the text, and every command it reads carries a line of the text and the fields its
// forms allow.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sandbox/script/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const sandbox::ScriptReading reading = sandbox::ReadScript("fuzz.txt", text);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const std::string& error : reading.errors) {
    if (error.rfind("fuzz.txt:", 0) != 0) {
      std::abort();
    }
  }
  for (const sandbox::Command& command : reading.script.commands) {
    if (command.line < 1 || command.line > lines || command.pane < -1 || command.pane > 3 ||
        command.at.size() > 2) {
      std::abort();
    }
  }
  return 0;
}
