// The resources of Orvinel.dll as Windows reads them back: dialog 106 and the cursors 103 and 104.

#if defined(_WIN32)

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "palette/Resource.h"
#include "platform/Windows.h"

namespace {

// Reads a resource's bytes in order (little-endian words, UTF-16 strings of ASCII text).
class ResourceReader {
 public:
  // Keeps the pointer without copying, so the module that holds the resource must stay loaded
  // while the reader is used.
  ResourceReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // Gives 0 when fewer than two bytes are left, which looks like a real zero; overrun() tells them
  // apart.
  uint16_t Word() {
    uint16_t value = 0;
    Take(&value, 2);
    return value;
  }
  uint32_t Dword() {
    uint32_t value = 0;
    Take(&value, 4);
    return value;
  }
  int16_t Short() { return static_cast<int16_t>(Word()); }
  // Reads up to and including the zero word. A missing terminator ends the loop too, because reads
  // past the end give 0.
  std::string Text() {
    std::string text;
    for (uint16_t c = Word(); c != 0; c = Word()) {
      text += c < 128 ? static_cast<char>(c) : '?';
    }
    return text;
  }
  // Rounds up to a multiple of 4 counted from the start of the resource: 5 becomes 8, and 8 stays
  // 8.
  void AlignToDword() { at_ = (at_ + 3) & ~size_t{3}; }
  bool overrun() const { return overrun_; }

 private:
  // Copies all the bytes or none. With 3 bytes and at_ at 2, a word would end at 4, so nothing is
  // copied and at_ stays; the flag is never cleared again.
  void Take(void* out, size_t count) {
    if (at_ + count > size_) {
      overrun_ = true;
      return;
    }
    std::memcpy(out, data_ + at_, count);
    at_ += count;
  }
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  bool overrun_ = false;
};

class DllResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // As a data file the DLL is mapped for its resources without running its code.
    module_ = LoadLibraryExA(ORVINEL_PLUGIN_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override { FreeLibrary(module_); }
  // A missing resource gives an empty reader, so later reads return 0 and set the overrun flag
  // instead of following a null pointer.
  ResourceReader Resource(int id, LPCSTR type) {
    HRSRC found = FindResourceA(module_, MAKEINTRESOURCEA(id), type);
    EXPECT_NE(found, nullptr) << id;
    if (found == nullptr) {
      return ResourceReader(nullptr, 0);
    }
    return ResourceReader(static_cast<const uint8_t*>(LockResource(LoadResource(module_, found))),
                          SizeofResource(module_, found));
  }
  HMODULE module_ = nullptr;
};

TEST_F(DllResources, ThePaletteTemplateIsTheClassicDialogOfTheTable) {
  ResourceReader dialog = Resource(IDD_PALETTE, MAKEINTRESOURCEA(5));  // RT_DIALOG
  EXPECT_EQ(dialog.Dword(), 0x80C008CCu);
  EXPECT_EQ(dialog.Dword(), 0u);  // extended style
  ASSERT_EQ(dialog.Word(), 3);    // controls
  EXPECT_EQ(dialog.Short(), 0);
  EXPECT_EQ(dialog.Short(), 0);
  EXPECT_EQ(dialog.Short(), 42);
  EXPECT_EQ(dialog.Short(), 54);
  EXPECT_EQ(dialog.Word(), 0);  // no menu
  EXPECT_EQ(dialog.Word(), 0);  // the standard dialog class
  EXPECT_EQ(dialog.Text(), "Orvinel");
  EXPECT_EQ(dialog.Word(), 8);
  EXPECT_EQ(dialog.Text(), "Ms Shell Dlg");
  struct Control {
    int id;
    const char* text;
    uint32_t style;
    int x, y, width, height;
  };
  // The rows stand in template order, since the reader only moves forward.
  const Control controls[] = {
      {1003, "MOVE", 0x50001809, 4, 5, 34, 14},
      {1000, "DRAW", 0x50001809, 4, 19, 34, 14},
      {1005, "Face", 0x50010003, 6, 39, 31, 8},
  };
  for (const Control& control : controls) {
    // Each control starts on a 4-byte boundary. One with a four-letter text takes 18 bytes of
    // fixed fields, 4 of class, 10 of text and 2 of creation data, 34 in all, so 2 bytes of
    // padding come before the next.
    dialog.AlignToDword();
    EXPECT_EQ(dialog.Dword(), control.style) << control.text;
    EXPECT_EQ(dialog.Dword(), 0u) << control.text;
    EXPECT_EQ(dialog.Short(), control.x) << control.text;
    EXPECT_EQ(dialog.Short(), control.y) << control.text;
    EXPECT_EQ(dialog.Short(), control.width) << control.text;
    EXPECT_EQ(dialog.Short(), control.height) << control.text;
    EXPECT_EQ(dialog.Word(), control.id) << control.text;
    EXPECT_EQ(dialog.Word(), 0xFFFF) << control.text;  // a predefined class ...
    EXPECT_EQ(dialog.Word(), 0x0080) << control.text;  // ... the button
    EXPECT_EQ(dialog.Text(), control.text);
    EXPECT_EQ(dialog.Word(), 0) << control.text;  // no creation data
  }
  // Shows that the zeros accepted above were really in the template and not the result of reading
  // past its end.
  EXPECT_FALSE(dialog.overrun());
}

TEST_F(DllResources, BothCursorsAre32By32In16ColoursWithTheirHotspotAt1And4) {
  for (int id : {IDC_CURSOR_DRAW, IDC_CURSOR_MOVE}) {
    ResourceReader group = Resource(id, MAKEINTRESOURCEA(12));  // RT_GROUP_CURSOR
    EXPECT_EQ(group.Word(), 0) << id;
    EXPECT_EQ(group.Word(), 2) << id;  // cursors
    ASSERT_EQ(group.Word(), 1) << id;
    EXPECT_EQ(group.Word(), 32) << id;
    EXPECT_EQ(group.Word(), 64) << id;  // colour and mask bitmaps
    // The values are not checked, but they must be read to reach the image's id behind them.
    group.Word();                       // planes and bit count as the resource compiler fills them
    group.Word();
    group.Dword();
    int image = group.Word();
    // After an overrun the id would be a made-up 0, so the test stops before looking it up.
    ASSERT_FALSE(group.overrun());
    ResourceReader cursor = Resource(image, MAKEINTRESOURCEA(1));  // RT_CURSOR
    EXPECT_EQ(cursor.Word(), 1) << id;                             // hotspot
    EXPECT_EQ(cursor.Word(), 4) << id;
    EXPECT_EQ(cursor.Dword(), 40u) << id;  // BITMAPINFOHEADER
    EXPECT_EQ(cursor.Dword(), 32u) << id;
    EXPECT_EQ(cursor.Dword(), 64u) << id;
    EXPECT_EQ(cursor.Word(), 1) << id;
    EXPECT_EQ(cursor.Word(), 4) << id;  // 16 colours
    EXPECT_FALSE(cursor.overrun());
  }
  // Loaded as cursors, the system sees the same hotspot and size.
  HMODULE loaded = LoadLibraryA(ORVINEL_PLUGIN_PATH);
  ASSERT_NE(loaded, nullptr);
  for (int id : {IDC_CURSOR_DRAW, IDC_CURSOR_MOVE}) {
    HCURSOR cursor = LoadCursorA(loaded, MAKEINTRESOURCEA(id));
    ASSERT_NE(cursor, nullptr) << id;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info)) << id;
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 1u) << id;
    EXPECT_EQ(info.yHotspot, 4u) << id;
    BITMAP bitmap{};
    // A black and white cursor has no colour bitmap, so this also shows that the colours survived
    // loading.
    ASSERT_NE(info.hbmColor, nullptr) << id;
    GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 32) << id;
    EXPECT_EQ(bitmap.bmHeight, 32) << id;
    // GetIconInfo creates both bitmaps for the caller, who must delete them. The cursor from
    // LoadCursor is shared and is not destroyed here.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
  FreeLibrary(loaded);
}

}  // namespace

#endif  // defined(_WIN32)
