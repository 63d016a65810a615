// The private-profile functions of the simulated host on a file made of the input: reads and writes of
// names drawn from the input must stay within their buffers, answer what they copied, and keep the file
// readable.

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Windows.h"

namespace {

const std::string& FilePath() {
  static const std::string path = "/tmp/orvinel-fuzz-profile-" + std::to_string(getpid()) + ".ini";
  return path;
}

// A name or value: mostly from a few that the file may hold, else any bytes; now and then none.
std::string Text(FuzzedDataProvider& input) {
  static const char* const kWords[] = {"Screen", "Mouse",     "key", "KEY", " key ",
                                       "",       "ColorTemp", "a=b", "[x]"};
  return input.ConsumeBool() ? kWords[input.ConsumeIntegralInRange<size_t>(0, 8)]
                             : input.ConsumeRandomLengthString(24);
}

const char* OrNull(FuzzedDataProvider& input, const std::string& text) {
  return input.ConsumeIntegralInRange(0, 9) == 0 ? nullptr : text.c_str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string file = input.ConsumeRandomLengthString(4096);
  std::FILE* out = std::fopen(FilePath().c_str(), "wb");
  if (out == nullptr) {
    std::abort();
  }
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);
  const char* path = FilePath().c_str();
  while (input.remaining_bytes() > 0) {
    const std::string section = Text(input);
    const std::string key = Text(input);
    const std::string value = Text(input);
    switch (input.ConsumeIntegralInRange(0, 2)) {
      case 0:
        GetPrivateProfileIntA(section.c_str(), key.c_str(), input.ConsumeIntegral<int>(), path);
        break;
      case 1: {
        const int room = input.ConsumeIntegralInRange(0, 64);
        std::vector<char> buffer(static_cast<size_t>(room) + 1, '\x7f');
        const DWORD copied =
            GetPrivateProfileStringA(OrNull(input, section), OrNull(input, key), value.c_str(), buffer.data(),
                                     static_cast<DWORD>(room), path);
        if (buffer[static_cast<size_t>(room)] != '\x7f' ||
            (room > 0 && (copied >= static_cast<DWORD>(room) || std::strlen(buffer.data()) != copied))) {
          std::abort();
        }
        break;
      }
      default:
        WritePrivateProfileStringA(section.c_str(), OrNull(input, key), OrNull(input, value), path);
        break;
    }
  }
  return 0;
}
