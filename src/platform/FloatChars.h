#pragma once

// Floats to and from text as std::to_chars and std::from_chars do. Where the standard library lacks their
// floating-point forms (Emscripten's libc++), the same results come from the C library's correctly rounded
// conversions; the native and Windows builds use the standard library's own. Header only: the
// plug-in and the sandbox, which share no library, both use them.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace float_chars_detail {

// Copies text to first..last; answers the end.
inline char* Put(char* first, char* last, const std::string& text) {
  size_t n =
      text.size() < static_cast<size_t>(last - first) ? text.size() : static_cast<size_t>(last - first);
  return first + text.copy(first, n);
}

}  // namespace float_chars_detail

// The C library forms, used where the standard library lacks the float forms; the native tests hold
// them to the standard library's.
inline char* FloatToCharsFallback(char* first, char* last, float value) {
  if (std::isnan(value)) return float_chars_detail::Put(first, last, std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return float_chars_detail::Put(first, last, value < 0 ? "-inf" : "inf");
  if (value == 0.0f) return float_chars_detail::Put(first, last, std::signbit(value) ? "-0" : "0");
  // The fewest significant digits that read back as the same float, as d.ddde+XX.
  char scientific[40];
  for (int precision = 0; precision < 9; ++precision) {
    std::snprintf(scientific, sizeof(scientific), "%.*e", precision, static_cast<double>(value));
    if (std::strtof(scientific, nullptr) == value) break;
  }
  std::string text = scientific;
  bool negative = text[0] == '-';
  size_t e = text.find('e');
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i) {
    if (text[i] != '.') digits += text[i];
  }
  int exponent = std::atoi(text.c_str() + e + 1);
  int count = static_cast<int>(digits.size());
  // The fixed form of the same digits; an integer beyond them prints its exact value, as printf's %f does.
  std::string fixed;
  size_t integerDigits = exponent >= 0 ? static_cast<size_t>(exponent) + 1 : 0;
  if (exponent >= count - 1) {
    char integer[64];
    std::snprintf(integer, sizeof(integer), "%.0f", static_cast<double>(value));
    fixed = integer;
  } else if (exponent >= 0) {
    fixed = std::string(negative ? "-" : "") + digits.substr(0, integerDigits) + "." +
            digits.substr(integerDigits);
  } else {
    fixed = std::string(negative ? "-" : "") + "0." + std::string(static_cast<size_t>(-exponent) - 1, '0') +
            digits;
  }
  // Scientific only when it is shorter; its digits as counted when the fixed form pads with zeros.
  size_t fixedLength = exponent >= count - 1 ? (negative ? 1u : 0u) + integerDigits : fixed.size();
  return float_chars_detail::Put(first, last, text.size() < fixedLength ? text : fixed);
}

inline std::from_chars_result FloatFromCharsFallback(const char* first, const char* last, float& value) {
  std::string text(first, last);
  // strtof also takes blanks, a plus sign and hexadecimal, which from_chars does not.
  size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() > sign && (std::isspace(static_cast<unsigned char>(text[sign])) || text[sign] == '+')) {
    return {first, std::errc::invalid_argument};
  }
  if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X')) {
    text.resize(sign + 1);
  }
  char* end = nullptr;
  errno = 0;
  float read = std::strtof(text.c_str(), &end);
  const char* stop = first + (end - text.c_str());
  if (stop == first) return {first, std::errc::invalid_argument};
  if (errno == ERANGE && (std::isinf(read) || read == 0.0f)) return {stop, std::errc::result_out_of_range};
  value = read;
  return {stop, std::errc()};
}

// The shortest text that reads back as value (std::to_chars without a format).
inline char* FloatToChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value).ptr;
#else
  return FloatToCharsFallback(first, last, value);
#endif
}

// Reads a float in the general format (std::from_chars with std::chars_format::general).
inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value, std::chars_format::general);
#else
  return FloatFromCharsFallback(first, last, value);
#endif
}
