// The tool's binding in the host's shortcut file.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "settings/ShortcutKey.h"
#include "tests/SimulatedHostTest.h"
#include "tests/robustness/ProcessMemory.h"
#include "tests/support/Files.h"

namespace {

constexpr const char* kTag = "p 5c07b3e4 2e9a4f71";

std::string Tagged(const std::string& before, const std::string& after = "") { return before + kTag + after; }

void ExpectKey(const ShortcutKey& key, int keyCode, int ctrl, int shift, int alt, const std::string& what) {
  EXPECT_EQ(key.keyCode, keyCode) << what;
  EXPECT_EQ(key.ctrl, ctrl) << what;
  EXPECT_EQ(key.shift, shift) << what;
  EXPECT_EQ(key.alt, alt) << what;
}

TEST(KeyCodeFromText, AnUpperCaseLetterFirstOrTheLeadingDigits) {
  struct Case {
    const char* text;
    int code;
  };
  const Case cases[] = {
      {"K", 75},
      {"A", 65},
      {"Z", 90},
      {"F5", 70},  // a letter wins over what follows it
      {"112", 112},
      {"112x", 112},
      {"0", 0},
      {"007", 7},
      {"k", 0},
      {"", 0},
      {"-5", 0},
      {"@", 0},  // lower case, empty, minus sign, others
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"99999999999999999999", 2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyCodeFromText(c.text), c.code) << '"' << c.text << '"';
  }
}

TEST(ShortcutLine, KeyTextModifiersAndTheTag) {
  struct Case {
    std::string line;
    int keyCode, ctrl, shift, alt;
  };
  const Case cases[] = {
      {Tagged("K cs "), 75, 1, 1, 0},      // Ctrl+Shift+K
      {Tagged("112 "), 112, 0, 0, 0},      // a function key by number, no modifier
      {Tagged("K sc "), 75, 1, 1, 0},      // order does not matter
      {Tagged("K a "), 75, 0, 0, 1},       //
      {Tagged("K xcxcaz "), 75, 1, 0, 1},  // repetition and other characters do not matter
      {Tagged("K C "), 75, 0, 0, 0},       // upper case does not count
      {Tagged("K ", " cs"), 75, 0, 0, 0},  // after the tag nothing counts
      {Tagged("K c ", "123 comment"), 75, 1, 0, 0},
      {Tagged("F5 s "), 70, 0, 1, 0},  //
      {Tagged(" cs "), 0, 1, 1, 0},    // empty key text
      {Tagged("k c "), 0, 1, 0, 0},    // lower-case key text
      {Tagged(""), 0, 0, 0, 0},        // the line begins with the tag
      {Tagged("K"), 75, 0, 0, 0},      // no space before the tag: no modifier text
      {Tagged("112"), 112, 0, 0, 0},   //
      {Tagged("Kcs"), 75, 0, 0, 0},    //
  };
  for (const Case& c : cases) {
    std::optional<ShortcutKey> key = ShortcutFromLine(c.line);
    ASSERT_TRUE(key.has_value()) << c.line;
    ExpectKey(*key, c.keyCode, c.ctrl, c.shift, c.alt, c.line);
  }
  for (const std::string& other :
       {std::string("K cs p 5c07b3e4 2e9a4f7"), std::string("K cs P 5C07B3E4 2E9A4F71"),
        std::string("K cs p 5c07b3e4  2e9a4f71"), std::string()}) {
    EXPECT_FALSE(ShortcutFromLine(other).has_value()) << other;
  }
  // A line is seen up to its first zero byte.
  EXPECT_FALSE(ShortcutFromLine(std::string("K c\0 ", 5) + kTag).has_value());
  EXPECT_TRUE(ShortcutFromLine(Tagged("K c ") + std::string("\0 s", 3)).has_value());
}

// A folder that does not fit the host's buffer is handed over as the whole buffer, without its end.
class ShortcutFile : public SimulatedHostTest {
 protected:
  void SetUp() override {
    SimulatedHostTest::SetUp();
    sim_.SetShortcutFolder(ScratchFolder() + "shortcuts");
    sim_.faults.plan.overlongPath = 1.0;
  }
  void File(const std::string& text) {
    std::string folder = sim_.shortcutFolder();
    std::filesystem::create_directories(folder);
    WriteFile(folder + "/shortcut.dat", text);
  }
};

TEST_F(ShortcutFile, TheFirstTaggedLineIsTheBinding) {
  File("K cs p 11111111 22222222\r\n" + Tagged("112 a ") + "\r\n" + Tagged("K cs ") + "\r\n");
  ExpectKey(ReadShortcutKey(), 112, 0, 0, 1, "first tagged line");
}

TEST_F(ShortcutFile, LinesEndAtLineFeedsOfAnyKindAndLength) {
  std::string longLine(100000, 'x');
  File(longLine + "\n" + std::string("junk\0junk\n", 10) + "\r\n\r\n" + Tagged("Q sc ") + "\r");
  ExpectKey(ReadShortcutKey(), 81, 1, 1, 0, "after a long line and a zero byte, ended by a lone CR");
  File(Tagged("Q ") + std::string(100000, 'c'));  // a long tail after the tag, no final line feed
  ExpectKey(ReadShortcutKey(), 81, 0, 0, 0, "long last line");
  File(std::string(50000, 'c') + "K " + std::string(50000, 's') + " " + kTag + "\n");
  ExpectKey(ReadShortcutKey(), 0, 0, 1, 0, "long modifier text");
}

// Lines far longer than the tag, split anywhere by the reader's blocks: only the first tag counts, and a
// modifier letter counts wherever it stands before it.
TEST_F(ShortcutFile, TagsAndModifiersAreFoundAcrossAnyLengthOfLine) {
  for (size_t filler : {size_t{1}, size_t{17}, size_t{18}, size_t{19}, size_t{65535 - 22}, size_t{65536 - 22},
                        size_t{65536 - 10}, size_t{65536}, size_t{200000}}) {
    const std::string what = "filler " + std::to_string(filler);
    File("K " + std::string(filler, 'x') + "a" + std::string(filler, 'x') + kTag + "\n");
    ExpectKey(ReadShortcutKey(), 75, 0, 0, 1, what + ": modifier far before the tag");
    File("K " + std::string(filler, 'x') + std::string(kTag).substr(0, 18) + "c" + kTag + " s\n");
    ExpectKey(ReadShortcutKey(), 75, 1, 0, 1, what + ": a broken tag is modifier text");
    const std::string digits(filler, '9');
    File(digits + " s" + kTag);
    ExpectKey(ReadShortcutKey(), KeyCodeFromText(digits.c_str()), 0, 1, 0, what + ": long key text");
  }
}

// A shortcut file of one enormous line (a broken file, or not a shortcut file at all) costs time to read
// once, but no memory: the reader keeps a few bytes of the line, not the line.
TEST_F(ShortcutFile, AnEnormousLineCostsNoMemory) {
  constexpr size_t kChunk = 1 << 20;
  constexpr int kChunks = 64;
  std::filesystem::create_directories(sim_.shortcutFolder());
  std::FILE* file = std::fopen((sim_.shortcutFolder() + "/shortcut.dat").c_str(), "wb");
  ASSERT_NE(file, nullptr);
  const std::string chunk(kChunk, 'x');
  ASSERT_EQ(std::fwrite("K ", 1, 2, file), 2u);
  for (int k = 0; k < kChunks; ++k) {
    ASSERT_EQ(std::fwrite(chunk.data(), 1, chunk.size(), file), chunk.size());
  }
  const std::string end = std::string("s") + kTag;
  ASSERT_EQ(std::fwrite(end.data(), 1, end.size(), file), end.size());
  std::fclose(file);
  const uint64_t before = PeakProcessMemory();
  ExpectKey(ReadShortcutKey(), 75, 0, 1, 0, "one line of 64 MB");
  EXPECT_LT(PeakProcessMemory() - before, uint64_t{16} << 20);
}

TEST_F(ShortcutFile, IsReadAfreshAtEveryCall) {
  File(Tagged("A c ") + "\n");
  ExpectKey(ReadShortcutKey(), 65, 1, 0, 0, "first");
  File(Tagged("B s ") + "\n");
  ExpectKey(ReadShortcutKey(), 66, 0, 1, 0, "edited");
}

TEST_F(ShortcutFile, EveryFailureBindsNothing) {
  ExpectKey(ReadShortcutKey(), 0, 0, 0, 0, "no file");
  File("K cs p 11111111 22222222\n\n");
  ExpectKey(ReadShortcutKey(), 0, 0, 0, 0, "no tagged line");
  File(Tagged("K cs ") + "\n");
  std::string folder = sim_.shortcutFolder();
  sim_.SetShortcutFolder("");
  ExpectKey(ReadShortcutKey(), 0, 0, 0, 0, "no folder from the host");
  sim_.SetShortcutFolder(folder + "/");
  ExpectKey(ReadShortcutKey(), 75, 1, 1, 0,
            "a separator at the folder's end is kept: '//' still names the file");
}

// The folder and "/shortcut.dat" must fit the host's path buffer with the terminating zero; a folder
// handed over without its end is none.
TEST_F(ShortcutFile, APathBeyondTheHostsBufferIsNoFile) {
  std::string base = sim_.shortcutFolder();
  std::string fits = base + "/" + std::string(kHostPathSize - 1 - 13 - base.size() - 1, 'd');
  ASSERT_EQ(fits.size() + 13, static_cast<size_t>(kHostPathSize - 1));
  for (const std::string& folder : {fits, fits + "e"}) {
    sim_.SetShortcutFolder(folder);
    File(Tagged("K cs ") + "\n");
  }
  sim_.SetShortcutFolder(fits);
  ExpectKey(ReadShortcutKey(), 75, 1, 1, 0, "just fits");
  sim_.SetShortcutFolder(fits + "e");
  ExpectKey(ReadShortcutKey(), 0, 0, 0, 0, "one byte too long");
  sim_.SetShortcutFolder(fits + std::string(kHostPathSize, 'e'));
  ExpectKey(ReadShortcutKey(), 0, 0, 0, 0, "a folder that fills the host's whole buffer");
}

}  // namespace
