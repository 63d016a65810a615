// MakeCursor PICTURE.txt OUT.cur: makes a 32 x 32, 16-colour Windows cursor file from a picture kept as
// text. A build-machine tool: it runs while the plug-in is built, also for the cross build.
//
// The picture file, line by line ('#' starts a comment, blank lines are skipped before "picture"):
//
//   size 32 32                   width and height in pixels (only 32 x 32 is made)
//   hotspot X Y                  the pixel that points, from the top-left
//   colour C RRGGBB              the character C stands for that colour (hex red, green, blue)
//   colour C transparent         the character C lets the screen show through
//   picture                      then one line of characters a pixel row, top row first
//
// At most 16 colours, black among them (a transparent pixel is black in the colour bitmap, masked out).
// Any fault in the picture stops the build with a message naming the line.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 32;
constexpr int kColours = 16;

struct Picture {
  int hotspotX = -1;
  int hotspotY = -1;
  std::vector<uint32_t> palette{0x000000};  // 0x00RRGGBB; index 0 is black
  std::map<char, int> index;                // character -> palette index, -1 transparent
  std::vector<std::string> rows;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& message) {
  std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, message.c_str());
  std::exit(1);
}

Picture ReadPicture(const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    Fail(file, 0, "cannot be read");
  }
  Picture picture;
  bool inPicture = false;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (!text.empty() && text.back() == '\r') {
      text.pop_back();
    }
    if (inPicture) {
      if (static_cast<int>(picture.rows.size()) == kSize) {
        Fail(file, line, "more than 32 picture rows");
      }
      if (static_cast<int>(text.size()) != kSize) {
        Fail(file, line, "a picture row must have 32 characters");
      }
      for (char c : text) {
        if (picture.index.count(c) == 0) {
          Fail(file, line, std::string("character '") + c + "' is not in the legend");
        }
      }
      picture.rows.push_back(text);
      continue;
    }
    std::istringstream words(text.substr(0, text.find('#')));
    std::string word;
    if (!(words >> word)) {
      continue;
    }
    if (word == "size") {
      int width = 0;
      int height = 0;
      if (!(words >> width >> height) || width != kSize || height != kSize) {
        Fail(file, line, "size must be 32 32");
      }
    } else if (word == "hotspot") {
      if (!(words >> picture.hotspotX >> picture.hotspotY) || picture.hotspotX < 0 ||
          picture.hotspotX >= kSize || picture.hotspotY < 0 || picture.hotspotY >= kSize) {
        Fail(file, line, "hotspot needs X and Y inside the picture");
      }
    } else if (word == "colour") {
      std::string character;
      std::string value;
      if (!(words >> character >> value) || character.size() != 1 || picture.index.count(character[0]) != 0) {
        Fail(file, line, "colour needs one new character and a value");
      }
      if (value == "transparent") {
        picture.index[character[0]] = -1;
        continue;
      }
      char* end = nullptr;
      uint32_t rgb = static_cast<uint32_t>(std::strtoul(value.c_str(), &end, 16));
      if (value.size() != 6 || *end != '\0') {
        Fail(file, line, "a colour is six hex digits RRGGBB");
      }
      int slot = 0;
      while (slot < static_cast<int>(picture.palette.size()) && picture.palette[slot] != rgb) {
        ++slot;
      }
      if (slot == static_cast<int>(picture.palette.size())) {
        if (slot == kColours) {
          Fail(file, line, "more than 16 colours");
        }
        picture.palette.push_back(rgb);
      }
      picture.index[character[0]] = slot;
    } else if (word == "picture") {
      inPicture = true;
    } else {
      Fail(file, line, "unknown line '" + word + "'");
    }
  }
  if (picture.hotspotX < 0) {
    Fail(file, line, "no hotspot");
  }
  if (static_cast<int>(picture.rows.size()) != kSize) {
    Fail(file, line, "the picture needs 32 rows");
  }
  return picture;
}

void Put16(std::vector<uint8_t>& out, unsigned value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// The .cur file: the cursor directory with one entry, then a 4-bit BITMAPINFOHEADER image of double
// height (colour bitmap, then the AND mask), rows bottom-up.
std::vector<uint8_t> CursorFile(const Picture& picture) {
  constexpr uint32_t kHeaderSize = 40;
  constexpr uint32_t kColourRowBytes = kSize / 2;
  constexpr uint32_t kMaskRowBytes = kSize / 8;
  constexpr uint32_t kImageBytes = kHeaderSize + kColours * 4 + (kColourRowBytes + kMaskRowBytes) * kSize;
  constexpr uint32_t kImageOffset = 6 + 16;

  std::vector<uint8_t> out;
  Put16(out, 0);  // reserved
  Put16(out, 2);  // cursor
  Put16(out, 1);  // one image
  out.push_back(kSize);
  out.push_back(kSize);
  out.push_back(kColours);
  out.push_back(0);
  Put16(out, static_cast<unsigned>(picture.hotspotX));
  Put16(out, static_cast<unsigned>(picture.hotspotY));
  Put32(out, kImageBytes);
  Put32(out, kImageOffset);

  Put32(out, kHeaderSize);
  Put32(out, kSize);
  Put32(out, 2 * kSize);
  Put16(out, 1);  // planes
  Put16(out, 4);  // bits a pixel
  Put32(out, 0);  // uncompressed
  Put32(out, (kColourRowBytes + kMaskRowBytes) * kSize);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, kColours);
  Put32(out, 0);
  for (int i = 0; i < kColours; ++i) {
    uint32_t rgb = i < static_cast<int>(picture.palette.size()) ? picture.palette[i] : 0;
    out.push_back(static_cast<uint8_t>(rgb & 0xFF));          // blue
    out.push_back(static_cast<uint8_t>((rgb >> 8) & 0xFF));   // green
    out.push_back(static_cast<uint8_t>((rgb >> 16) & 0xFF));  // red
    out.push_back(0);
  }
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; x += 2) {
      int left = picture.index.at(picture.rows[y][x]);
      int right = picture.index.at(picture.rows[y][x + 1]);
      out.push_back(static_cast<uint8_t>(((left < 0 ? 0 : left) << 4) | (right < 0 ? 0 : right)));
    }
  }
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; x += 8) {
      unsigned bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (picture.index.at(picture.rows[y][x + bit]) < 0) {
          bits |= 0x80u >> bit;
        }
      }
      out.push_back(static_cast<uint8_t>(bits));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: MakeCursor PICTURE.txt OUT.cur\n");
    return 2;
  }
  std::vector<uint8_t> bytes = CursorFile(ReadPicture(argv[1]));
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
