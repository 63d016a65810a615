#pragma once

#include <string>

// The host's settings file, read and written through the Windows private-profile functions. Each call
// opens and closes the file by itself; nothing is kept between calls.

// The integer of key in section, or defaultValue when the key is absent or empty (GetPrivateProfileIntA).
int ReadProfileInt(const std::string& path, const char* section, const char* key, int defaultValue);

// The text of key in section, at most size - 1 bytes, or defaultValue when the key is absent
// (GetPrivateProfileStringA).
std::string ReadProfileText(const std::string& path, const char* section, const char* key,
                            const char* defaultValue, int size);

// Sets key in section to value, creating the file, the section or the key as needed. False when the file
// cannot be written (WritePrivateProfileStringA).
bool WriteProfileText(const std::string& path, const char* section, const char* key, const char* value);
