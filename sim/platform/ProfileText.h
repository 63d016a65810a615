#pragma once

// The text of a private-profile file and its encoding, as Windows tells them apart: a byte-order mark
// makes it UTF-8 (EF BB BF), UTF-16LE (FF FE) or UTF-16BE (FE FF) text, held here as UTF-8; without one
// it is byte text, taken as it is. An odd last byte of UTF-16 is dropped; what does not decode becomes
// U+FFFD.

#include <string>
#include <string_view>

enum class TextEncoding { bytes, utf8, utf16le, utf16be };

// The text of a file's bytes (UTF-8 for a Unicode file, without its mark), and the file's encoding.
std::string DecodeProfileText(std::string_view bytes, TextEncoding& encoding);
// The bytes of a file of that encoding, with its mark, holding text.
std::string EncodeProfileText(const std::string& text, TextEncoding encoding);
