// The colour text of the host's settings: any bytes give a colour number, whose colour has red and green
// between 0 and 1 and blue between 0 and 65535 / 255 (blue takes every bit above bit 15).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/HostSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // seen up to its first zero byte
  const Color color = ColorFromNumber(ColorNumberFromText(text.c_str()));
  for (float component : {color.red, color.green}) {
    if (!(component >= 0.0f && component <= 1.0f)) {
      std::abort();
    }
  }
  if (!(color.blue >= 0.0f && color.blue <= static_cast<float>(65535.0 / 255.0))) {
    std::abort();
  }
  return 0;
}
