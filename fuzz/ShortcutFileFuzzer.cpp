// The shortcut reader on whole files: the input is the file. Read by ReadShortcutKey from disk (through
// the simulated host's shortcut folder) and by the scanner in blocks of every size, it must give what the
// file's rules give when the file is split into lines and each line read as a whole.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/HostFunctions.h"
#include "platform/HostModule.h"
#include "settings/ShortcutKey.h"
#include "sim/Host.h"

namespace {

constexpr std::string_view kTag = "p 5c07b3e4 2e9a4f71";

bool Same(const ShortcutKey& a, const ShortcutKey& b) {
  return a.ctrl == b.ctrl && a.shift == b.shift && a.alt == b.alt && a.keyCode == b.keyCode;
}

// The rules read plainly: the line up to its first zero byte; the key text before the first space; the
// modifier text from there up to the tag.
std::optional<ShortcutKey> LineRule(std::string_view line) {
  line = line.substr(0, line.find('\0'));
  const size_t tagAt = line.find(kTag);
  if (tagAt == std::string_view::npos) {
    return std::nullopt;
  }
  const size_t spaceAt = line.find(' ');
  ShortcutKey key;
  key.keyCode = KeyCodeFromText(std::string(line.substr(0, spaceAt)).c_str());
  if (spaceAt < tagAt) {
    const std::string_view modifiers = line.substr(spaceAt, tagAt - spaceAt);
    key.ctrl = modifiers.find('c') != std::string_view::npos ? 1 : 0;
    key.shift = modifiers.find('s') != std::string_view::npos ? 1 : 0;
    key.alt = modifiers.find('a') != std::string_view::npos ? 1 : 0;
  }
  return key;
}

ShortcutKey FileRule(std::string_view file) {
  while (!file.empty()) {
    const size_t end = file.find('\n');
    if (std::optional<ShortcutKey> key = LineRule(file.substr(0, end))) {
      return *key;
    }
    file = end == std::string_view::npos ? std::string_view() : file.substr(end + 1);
  }
  return ShortcutKey();
}

// A simulated host whose shortcut folder is a scratch folder, bound as the plug-in's host.
sim::Host& Host() {
  static sim::Host* host = [] {
    const std::string folder = "/tmp/orvinel-fuzz-shortcut-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    auto* made = new sim::Host(folder);
    made->callLogEnabled = false;
    BindHostFunctions(FindHostSymbol, OpenHostModule(nullptr));
    return made;
  }();
  return *host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const ShortcutKey expected = FileRule(file);

  const size_t block = size == 0 ? 1 : 1 + data[size - 1] % 41;
  ShortcutScanner scanner;
  for (size_t at = 0; at < size && !scanner.binding(); at += block) {
    scanner.Take(file.data() + at, std::min(block, size - at));
  }
  if (!Same(scanner.binding().value_or(ShortcutKey()), expected)) {
    std::abort();
  }

  const std::string path = Host().shortcutFolder() + "/shortcut.dat";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr || std::fwrite(file.data(), 1, size, out) != size || std::fclose(out) != 0) {
    std::abort();
  }
  if (!Same(ReadShortcutKey(), expected) || !Host().misuseLog.empty()) {
    std::abort();
  }
  return 0;
}
