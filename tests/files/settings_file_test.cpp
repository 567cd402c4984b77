// The player's settings file: what it reads, what it keeps of lines it does
// not know, and a file that is damaged or cannot be written never stopping
// the game.
#include "files/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/temporary_folder.h"

namespace vozi::test {
namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One input text, the settings expected from it, and how many problems the reader must report for
// it.
struct TextCase {
  const char* what;
  std::string text;
  Settings read;
  std::size_t problems;
};

TEST(SettingsText, ReadsWhatTheGameWritesAndTakesTheDefaultForWhatItDoesNotKnow) {
  const Settings defaults;
  // Settings are given in the order quickPlay, musicVolume, cueVolume, language; the defaults are
  // false, 10, 10 and no language. A key the game does not know is no problem, while each value it
  // would never write is one problem and takes the default: 11 and -1 are out of range, so levels
  // run from 0 to 10.
  const TextCase cases[] = {
      {"nothing kept", "", defaults, 0},
      {"all kept",
       "[vozi]\r\nquickPlay=1\r\nmusicVolume=3\r\ncueVolume=0\r\n",
       {true, 3, 0, std::nullopt},
       0},
      {"written by hand",
       "[VOZI]\nquickPlay = 0\nmusicVolume= 10\n",
       {false, 10, 10, std::nullopt},
       0},
      {"a later version's keys",
       "[vozi]\r\nquickPlay=1\r\ntheme=dark\r\n",
       {true, 10, 10, std::nullopt},
       0},
      {"English chosen", "[vozi]\r\nlanguage=en\r\n", {false, 10, 10, Language::English}, 0},
      {"Chinese chosen", "[vozi]\r\nlanguage= zh\r\n", {false, 10, 10, Language::Chinese}, 0},
      {"a language the game does not speak",
       "[vozi]\r\nlanguage=fr\r\ncueVolume=4\r\n",
       {false, 10, 4, std::nullopt},
       1},
      {"another section's key", "[other]\r\nquickPlay=1\r\n", defaults, 0},
      {"values the game never writes",
       "[vozi]\r\nquickPlay=yes\r\nmusicVolume=11\r\ncueVolume=-1\r\n", defaults, 3},
      {"a level that is no number",
       "[vozi]\r\nmusicVolume=5x\r\ncueVolume=4\r\n",
       {false, 10, 4, std::nullopt},
       1},
  };
  for (const TextCase& c : cases) {
    const SettingsRead read = settingsFromText(c.text);
    EXPECT_EQ(read.settings, c.read) << c.what;
    EXPECT_EQ(read.problems.size(), c.problems) << c.what;
  }
}

TEST(SettingsText, AWriteChangesItsOwnValueAndKeepsEveryOtherLine) {
  const std::string text = "; mine\r\n[vozi]\r\nquickPlay=0\r\nlanguage=en\r\ncueVolume=2\r\n";
  // quickPlay and cueVolume change in their places, language=en stays because no language is
  // given, and the missing musicVolume goes at the end.
  EXPECT_EQ(textWithSettings(text, Settings{true, 7, 9, std::nullopt}),
            "; mine\r\n[vozi]\r\nquickPlay=1\r\nlanguage=en\r\ncueVolume=9\r\n"
            "musicVolume=7\r\n");
  // From empty text the section and three keys come in a fixed order, with no language line while
  // none is chosen.
  EXPECT_EQ(textWithSettings("", Settings{}),
            "[vozi]\r\nquickPlay=0\r\nmusicVolume=10\r\ncueVolume=10\r\n");
  // The language once chosen, in its place among the other values.
  EXPECT_EQ(textWithSettings(text, Settings{true, 7, 9, Language::Chinese}),
            "; mine\r\n[vozi]\r\nquickPlay=1\r\nlanguage=zh\r\ncueVolume=9\r\n"
            "musicVolume=7\r\n");
  EXPECT_EQ(
      settingsFromText(textWithSettings("", Settings{false, 3, 4, Language::English})).settings,
      (Settings{false, 3, 4, Language::English}));
}

TEST(SettingsFile, IsMadeWithItsFolderAndReadBackAtTheNextRun) {
  const TemporaryFolder home;
  const std::string path = home.file("config/vozi/settings.ini");
  // With no file, the reader gives the defaults.
  EXPECT_EQ(readSettingsFile(path), Settings{}) << "no file yet";
  for (const Settings& kept :
       {Settings{true, 3, 8, std::nullopt}, Settings{false, 0, 10, std::nullopt}}) {
    // The write makes the missing folders config/vozi first.
    ASSERT_TRUE(writeSettingsFile(path, kept));
    EXPECT_EQ(readSettingsFile(path), kept);
  }
}

TEST(SettingsFile, ADamagedFileGivesTheDefaultsWithALineOnStderrAndIsWrittenAnew) {
  const std::string damaged[] = {
      std::string("[vozi]\r\nquickPlay=1\0\x01\x02", 22),  // binary bytes
      "[vozi]\r\nquickPlay=1\r\n" + std::string(kLargestSettingsText, ';'),
  };
  for (const std::string& bytes : damaged) {
    const TemporaryFolder home;
    const std::string path = home.file("settings.ini");
    std::ofstream(path, std::ios::binary) << bytes;
    testing::internal::CaptureStderr();
    EXPECT_EQ(readSettingsFile(path), Settings{});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is not a settings file"),
              std::string::npos);
    // What the write prints to stderr is captured and dropped.
    testing::internal::CaptureStderr();
    Settings quickPlay;
    quickPlay.quickPlay = true;
    ASSERT_TRUE(writeSettingsFile(path, quickPlay));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readSettingsFile(path), quickPlay);
  }
}

TEST(SettingsFile, AFolderThatCannotBeMadeOrAPlaceThatIsNoFileFailsWithoutHarm) {
  const TemporaryFolder home;
  std::ofstream(home.file("blocker")) << "a file where the folder should be";
  testing::internal::CaptureStderr();
  // The file named "blocker" is where a folder would have to be made, so the write fails and
  // leaves it as it was.
  EXPECT_FALSE(writeSettingsFile(home.file("blocker/vozi/settings.ini"), Settings{}));
  // A folder in the file's place reads as no settings at all.
  std::filesystem::create_directories(home.file("settings.ini"));
  EXPECT_EQ(readSettingsFile(home.file("settings.ini")), Settings{});
  // At least one of the two failures above reported something on stderr.
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
  EXPECT_EQ(bytesOf(home.file("blocker")), "a file where the folder should be");
}

}  // namespace
}  // namespace vozi::test
