// The private-profile (INI) functions on real files, as Wine 8 gives them (measured there):
//
// - A file that starts with a byte-order mark is UTF-8 (EF BB BF), UTF-16LE (FF FE) or UTF-16BE (FE FF)
//   text; any other is read byte for byte. Unicode text is held here as UTF-8, so its ASCII reads as on
//   Windows; other characters come back as UTF-8 where Windows gives them in the ANSI code page (that
//   case is left to the Windows suite).
// - Lines end at a carriage return or a line feed; blanks (and Ctrl-Z) around a line, a key and a value
//   are dropped; empty lines are skipped. A name or a value ends at a NUL byte inside it (after the
//   blanks were dropped). "[name]" starts a section (the name up to the line's last ']', trimmed; anything
//   after it is dropped); other lines are keys, "key=value" or a lone "key" (which has no value). Keys
//   before the first section belong to a nameless one.
// - Names compare without regard to ASCII case, trimmed. Only the first section of a name is searched,
//   and in it the first key of a name.
// - A value read is copied without surrounding quotes when it starts and ends with the same quote
//   character (' or "); the default is copied with trailing spaces dropped. Reads answer the length
//   copied, at most size - 1.
// - GetPrivateProfileIntA reads the text (at most 29 characters) as RtlUnicodeStringToInteger does with
//   base 0: leading blanks, one sign, "0x", "0o" or "0b" (lower case only), digits up to the first other
//   character, wrapped to 32 bits. An absent or empty value gives the default.
// - A write rewrites the whole file in its own encoding (with its byte-order mark) and with CRLF line
//   ends, empty lines gone, names and values trimmed; a new key goes to the end of its section, a new
//   section to the end of the file, a new file is byte text. A null value deletes
//   the key, a null key the section. A file that cannot be written answers FALSE.
// Listing sections or keys (a null section or key on reading) is not provided: it reads as empty.

// Windows has the real functions; this stand-in is for the other systems.
#if !defined(_WIN32)

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Windows.h"
#include "sim/platform/ProfileText.h"

#define SIM_API __attribute__((visibility("default")))

namespace {

struct Key {
  std::string name;
  std::optional<std::string> value;
};

struct Section {
  std::string name;
  std::vector<Key> keys;
};

// The sections of one file; the first is the nameless one.
using Profile = std::vector<Section>;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x1A; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) {
      return false;
    }
  }
  return true;
}

// A name or value as the file gives it: blanks around it dropped, then cut at a NUL inside it.
std::string Field(std::string_view text) {
  text = Trim(text);
  return std::string(text.substr(0, text.find('\0')));
}

bool Load(const char* path, Profile& profile, TextEncoding& encoding) {
  profile.assign(1, Section());
  encoding = TextEncoding::bytes;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    return false;
  }
  std::string bytes;
  char chunk[4096];
  size_t count = 0;
  while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.append(chunk, count);
  }
  std::fclose(file);
  const std::string text = DecodeProfileText(bytes, encoding);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      end = text.size();
    }
    std::string_view line = Trim(std::string_view(text).substr(start, end - start));
    start = end + 1;
    if (line.empty()) {
      continue;
    }
    size_t close = line.rfind(']');
    if (line.front() == '[' && close != std::string_view::npos) {
      profile.push_back(Section{Field(line.substr(1, close - 1)), {}});
      continue;
    }
    size_t equals = line.find('=');
    Key key;
    key.name = Field(line.substr(0, equals));
    if (equals != std::string_view::npos) {
      key.value = Field(line.substr(equals + 1));
    }
    profile.back().keys.push_back(std::move(key));
  }
  return true;
}

bool Save(const char* path, const Profile& profile, TextEncoding encoding) {
  std::string text;
  for (const Section& section : profile) {
    if (!section.name.empty()) {
      text += "[" + section.name + "]\r\n";
    }
    for (const Key& key : section.keys) {
      text += key.name;
      if (key.value) {
        text += "=" + *key.value;
      }
      text += "\r\n";
    }
  }
  const std::string bytes = EncodeProfileText(text, encoding);
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    return false;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

// The first section called name, or null.
Section* FindSection(Profile& profile, std::string_view name) {
  name = Trim(name);
  for (Section& section : profile) {
    if (SameName(section.name, name)) {
      return &section;
    }
  }
  return nullptr;
}

Key* FindKey(Section& section, std::string_view name) {
  name = Trim(name);
  for (Key& key : section.keys) {
    if (SameName(key.name, name)) {
      return &key;
    }
  }
  return nullptr;
}

// Copies at most size - 1 bytes of text and the terminating zero; answers the bytes copied.
DWORD CopyText(char* buffer, std::string_view text, DWORD size) {
  size_t length = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<DWORD>(length);
}

// A value as the reading functions copy it: a surrounding pair of equal quotes dropped.
DWORD CopyValue(char* buffer, std::string_view value, DWORD size) {
  bool quoted =
      value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
  if (!quoted) {
    return CopyText(buffer, value, size);
  }
  value.remove_prefix(1);  // the closing quote is cut only when it was copied
  DWORD length = CopyText(buffer, value, size);
  if (size >= value.size() && length > 0) {
    buffer[--length] = '\0';
  }
  return length;
}

uint32_t ParseInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  uint32_t base = 10;
  if (i + 1 < text.size() && text[i] == '0') {
    char prefix = text[i + 1];
    base = prefix == 'x' ? 16 : prefix == 'o' ? 8 : prefix == 'b' ? 2 : 10;
    if (base != 10) {
      i += 2;
    }
  }
  uint32_t total = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    uint32_t digit = c >= '0' && c <= '9'   ? static_cast<uint32_t>(c - '0')
                     : c >= 'a' && c <= 'z' ? static_cast<uint32_t>(c - 'a' + 10)
                     : c >= 'A' && c <= 'Z' ? static_cast<uint32_t>(c - 'A' + 10)
                                            : 99;
    if (digit >= base) {
      break;
    }
    total = total * base + digit;
  }
  return negative ? 0u - total : total;
}

}  // namespace

extern "C" {

SIM_API DWORD WINAPI GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                              DWORD size, LPCSTR fileName) {
  if (buffer == nullptr || size == 0) {
    return 0;
  }
  // Trailing spaces of the default go, but never its first character.
  std::string_view fallback = defaultValue != nullptr ? defaultValue : "";
  while (fallback.size() > 1 && fallback.back() == ' ') {
    fallback.remove_suffix(1);
  }
  Profile profile;
  TextEncoding encoding = TextEncoding::bytes;
  if (fileName == nullptr || !Load(fileName, profile, encoding)) {
    return CopyText(buffer, fallback, size);
  }
  if (section == nullptr || key == nullptr) {
    buffer[0] = '\0';
    return 0;
  }
  Section* found = FindSection(profile, section);
  Key* entry = found != nullptr ? FindKey(*found, key) : nullptr;
  return CopyValue(buffer, entry != nullptr && entry->value ? std::string_view(*entry->value) : fallback,
                   size);
}

SIM_API UINT WINAPI GetPrivateProfileIntA(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
  char text[30];
  DWORD length = GetPrivateProfileStringA(section, key, "", text, sizeof text, fileName);
  if (length == 0) {
    return static_cast<UINT>(defaultValue);
  }
  return ParseInteger(std::string_view(text, length));
}

SIM_API BOOL WINAPI WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (section == nullptr || fileName == nullptr) {
    return FALSE;
  }
  Profile profile;
  TextEncoding encoding = TextEncoding::bytes;
  Load(fileName, profile, encoding);  // a missing file is an empty one
  Section* found = FindSection(profile, section);
  Key* entry = found != nullptr && key != nullptr ? FindKey(*found, key) : nullptr;
  // The file is written only when something changed.
  if (key == nullptr || value == nullptr) {
    if (key == nullptr && found != nullptr) {
      profile.erase(profile.begin() + (found - profile.data()));
    } else if (entry != nullptr) {
      found->keys.erase(found->keys.begin() + (entry - found->keys.data()));
    } else {
      return TRUE;
    }
    return Save(fileName, profile, encoding) ? TRUE : FALSE;
  }
  std::string text(Trim(value));
  if (entry != nullptr && entry->value == text) {
    return TRUE;
  }
  if (found == nullptr) {
    profile.push_back(Section{std::string(Trim(section)), {}});
    found = &profile.back();
  }
  if (entry == nullptr) {
    found->keys.push_back(Key{std::string(Trim(key)), std::nullopt});
    entry = &found->keys.back();
  }
  entry->value = text;
  return Save(fileName, profile, encoding) ? TRUE : FALSE;
}

}  // extern "C"

#endif  // !defined(_WIN32)
