// A picture of the real palette as the (virtual) screen shows it, written beside the test program as
// palette.png.

#if defined(_WIN32)

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Windows.h"
#include "sim/Host.h"
#include "tests/support/Files.h"

namespace {

// Shows the palette through the simulated host, copies its rectangle from the screen into a 32-bit
// bitmap and saves that as a PNG. The copy takes whatever the screen shows there, so the window is
// redrawn and messages are pumped first. The encoder needs no image library: Png puts the rows
// into a zlib stream, and Chunk frames each part with its length and the checksum from Crc32. The
// file is read back only to compare its size.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

// PNG numbers have the high byte first: the header length 13 becomes 00 00 00 0D.
void PutBig32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<uint8_t>(value >> shift));
  }
}

// The length counts the data alone, while the checksum covers the type and the data. The type must
// have at least four characters.
void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  PutBig32(png, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  PutBig32(png, Crc32(body.data(), body.size()));
}

// An RGB PNG of rows top-down, with the image data in stored (uncompressed) deflate blocks.
std::vector<uint8_t> Png(int width, int height, const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    // rgb must hold width * height * 3 bytes without padding between rows.
    raw.insert(raw.end(), rgb.begin() + y * width * 3, rgb.begin() + (y + 1) * width * 3);
  }
  std::vector<uint8_t> zlib{0x78, 0x01};
  for (size_t at = 0; at < raw.size() || at == 0;) {
    // A stored block has a 16-bit length, so 70000 bytes become a block of 65535 with flag 0 and a
    // last one of 4465 with flag 1. The length is followed by its complement: 4465 is written 71
    // 11 8E EE.
    size_t count = raw.size() - at < 65535 ? raw.size() - at : 65535;
    zlib.push_back(at + count == raw.size() ? 1 : 0);
    zlib.push_back(static_cast<uint8_t>(count & 0xFF));
    zlib.push_back(static_cast<uint8_t>(count >> 8));
    zlib.push_back(static_cast<uint8_t>(~count & 0xFF));
    zlib.push_back(static_cast<uint8_t>((~count >> 8) & 0xFF));
    zlib.insert(zlib.end(), raw.begin() + at, raw.begin() + at + count);
    at += count;
  }
  // Adler-32, which ends a zlib stream, is taken over the rows themselves and not over the block
  // headers. A single byte 1 gives a = 2 and b = 2, stored as 00 02 00 02.
  uint32_t a = 1;
  uint32_t b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBig32(zlib, (b << 16) | a);
  std::vector<uint8_t> header;
  PutBig32(header, static_cast<uint32_t>(width));
  PutBig32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", zlib);
  Chunk(png, "IEND", {});
  return png;
}

// Runs for at least 0.3 seconds even when the queue is empty, which gives painting time to reach
// the screen.
void PumpMessages() {
  for (int round = 0; round < 30; ++round) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(10);
  }
}

TEST(PaletteScreenshot, TheShownPaletteIsWrittenAsPaletteDotPng) {
  sim::Host host;
  ASSERT_TRUE(host.Load());
  ASSERT_EQ(host.Initialise(), 1);
  host.Activate(true);
  HWND palette = FindWindowA(nullptr, "Orvinel");
  ASSERT_NE(palette, nullptr);
  SendMessageA(GetDlgItem(palette, 1005), BM_CLICK, 0, 0);  // "Face" ticked, to show a check mark
  RedrawWindow(palette, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  PumpMessages();

  RECT rect;
  ASSERT_TRUE(GetWindowRect(palette, &rect));
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  ASSERT_GT(width, 0);
  ASSERT_GT(height, 0);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  // The old bitmap is kept to be put back later, as a bitmap should not be deleted while it is
  // selected.
  HGDIOBJ old = SelectObject(memory, bitmap);
  EXPECT_TRUE(BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY));
  // GDI may batch its drawing; the flush completes the copy before the bits are read directly.
  GdiFlush();
  std::vector<uint8_t> rgb;
  const auto* pixels = static_cast<const uint8_t*>(bits);
  // Pixels lie as blue, green, red and an unused byte. At 32 bits rows have no padding, so one
  // index runs through the whole picture.
  for (int i = 0; i < width * height; ++i) {
    rgb.insert(rgb.end(), {pixels[4 * i + 2], pixels[4 * i + 1], pixels[4 * i]});
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);

  // A real picture has more than one colour (frame, caption, buttons, text).
  bool varied = false;
  // Compares each byte with the same channel of the first pixel: byte 7 with byte 1, both green.
  for (size_t i = 3; i < rgb.size() && !varied; ++i) {
    varied = rgb[i] != rgb[i % 3];
  }
  EXPECT_TRUE(varied);

  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string path(exe);
  path = path.substr(0, path.find_last_of("\\/") + 1) + "palette.png";
  std::vector<uint8_t> png = Png(width, height, rgb);
  // The temporary stream closes at the end of the statement, so the file is complete when it is
  // read back.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  EXPECT_EQ(ReadFile(path).size(), png.size()) << path;
  host.Exit();
  EXPECT_TRUE(host.misuseLog.empty());
}

}  // namespace

#endif  // defined(_WIN32)
