#include "settings/HostSettings.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/HostFunctions.h"
#include "platform/FloatChars.h"
#include "platform/Profile.h"
#include "plugin/Identity.h"

namespace {

// The default text of a colour key: the number 0.0 written with "%e".
constexpr const char* kColorDefaultText = "0.000000e+00";
constexpr int kColorTextSize = 2048;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the digits that start at p.
const char* SkipDigits(const char* p) {
  while (IsDigit(*p)) {
    ++p;
  }
  return p;
}

}  // namespace

int MQSetting::ReadInt(const char* key, int defaultValue) const {
  return path_ ? ReadProfileInt(*path_, section_.c_str(), key, defaultValue) : defaultValue;
}

std::string MQSetting::ReadText(const char* key, const char* defaultValue, int size) const {
  if (path_) {
    return ReadProfileText(*path_, section_.c_str(), key, defaultValue, size);
  }
  return std::string(defaultValue).substr(0, size > 0 ? static_cast<size_t>(size) - 1 : 0);
}

bool MQSetting::WriteInt(const char* key, int value) const {
  if (!path_) {
    return false;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%d", value);
  return WriteProfileText(*path_, section_.c_str(), key, text);
}

std::optional<std::string> HostSystemPath(int kind) {
  char buffer[kHostPathSize] = {};
  if (host.MQ_GetSystemPath(buffer, kind) == 0) {
    return std::nullopt;
  }
  // A path that fills the whole buffer has lost its end; an empty one names no file.
  if (std::memchr(buffer, '\0', sizeof buffer) == nullptr || buffer[0] == '\0') {
    return std::nullopt;
  }
  return std::string(buffer);
}

std::string ToolSectionName() {
  char name[64];
  std::snprintf(name, sizeof name, "Plugin.%08X:%08X", static_cast<unsigned>(kProductId),
                static_cast<unsigned>(kPluginId));
  return name;
}

MQSetting OpenHostSection(const char* section) {
  return MQSetting(HostSystemPath(kSystemPathSettingsFile), section);
}

MQSetting OpenToolSettings() { return OpenHostSection(ToolSectionName().c_str()); }

uint32_t ColorNumberFromText(const char* text) {
  // The number's extent: blanks, a sign, digits with an optional fraction, an optional exponent.
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p)) != 0) {
    ++p;
  }
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  const char* start = p;
  p = SkipDigits(p);
  bool digits = p != start;
  if (*p == '.') {
    const char* fraction = p + 1;
    p = SkipDigits(fraction);
    digits = digits || p != fraction;
  }
  if (!digits) {
    return 0;  // not a number
  }
  if (*p == 'e' || *p == 'E') {
    const char* exponent = p + 1;
    if (*exponent == '+' || *exponent == '-') {
      ++exponent;
    }
    if (IsDigit(*exponent)) {
      p = SkipDigits(exponent);
    }
  }
  if (negative) {
    return 0;  // a negative number, also one above -1 whose fraction would be dropped
  }
  float value = 0.0f;
  std::from_chars_result result = FloatFromChars(start, p, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a float: which one, the double of the same text tells.
    return std::strtod(std::string(start, p).c_str(), nullptr) >= 1.0 ? UINT32_MAX : 0;
  }
  if (result.ec != std::errc() || !(value >= 0.0f)) {
    return 0;
  }
  if (value >= 4294967296.0f) {
    return UINT32_MAX;
  }
  return static_cast<uint32_t>(value);  // drops the fraction
}

Color ColorFromNumber(uint32_t number) {
  Color color;
  color.red = static_cast<float>(static_cast<double>(number & 0xFFu) / 255.0);
  color.green = static_cast<float>(static_cast<double>((number >> 8) & 0xFFu) / 255.0);
  color.blue = static_cast<float>(static_cast<double>(number >> 16) / 255.0);
  return color;
}

void ReadHostColor(const MQSetting& setting, const char* key, ColorTable& table) {
  std::string text = setting.ReadText(key, kColorDefaultText, kColorTextSize);
  table[key] = ColorFromNumber(ColorNumberFromText(text.c_str()));
}

void ReadHostSettings(ColorTable& colors, HostOptionTable& options) {
  MQSetting screen = OpenHostSection("Screen");
  ReadHostColor(screen, "ColorTemp", colors);
  ReadHostColor(screen, "ColorHighlight", colors);
  MQSetting mouse = OpenHostSection("Mouse");
  options["ChangeCursor"] = mouse.ReadInt("ChangeCursor", 0);
  MQSetting action = OpenHostSection("Action");
  options["HighlightOver"] = action.ReadInt("HighlightOver", 0);
  options["SnapSymmetryCenter"] = action.ReadInt("SnapSymmetryCenter", 0);
  MQSetting tool = OpenToolSettings();
  options["SightLines"] = tool.ReadInt("SightLines", 1);
  options["SightWarning"] = tool.ReadInt("SightWarning", 1);
}

void ReadPalettePosition(int& x, int& y) {
  MQSetting tool = OpenToolSettings();
  x = tool.ReadInt("winPosX", kDefaultPaletteX);
  y = tool.ReadInt("winPosY", kDefaultPaletteY);
}

void WritePalettePosition(int x, int y) {
  MQSetting tool = OpenToolSettings();
  tool.WriteInt("winPosX", x);
  tool.WriteInt("winPosY", y);
}
