/*
 * Wraps the private-profile calls so that callers deal in std::string and int, with no buffers of
 * their own.
 */
#include "platform/Profile.h"

#include <vector>

#include "platform/Windows.h"

int ReadProfileInt(const std::string& path, const char* section, const char* key, int defaultValue) {
  // The answer is the 32 bits of the value; a negative number comes back as its two's complement.
  return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, path.c_str()));
}

std::string ReadProfileText(const std::string& path, const char* section, const char* key,
                            const char* defaultValue, int size) {
  // Without room for the terminator there is no text to return; this also keeps size - 1 below
  // from wrapping.
  if (size <= 0) {
    return std::string();
  }
  std::vector<char> buffer(static_cast<size_t>(size), '\0');
  DWORD length = GetPrivateProfileStringA(section, key, defaultValue, buffer.data(), static_cast<DWORD>(size),
                                          path.c_str());
  // Keeps the terminator out of the text: with size 8, a reported length of 8 becomes 7.
  if (length >= static_cast<DWORD>(size)) {
    length = static_cast<DWORD>(size) - 1;
  }
  return std::string(buffer.data(), length);
}

bool WriteProfileText(const std::string& path, const char* section, const char* key, const char* value) {
  return WritePrivateProfileStringA(section, key, value, path.c_str()) != FALSE;
}
