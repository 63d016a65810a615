#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The host settings that the tool mirrors, and the tool's own section of the host's settings file.
//
// | section            | key                  | kind          | default | read             | written    |
// |--------------------|----------------------|---------------|---------|------------------|------------|
// | "Screen"           | "ColorTemp"          | colour number | 0       | every activation | never      |
// | "Screen"           | "ColorHighlight"     | colour number | 0       | every activation | never      |
// | "Mouse"            | "ChangeCursor"       | integer       | 0       | every activation | never      |
// | "Action"           | "HighlightOver"      | integer       | 0       | every activation | never      |
// | "Action"           | "SnapSymmetryCenter" | integer       | 0       | every activation | never      |
// | the tool's section | "winPosX", "winPosY" | integer       | 150/100 | Startup          | Shutdown   |
// | the tool's section | "SightLines"         | integer       | 1       | every activation | never      |
// | the tool's section | "SightWarning"       | integer       | 1       | every activation | never      |
//
// "SightLines" not 0: the placement draws the old lines of sight of the points still to be placed;
// "SightWarning" not 0: those the pointer's view places badly in "ColorHighlight". Both are held in the
// option table beside the host's options.
//
// Without a settings file from the host (or with a path that does not fit the host's path buffer) every
// key reads as absent and nothing is written.

// A colour of the host, each component normally 0 to 1.
struct Color {
  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;
};

// A name-keyed table of the host settings the tool mirrors. A lookup of a missing name adds it with zeros.
// A name that is there is found without making a string of it (a heap block for a long name, at every
// press and drawing pass that asks).
template <typename Value>
class NamedSettings {
 public:
  Value& operator[](std::string_view name) {
    auto entry = entries_.find(name);
    if (entry == entries_.end()) {
      entry = entries_.emplace(std::string(name), Value{}).first;
    }
    return entry->second;
  }

 private:
  std::map<std::string, Value, std::less<>> entries_;
};

using ColorTable = NamedSettings<Color>;
using HostOptionTable = NamedSettings<int>;

// One section of the host's settings file: the file's path and the section's name. Made for one use.
// Without a path it stands for a missing file: every key reads as absent and writes do nothing.
class MQSetting {
 public:
  MQSetting(std::optional<std::string> path, std::string section)
      : path_(std::move(path)), section_(std::move(section)) {}

  int ReadInt(const char* key, int defaultValue) const;
  // At most size - 1 bytes.
  std::string ReadText(const char* key, const char* defaultValue, int size) const;
  bool WriteInt(const char* key, int value) const;  // as decimal text

 private:
  std::optional<std::string> path_;
  std::string section_;
};

// A path of the host (MQ_GetSystemPath); none when the host gives none, gives an empty one, or fills its
// whole buffer without a terminating zero.
std::optional<std::string> HostSystemPath(int kind);

// "Plugin.%08X:%08X" with the product ID and the plug-in ID.
std::string ToolSectionName();

// The tool's own section, or a host section ("Screen", "Mouse", "Action"), of the settings file (path
// kind 3, asked afresh at each opening).
MQSetting OpenToolSettings();
MQSetting OpenHostSection(const char* section);

// The colour number of a value text, as a 0x00BBGGRR Windows colour: a decimal number (fraction and
// exponent allowed, the fraction dropped). Not a number, negative: 0. Beyond 4294967295: 4294967295.
uint32_t ColorNumberFromText(const char* text);
// Red from the low byte, green from the next, blue from every bit above bit 15.
Color ColorFromNumber(uint32_t number);

// Reads one colour key of setting into table; an absent key gives black.
void ReadHostColor(const MQSetting& setting, const char* key, ColorTable& table);

// The activation reads, in order: "Screen" colours, "Mouse" option, "Action" options, the tool's own
// options. Every key is stored, with its default when absent.
void ReadHostSettings(ColorTable& colors, HostOptionTable& options);

// The palette position when none is saved.
constexpr int kDefaultPaletteX = 150;
constexpr int kDefaultPaletteY = 100;

// The palette position of the tool's section (the default when absent); and its writing as decimal text.
void ReadPalettePosition(int& x, int& y);
void WritePalettePosition(int x, int y);
