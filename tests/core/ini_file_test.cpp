// Settings read and written a line at a time in a protected file's plain text.
#include "records/ini_file.h"

#include <gtest/gtest.h>

#include <optional>

#include "tools/headless/headless_platform.h"

namespace vozi {
namespace {

// The path is only a key in the headless platform's file map.
constexpr const char* kPath = "/vozi/settings.scfg";

struct ReadCase {
  // Printed with a failing check to identify the case.
  const char* what;
  const char* text;
  const char* section;
  const char* key;
  // An empty string when no value should be found.
  const char* expected;
};

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, FindsTheValue) {
  const ReadCase& c = GetParam();
  HeadlessPlatform desktop;
  desktop.files[kPath] = c.text;
  // "qorvel" is passed as given in every call in this file.
  EXPECT_EQ(readIniValue(desktop, kPath, "qorvel", c.section, c.key), c.expected) << c.what;
}

// The cases show these rules: section names match regardless of case, while keys match exactly
// once ASCII and full-width spaces around them are dropped. A tab is not dropped, and a header
// must start its line. A line with two "=" signs or with nothing after "=" yields nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTest,
    ::testing::Values(
        ReadCase{"the value as stored, leading spaces kept", "[GAME]\r\n1=  王 x \r\n", "GAME", "1",
                 "  王 x "},
        ReadCase{"header in another case", "[game]\r\n1=v\r\n", "GAME", "1", "v"},
        ReadCase{"key with spaces around it", "[GAME]\r\n 1 =v\r\n", "GAME", "1", "v"},
        ReadCase{"key with full-width spaces around it", "[GAME]\r\n\u30001\u3000=v\r\n", "GAME",
                 "1", "v"},
        ReadCase{"a tab is not a space", "[GAME]\r\n\t1=v\r\n", "GAME", "1", ""},
        ReadCase{"key in another case", "[GAME]\r\nkey=v\r\n", "GAME", "KEY", ""},
        ReadCase{"two \"=\" in the line", "[GAME]\r\n1=a=b\r\n", "GAME", "1", ""},
        ReadCase{"nothing after the \"=\"", "[GAME]\r\n1=\r\n", "GAME", "1", ""},
        ReadCase{"key in another section", "[GAME]\r\n[OTHER]\r\n1=v\r\n", "GAME", "1", ""},
        ReadCase{"second section", "[GAME]\r\n1=a\r\n[OTHER]\r\n1=b\r\n", "OTHER", "1", "b"},
        ReadCase{"header with spaces is not the section's", " [GAME]\r\n1=v\r\n", "GAME", "1", ""},
        ReadCase{"missing section", "[OTHER]\r\n1=v\r\n", "GAME", "1", ""},
        ReadCase{"lines ended by LF alone", "[GAME]\n2=b\n", "GAME", "2", "b"}));

TEST(IniRead, AFileThatIsMissingOrDoesNotOpenGivesNothing) {
  HeadlessPlatform desktop;
  // Having no file at all gives an empty string.
  EXPECT_EQ(readIniValue(desktop, kPath, "qorvel", "GAME", "1"), "");
  desktop.files[kPath] = "[GAME]\r\n1=v\r\n";
  // A file in damagedFiles fails to open, so the read gives an empty string even though the key is
  // stored.
  desktop.damagedFiles.insert(kPath);
  EXPECT_EQ(readIniValue(desktop, kPath, "qorvel", "GAME", "1"), "");
}

struct WriteCase {
  const char* what;
  std::optional<const char*> before;  // nullopt: no file
  const char* section;
  const char* key;
  const char* value;
  // The value writeIniValue is expected to return.
  bool written;
  std::optional<const char*> after;  // nullopt: still no file
};

class IniWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWriteTest, ChangesOnlyWhatItMust) {
  const WriteCase& c = GetParam();
  HeadlessPlatform desktop;
  // Without before, the map has no entry, which stands for no file.
  if (c.before) desktop.files[kPath] = *c.before;
  EXPECT_EQ(writeIniValue(desktop, kPath, "qorvel", c.section, c.key, c.value), c.written)
      << c.what;
  // The file text is compared byte for byte, CR LF line ends included.
  if (c.after) {
    ASSERT_TRUE(desktop.files.count(kPath)) << c.what;
    EXPECT_EQ(desktop.files.at(kPath), *c.after) << c.what;
  } else {
    EXPECT_FALSE(desktop.files.count(kPath)) << c.what;
  }
}

// The cases show these rules: a replaced key keeps its place and its spelling, a new key goes at
// the end of its section, and a new section goes at the end of the file. A missing line end or a
// lone CR is completed to CR LF first. An empty value, a value of spaces only or a key of spaces
// only writes nothing and creates no file.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWriteTest,
    ::testing::Values(WriteCase{"a missing file is created", std::nullopt, "GAME", "1", "v", true,
                                "[GAME]\r\n1=v\r\n"},
                      WriteCase{"a key is replaced at its old place", "[GAME]\r\n1=a\r\n2=b\r\n",
                                "GAME", "1", "longer", true, "[GAME]\r\n1=longer\r\n2=b\r\n"},
                      WriteCase{"the key keeps its spelling", "[GAME]\r\n 1 =a\r\n", "GAME", "1",
                                "b", true, "[GAME]\r\n 1 =b\r\n"},
                      WriteCase{"a line with two \"=\" is replaced", "[GAME]\r\n1=a=b\r\n", "GAME",
                                "1", "c", true, "[GAME]\r\n1=c\r\n"},
                      WriteCase{"a new key ends its section", "[GAME]\r\n1=a\r\n[OTHER]\r\n2=b\r\n",
                                "GAME", "2", "c", true,
                                "[GAME]\r\n1=a\r\n2=c\r\n[OTHER]\r\n2=b\r\n"},
                      WriteCase{"a new key at the end of the file", "[OTHER]\r\n[GAME]\r\n1=a\r\n",
                                "GAME", "2", "b", true, "[OTHER]\r\n[GAME]\r\n1=a\r\n2=b\r\n"},
                      WriteCase{"a new section at the end", "[OTHER]\r\nx=y\r\n", "GAME", "1", "v",
                                true, "[OTHER]\r\nx=y\r\n[GAME]\r\n1=v\r\n"},
                      WriteCase{"a last line without a line break keeps its own line",
                                "[OTHER]\r\nx=y", "GAME", "1", "v", true,
                                "[OTHER]\r\nx=y\r\n[GAME]\r\n1=v\r\n"},
                      WriteCase{"a last line ending in a lone CR only gets its LF", "[GAME]\r",
                                "GAME", "1", "v", true, "[GAME]\r\n1=v\r\n"},
                      WriteCase{"a lone CR after a key line", "[GAME]\r\n1=a\r", "GAME", "2", "v",
                                true, "[GAME]\r\n1=a\r\n2=v\r\n"},
                      WriteCase{"an empty value changes nothing", "[GAME]\r\n1=a\r\n", "GAME", "1",
                                "", false, "[GAME]\r\n1=a\r\n"},
                      WriteCase{"a value of spaces changes nothing", "[GAME]\r\n1=a\r\n", "GAME",
                                "1", " \u3000 ", false, "[GAME]\r\n1=a\r\n"},
                      WriteCase{"an empty value creates no file", std::nullopt, "GAME", "1", "",
                                false, std::nullopt},
                      WriteCase{"a key without a name creates no file", std::nullopt, "GAME", " ",
                                "v", false, std::nullopt}));

TEST(IniWrite, KeysWrittenOneAfterAnotherReadBackUnchanged) {
  HeadlessPlatform desktop;
  for (const char* key : {"1", "2", "3"}) {
    // Each value starts with two spaces, which the later read must return untouched.
    EXPECT_TRUE(writeIniValue(desktop, kPath, "qorvel", "GAME", key, std::string("  v") + key));
  }
  EXPECT_EQ(desktop.files.at(kPath), "[GAME]\r\n1=  v1\r\n2=  v2\r\n3=  v3\r\n");
  EXPECT_EQ(readIniValue(desktop, kPath, "qorvel", "GAME", "2"), "  v2");
}

TEST(IniWrite, WhatIsWrittenAfterALoneCrIsFoundAgain) {
  HeadlessPlatform desktop;
  desktop.files[kPath] = "[GAME]\r";
  // The first write completes the lone CR, and the second must still find the section.
  ASSERT_TRUE(writeIniValue(desktop, kPath, "qorvel", "GAME", "1", "one"));
  ASSERT_TRUE(writeIniValue(desktop, kPath, "qorvel", "GAME", "2", "two"));
  EXPECT_EQ(readIniValue(desktop, kPath, "qorvel", "GAME", "1"), "one");
  EXPECT_EQ(readIniValue(desktop, kPath, "qorvel", "GAME", "2"), "two");
}

TEST(IniWrite, ASectionCanBeLeftHoldingTheGivenKeysAlone) {
  // "1=" holds no value: the line kept for key 1 is the one a write fills.
  ProtectedFile file(
      "[GAME]\r\n1=\r\n1=a\r\n; note\r\n3=c\r\n1=again\r\n 2 =b\r\n[OTHER]\r\n3=x\r\n");
  // In GAME, only the first key-1 line with a value and the key-2 line stay, while the empty 1=,
  // 3=c and 1=again lines go. The comment line stays, and OTHER's 3=x is untouched because only
  // GAME is trimmed.
  removeIniKeysOtherThan(file, "GAME", {"1", "2"});
  EXPECT_EQ(file.plainText(), "[GAME]\r\n1=a\r\n; note\r\n 2 =b\r\n[OTHER]\r\n3=x\r\n");
}

TEST(IniWrite, AFileThatDoesNotOpenIsLeftAlone) {
  HeadlessPlatform desktop;
  desktop.files[kPath] = "[GAME]\r\n1=a\r\n";
  desktop.damagedFiles.insert(kPath);
  // A file that fails to open is neither rewritten nor set aside.
  EXPECT_FALSE(writeIniValue(desktop, kPath, "qorvel", "GAME", "1", "b"));
  EXPECT_EQ(desktop.files.at(kPath), "[GAME]\r\n1=a\r\n");
  EXPECT_TRUE(desktop.setAside.empty());

  desktop.damagedFiles.clear();
  // A file in filesNotRead also makes the write fail and is left as it was.
  desktop.filesNotRead.insert(kPath);
  EXPECT_FALSE(writeIniValue(desktop, kPath, "qorvel", "GAME", "1", "b"));
  EXPECT_EQ(desktop.files.at(kPath), "[GAME]\r\n1=a\r\n");
}

}  // namespace
}  // namespace vozi
