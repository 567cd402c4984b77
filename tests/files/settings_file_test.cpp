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

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TextCase {
  const char* what;
  std::string text;
  bool quickPlay;
  std::size_t problems;
};

TEST(SettingsText, ReadsWhatTheGameWritesAndTakesTheDefaultForWhatItDoesNotKnow) {
  const TextCase cases[] = {
      {"nothing kept", "", false, 0},
      {"on", "[vozi]\r\nquickPlay=1\r\n", true, 0},
      {"off, written by hand", "[VOZI]\nquickPlay = 0\n", false, 0},
      {"a later version's keys", "[vozi]\r\nquickPlay=1\r\nlanguage=en\r\n", true, 0},
      {"another section's key", "[other]\r\nquickPlay=1\r\n", false, 0},
      {"a value the game never writes", "[vozi]\r\nquickPlay=yes\r\n", false, 1},
  };
  for (const TextCase& c : cases) {
    const SettingsRead read = settingsFromText(c.text);
    EXPECT_EQ(read.settings.quickPlay, c.quickPlay) << c.what;
    EXPECT_EQ(read.problems.size(), c.problems) << c.what;
  }
}

TEST(SettingsText, AWriteChangesItsOwnValueAndKeepsEveryOtherLine) {
  const std::string text = "; mine\r\n[vozi]\r\nquickPlay=0\r\nlanguage=en\r\n";
  EXPECT_EQ(textWithSettings(text, Settings{.quickPlay = true}),
            "; mine\r\n[vozi]\r\nquickPlay=1\r\nlanguage=en\r\n");
  EXPECT_EQ(textWithSettings("", Settings{.quickPlay = false}), "[vozi]\r\nquickPlay=0\r\n");
}

TEST(SettingsFile, IsMadeWithItsFolderAndReadBackAtTheNextRun) {
  const TemporaryFolder home;
  const std::string path = home.file("config/vozi/settings.ini");
  EXPECT_EQ(readSettingsFile(path), Settings{}) << "no file yet";
  ASSERT_TRUE(writeSettingsFile(path, Settings{.quickPlay = true}));
  EXPECT_TRUE(readSettingsFile(path).quickPlay);
  ASSERT_TRUE(writeSettingsFile(path, Settings{.quickPlay = false}));
  EXPECT_FALSE(readSettingsFile(path).quickPlay);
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
    testing::internal::CaptureStderr();
    ASSERT_TRUE(writeSettingsFile(path, Settings{.quickPlay = true}));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(bytesOf(path), "[vozi]\r\nquickPlay=1\r\n");
  }
}

TEST(SettingsFile, AFolderThatCannotBeMadeOrAPlaceThatIsNoFileFailsWithoutHarm) {
  const TemporaryFolder home;
  std::ofstream(home.file("blocker")) << "a file where the folder should be";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(writeSettingsFile(home.file("blocker/vozi/settings.ini"), Settings{}));
  // A folder in the file's place reads as no settings at all.
  std::filesystem::create_directories(home.file("settings.ini"));
  EXPECT_EQ(readSettingsFile(home.file("settings.ini")), Settings{});
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
  EXPECT_EQ(bytesOf(home.file("blocker")), "a file where the folder should be");
}

}  // namespace
}  // namespace vozi::test
