/*
 * Gives a test its own folder on disk, moves whole files in and out byte for byte, and turns cp932
 * bytes into UTF-8 or a fixed failure text.
 */
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Windows.h"

#if !defined(_WIN32)
#include <iconv.h>
#endif

// Needs a running test, since current_test_info() is null outside one. Slashes from parameterised
// test names would nest folders, so "Sizes/Grid.Fits/0" becomes "Sizes_Grid.Fits_0". A second call
// in the same test empties the folder again.
std::string ScratchFolder() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name) {
    if (c == '/') {
      c = '_';
    }
  }
  std::filesystem::path folder = std::filesystem::path(ORVINEL_TEST_TMP) / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.generic_string() + "/";
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Cp932ToUtf8(const std::string& bytes) {
#if defined(_WIN32)
  int wide = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                                 nullptr, 0);
  if (wide <= 0) {
    return "<invalid>";
  }
  std::wstring text(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                      wide);
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, utf8.data(), size, nullptr, nullptr);
  return utf8;
#else
  iconv_t converter = iconv_open("UTF-8", "CP932");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    return "<invalid>";
  }
  std::string in = bytes;
  // A UTF-8 character takes at most four bytes, so four per input byte leave room enough: two
  // input bytes get a buffer of 12.
  std::string out(bytes.size() * 4 + 4, '\0');
  char* inPointer = in.data();
  size_t inLeft = in.size();
  char* outPointer = out.data();
  size_t outLeft = out.size();
  size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  if (result == static_cast<size_t>(-1) || inLeft != 0) {
    return "<invalid>";
  }
  // outLeft counts the unused tail: a two-byte kanji fills 3 of the 12 bytes, leaves 9, and the
  // text is cut to 3.
  out.resize(out.size() - outLeft);
  return out;
#endif
}
