// The private-profile functions as the plug-in meets them: the real ones under Wine, the simulated
// host's natively. The same expectations hold for both (measured on Wine 8).

#include <gtest/gtest.h>

#include <string>

#include "platform/Windows.h"
#include "tests/support/Files.h"

namespace {

// Keys before any section, doubled names, odd spacing, quotes, a key without '=', a broken section
// header, a spaced section name with text after it, a Ctrl-Z, CRLF and LF line ends.
constexpr const char* kSample =
    "  top = 1  \r\n"
    "[Sec]\r\n"
    "A=0x10\r\n"
    "B=55zz\n"
    "C=+5\r\n"
    "D=\"12\"\r\n"
    "E=-20\r\n"
    "F=4294967301\r\n"
    "G=0X10\r\n"
    "H= \"quoted  \" \r\n"
    "J=\"unbalanced\r\n"
    "K\r\n"
    "  L  =   spaced value   \r\n"
    "M=\r\n"
    "N=0o17\r\n"
    "P=  -  5\r\n"
    "R=99999999999999999999999\r\n"
    "S=\"\"\r\n"
    "T=12345678901234567890123456789012345\r\n"
    "B=dup\r\n"
    "\r\n"
    "; a comment\r\n"
    "[sec]\r\n"
    "A=second\r\n"
    "[Bad\r\n"
    "U=7\r\n"
    "[ Spaced ] junk\r\n"
    "V=8\r\n"
    "z=1\x1a\r\n";

class Profile : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ScratchFolder() + "settings.ini";
    WriteFile(path_, kSample);
  }
  std::string Text(const char* section, const char* key, const char* fallback = "dflt", DWORD size = 64) {
    char buffer[64];
    DWORD length = GetPrivateProfileStringA(section, key, fallback, buffer, size, path_.c_str());
    EXPECT_EQ(length, std::string(buffer).size()) << key;
    return buffer;
  }
  int Int(const char* section, const char* key) {
    return static_cast<int>(GetPrivateProfileIntA(section, key, 777, path_.c_str()));
  }
  std::string path_;
};

TEST_F(Profile, ReadsTextsAndNumbersAsWindowsDoes) {
  struct Case {
    const char* section;
    const char* key;
    const char* text;
    int number;
  };
  const Case cases[] = {
      {"SEC", "a", "0x10", 16},         // names without regard to case; hex with "0x"
      {"Sec", "B", "55zz", 55},         // the first of two keys; digits up to a letter
      {"Sec", "C", "+5", 5},            //
      {"Sec", "D", "12", 12},           // surrounding quotes go
      {"Sec", "E", "-20", -20},         //
      {"Sec", "F", "4294967301", 5},    // wrapped to 32 bits
      {"Sec", "G", "0X10", 0},          // only a lower-case x makes hex
      {"Sec", "H", "quoted  ", 0},      // blanks inside the quotes stay
      {"Sec", "J", "\"unbalanced", 0},  // one quote stays
      {"Sec", "K", "dflt", 777},        // a key without '=' has no value
      {"Sec", "L", "spaced value", 0},  // blanks around names and values go
      {"Sec", "M", "", 777},            // empty: the number's default
      {"Sec", "N", "0o17", 15},         //
      {"Sec", "P", "-  5", 0},          // no blanks after the sign
      {"Sec", "R", "99999999999999999999999", -159383553},
      {"Sec", "S", "", 777},                                            // "" is empty
      {"Sec", "T", "12345678901234567890123456789012345", 1849262357},  // the number of 29 characters
      {"Sec", "U", "dflt", 777},        // only the first section of a name counts
      {"Bad", "U", "dflt", 777},        // "[Bad" is a key, not a section
      {"Spaced", "V", "8", 8},          // section names trimmed, text after ']' dropped
      {" Spaced ", "z", "1", 1},        // looked-up names trimmed; Ctrl-Z is a blank
      {"", "top", "1", 1},              // keys before the first section
      {"Sec", "missing", "dflt", 777},  //
      {"Nowhere", "A", "dflt", 777},    //
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(c.section, c.key), c.text) << c.section << " " << c.key;
    EXPECT_EQ(Int(c.section, c.key), c.number) << c.section << " " << c.key;
  }
}

TEST_F(Profile, CutsTextsToTheBufferAndTrimsTheDefault) {
  EXPECT_EQ(Text("Sec", "L", "", 6), "space");
  EXPECT_EQ(Text("Sec", "D", "", 3), "1");  // the closing quote was cut, one more character goes
  EXPECT_EQ(Text("Sec", "D", "", 4), "12");
  EXPECT_EQ(Text("Sec", "missing", "  long default  ", 5), "  lo");
  EXPECT_EQ(Text("Sec", "missing", "dflt  "), "dflt");
  std::string missingFile = path_ + ".absent";
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileStringA("Sec", "A", "none", buffer, sizeof buffer, missingFile.c_str()), 4u);
  EXPECT_STREQ(buffer, "none");
  EXPECT_EQ(GetPrivateProfileIntA("Sec", "A", -3, missingFile.c_str()), static_cast<UINT>(-3));
}

TEST_F(Profile, WritesRewriteTheFileInItsOwnForm) {
  EXPECT_TRUE(WritePrivateProfileStringA("sec", "b", "  new ", path_.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("Plugin.X", "winPosX", "-20", path_.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("Plugin.X", "winPosY", "30", path_.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("Plugin.X", "winPosX", "40", path_.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("Sec", "C", nullptr, path_.c_str()));
  EXPECT_EQ(Text("Sec", "B"), "new");
  EXPECT_EQ(Int("plugin.x", "winposx"), 40);
  EXPECT_EQ(Text("Sec", "C"), "dflt");
  std::string file = ReadFile(path_);
  EXPECT_EQ(file.substr(0, 30), "top=1\r\n[Sec]\r\nA=0x10\r\nB=new\r\nD") << file;
  EXPECT_NE(file.find("B=dup\r\n; a comment\r\n[sec]\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("[Bad\r\nU=7\r\n[Spaced]\r\nV=8\r\nz=1\r\n[Plugin.X]\r\nwinPosX=40\r\nwinPosY=30\r\n"),
            std::string::npos)
      << file;
  EXPECT_EQ(file.find("C=+5"), std::string::npos) << file;
}

TEST_F(Profile, AWriteMakesAMissingFileButNotAMissingFolder) {
  std::string fresh = path_ + ".new";
  EXPECT_TRUE(WritePrivateProfileStringA("S1", "k", "v", fresh.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("S2", "k2", "v2", fresh.c_str()));
  EXPECT_EQ(ReadFile(fresh), "[S1]\r\nk=v\r\n[S2]\r\nk2=v2\r\n");
  std::string noFolder = path_ + ".folder/settings.ini";
  EXPECT_FALSE(WritePrivateProfileStringA("S1", "k", "v", noFolder.c_str()));
}

}  // namespace

namespace {

// text as UTF-16 code units of its bytes, little- or big-endian, after a byte-order mark.
std::string Utf16(const std::string& text, bool bigEndian = false) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : text) {
    bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  }
  return bytes;
}

// Files as another program may leave them: a UTF-8 or UTF-16 byte-order mark, carriage returns alone as
// line ends, NUL bytes inside a line. Windows (measured on Wine 8) and the simulated host read them alike.
TEST(ProfileFiles, ReadsMarksLineEndsAndNulBytesAsWindowsDoes) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string bytes;
    const char* section;
    const char* key;
    const char* text;
    int number;
  };
  const std::string nul =
      "[Sec]\r\nA=12 \0x\r\nB=\0\r\n\0C=4\r\nE=\"5\"\0zz\r\n[T\0x]\r\nC=6\r\nD\0=7\r\n[\0U]\r\nF=6\r\n"s;
  const Case cases[] = {
      {"UTF-8 mark", "\xEF\xBB\xBF[Sec]\r\nA=1\r\n", "Sec", "A", "1", 1},
      {"UTF-8 mark, a key before any section", "\xEF\xBB\xBFtop=5\r\n[Sec]\r\nA=1\r\n", "", "top", "5", 5},
      {"UTF-8 mark only", "\xEF\xBB\xBF", "Sec", "A", "dflt", 777},
      {"half a UTF-8 mark", "\xEF\xBB[Sec]\r\nA=1\r\n", "Sec", "A", "dflt", 777},
      {"two UTF-8 marks", "\xEF\xBB\xBF\xEF\xBB\xBF[Sec]\r\nA=1\r\n", "Sec", "A", "dflt", 777},
      {"a blank before the mark", " \xEF\xBB\xBF[Sec]\r\nA=1\r\n", "Sec", "A", "dflt", 777},
      {"carriage returns only", "[Sec]\rA=1\rB=2\r[T]\rC=3\r", "Sec", "B", "2", 2},
      {"carriage returns only, second section", "[Sec]\rA=1\rB=2\r[T]\rC=3\r", "T", "C", "3", 3},
      {"mixed line ends", "[Sec]\rA=1\nB=2\r\n[T]\rC=3", "Sec", "A", "1", 1},
      {"mixed line ends, last line", "[Sec]\rA=1\nB=2\r\n[T]\rC=3", "T", "C", "3", 3},
      {"CR CR LF", "[Sec]\r\r\nA=1\r\r\nB=2\n\r", "Sec", "B", "2", 2},
      {"UTF-16LE", Utf16("[Sec]\r\nA=12\r\n"), "Sec", "A", "12", 12},
      {"UTF-16BE", Utf16("[Sec]\r\nA=12\r\n", true), "Sec", "A", "12", 12},
      {"UTF-16LE without a mark", Utf16("[Sec]\r\nA=12\r\n").substr(2), "Sec", "A", "dflt", 777},
      {"UTF-16LE, an odd last byte", Utf16("[Sec]\r\nA=12\r\n") + "X", "Sec", "A", "12", 12},
      {"UTF-16LE, carriage returns only", Utf16("[Sec]\rA=7\r"), "Sec", "A", "7", 7},
      {"UTF-16LE, a NUL in a value",
       Utf16("[Sec]\r\nA=1\0"s
             "2\r\n"),
       "Sec", "A", "1", 1},
      {"UTF-16LE mark only", Utf16(""), "Sec", "A", "dflt", 777},
      {"NUL after blanks in a value", nul, "Sec", "A", "12 ", 12},
      {"NUL as the value", nul, "Sec", "B", "", 777},
      {"NUL before a key", nul, "Sec", "C", "dflt", 777},
      {"NUL after a quoted value", nul, "Sec", "E", "5", 5},
      {"NUL in a section name", nul, "T", "C", "6", 6},
      {"NUL after a key", nul, "T", "D", "7", 7},
      {"NUL as a section name, its key", nul, "", "F", "dflt", 777},
  };
  const std::string path = ScratchFolder() + "settings.ini";
  for (const Case& c : cases) {
    WriteFile(path, c.bytes);
    char buffer[64];
    DWORD length = GetPrivateProfileStringA(c.section, c.key, "dflt", buffer, sizeof buffer, path.c_str());
    EXPECT_EQ(std::string(buffer, length), c.text) << c.what;
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA(c.section, c.key, 777, path.c_str())), c.number)
        << c.what;
  }
}

// A write keeps the file's encoding and mark, and gives every line CRLF.
TEST(ProfileFiles, AWriteKeepsTheFilesEncoding) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"UTF-8", "\xEF\xBB\xBF[Sec]\r\nA=1\r\n", "\xEF\xBB\xBF[Sec]\r\nA=1\r\nB=2\r\n"},
      {"UTF-16LE", Utf16("[Sec]\r\nA=1\r\n"), Utf16("[Sec]\r\nA=1\r\nB=2\r\n")},
      {"UTF-16BE", Utf16("[Sec]\r\nA=1\r\n", true), Utf16("[Sec]\r\nA=1\r\nB=2\r\n", true)},
      {"carriage returns only", "[Sec]\rA=1\r", "[Sec]\r\nA=1\r\nB=2\r\n"},
  };
  const std::string path = ScratchFolder() + "settings.ini";
  for (const Case& c : cases) {
    WriteFile(path, c.before);
    EXPECT_TRUE(WritePrivateProfileStringA("Sec", "B", "2", path.c_str())) << c.what;
    EXPECT_EQ(ReadFile(path), c.after) << c.what;
  }
}

// Other characters of a Unicode file come back in the system's ANSI code page on Windows, which the
// simulated host does not have: it gives them as UTF-8.
TEST(ProfileFiles, OtherCharactersOfAUnicodeFile) {
#if defined(_WIN32)
  char ansi[8] = {};
  ASSERT_GT(WideCharToMultiByte(CP_ACP, 0, L"x\u00e9y", 3, ansi, sizeof ansi, nullptr, nullptr), 0);
  const std::string expected = ansi;
#else
  const std::string expected = "x\xC3\xA9y";
#endif
  const std::string path = ScratchFolder() + "settings.ini";
  for (const std::string& bytes :
       {std::string("\xEF\xBB\xBF[Sec]\r\nA=x\xC3\xA9y\r\n"),
        Utf16("[Sec]\r\nA=x") + "\xE9" + std::string(1, '\0') + Utf16("y\r\n").substr(2)}) {
    WriteFile(path, bytes);
    char buffer[16];
    DWORD length = GetPrivateProfileStringA("Sec", "A", "", buffer, sizeof buffer, path.c_str());
    EXPECT_EQ(std::string(buffer, length), expected);
  }
}

}  // namespace
