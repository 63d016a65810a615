#pragma once

#include <string>

// Files of the running test, and the text of the cp932 bytes that the host and the tool keep.

// A fresh, empty folder for the running test under the scratch folder of the build, with a slash at the end.
std::string ScratchFolder();
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);  // empty when it cannot be read
// UTF-8 text of cp932 bytes (iconv natively, MultiByteToWideChar on Windows); "<invalid>" when they do not
// decode.
std::string Cp932ToUtf8(const std::string& bytes);
