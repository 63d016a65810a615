// Windows has the real functions; this stand-in is for the other systems.
#if !defined(_WIN32)

#include "sim/platform/ProfileText.h"

#include <cstdint>

namespace {

// Turns a profile file's bytes into text and back, so that line parsing works on one byte-oriented
// form whatever the file's encoding. Decoding picks the encoding from the leading mark, strips the
// mark and reports its choice through the reference; handing that value to the encoder puts the
// same mark back. UTF-16 is converted through UTF-8 in both directions, while byte text and UTF-8
// are copied unconverted.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16leMark = "\xFF\xFE";
constexpr std::string_view kUtf16beMark = "\xFE\xFF";

// Cuts the code into six-bit groups, highest first: U+00E9 gives C3 A9. The range is not checked
// here; the caller has already replaced lone surrogates, and a pair reaches at most 0x10FFFF.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// UTF-16 code units (an odd last byte is dropped) as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  auto unit = [&](size_t i) {
    auto a = static_cast<unsigned char>(bytes[2 * i]);
    auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
    return static_cast<uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  const size_t units = bytes.size() / 2;
  for (size_t i = 0; i < units; ++i) {
    uint32_t code = unit(i);
    // The bound on i + 1 must be tested first, since unit() reads without a check.
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step then skips the low
      // half.
      code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code < 0xE000) {
      code = 0xFFFD;
    }
    AppendUtf8(out, code);
  }
  return out;
}

// UTF-8 text back as UTF-16 code units; a byte that starts no valid sequence becomes U+FFFD.
std::string Utf8ToUtf16(std::string_view text, bool bigEndian) {
  std::string out;
  auto put = [&](uint32_t unit) {
    char high = static_cast<char>(unit >> 8);
    char low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  for (size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    // The tests run from the longest form down because the later ones would match its lead bytes
    // too; a continuation byte (80 to BF) gets 0.
    size_t length = lead < 0x80                   ? 1
                    : lead >= 0xF0 && lead < 0xF8 ? 4
                    : lead >= 0xE0                ? 3
                    : lead >= 0xC0                ? 2
                                                  : 0;
    uint32_t code = length == 4   ? lead & 0x07u
                    : length == 3 ? lead & 0x0Fu
                    : length == 2 ? lead & 0x1Fu
                                  : lead;
    // Checking the whole length here keeps the loop below inside the text.
    bool valid = length > 0 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3Fu);
    }
    if (!valid) {
      code = 0xFFFD;
      // Only the lead byte is consumed, so E2 41 at the end gives U+FFFD and then "A".
      length = 1;
    }
    if (code >= 0x10000) {
      put(0xD800 + ((code - 0x10000) >> 10));
      put(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      put(code);
    }
    i += length;
  }
  return out;
}

}  // namespace

std::string DecodeProfileText(std::string_view bytes, TextEncoding& encoding) {
  // substr stops at the end, so a file shorter than the mark simply does not match.
  auto startsWith = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  if (startsWith(kUtf8Mark)) {
    encoding = TextEncoding::utf8;
    return std::string(bytes.substr(kUtf8Mark.size()));
  }
  if (startsWith(kUtf16leMark) || startsWith(kUtf16beMark)) {
    encoding = startsWith(kUtf16leMark) ? TextEncoding::utf16le : TextEncoding::utf16be;
    return Utf16ToUtf8(bytes.substr(2), encoding == TextEncoding::utf16be);
  }
  encoding = TextEncoding::bytes;
  return std::string(bytes);
}

// Empty text still yields the mark, so an emptied Unicode file keeps its encoding for the next
// load.
std::string EncodeProfileText(const std::string& text, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::utf8:
      return std::string(kUtf8Mark) + text;
    case TextEncoding::utf16le:
      return std::string(kUtf16leMark) + Utf8ToUtf16(text, false);
    case TextEncoding::utf16be:
      return std::string(kUtf16beMark) + Utf8ToUtf16(text, true);
    case TextEncoding::bytes:
      break;
  }
  return text;
}

#endif  // !defined(_WIN32)
