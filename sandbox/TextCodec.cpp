/*
 * Turns cp932 bytes into UTF-8 behind a single function that has one body per platform, picked by
 * the preprocessor: the Win32 converters, the JavaScript TextDecoder under Emscripten, and iconv
 * elsewhere. No body keeps state between calls, and each answers a lone "?" when its decoder gives
 * nothing to work with.
 */
#include "sandbox/TextCodec.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <cstdlib>
#else
#include <iconv.h>
#endif

namespace sandbox {

#if defined(_WIN32)

std::string DecodeCp932(const std::string& bytes) {
  if (bytes.empty()) return {};
  // This call only measures the length in UTF-16 units; the second one fills the text.
  int wide = MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (wide <= 0) return "?";
  std::wstring text(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), wide);
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

#elif defined(__EMSCRIPTEN__)

// The C library of WebAssembly has no cp932; the JavaScript host's decoder has it as "shift_jis" and maps
// the bytes the tool shows as iconv does. Answers a malloc'd UTF-8 text, or null.
EM_JS(char*, DecodeShiftJis, (const char* bytes, int size), {
  const text = new TextDecoder("shift_jis").decode(HEAPU8.slice(bytes, bytes + size));
  const length = lengthBytesUTF8(text) + 1;
  const out = _malloc(length);
  if (out) stringToUTF8(text, out, length);
  return out;
});

std::string DecodeCp932(const std::string& bytes) {
  if (bytes.empty()) return {};
  char* text = DecodeShiftJis(bytes.data(), static_cast<int>(bytes.size()));
  if (text == nullptr) return "?";
  // Copied before the free, as the malloc'd buffer belongs to this caller.
  std::string utf8 = text;
  std::free(text);
  return utf8;
}

#else

std::string DecodeCp932(const std::string& bytes) {
  iconv_t codec = iconv_open("UTF-8", "CP932");
  if (codec == reinterpret_cast<iconv_t>(-1)) return "?";
  std::string utf8;
  std::string in = bytes;
  char* from = in.data();
  size_t left = in.size();
  char buffer[256];
  while (left > 0) {
    char* to = buffer;
    size_t room = sizeof(buffer);
    size_t done = iconv(codec, &from, &left, &to, &room);
    utf8.append(buffer, static_cast<size_t>(to - buffer));
    // Good text ahead of a bad byte uses some room, so the byte is skipped on the next pass, which
    // writes nothing. A full buffer also ends in -1, but then room has shrunk and the loop goes
    // on.
    if (done == static_cast<size_t>(-1) && room == sizeof(buffer)) {
      utf8 += '?';  // an undecodable byte: skip it
      ++from;
      --left;
    }
  }
  iconv_close(codec);
  return utf8;
}

#endif

}  // namespace sandbox
