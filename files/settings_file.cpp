#include "files/settings_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "records/ini_file.h"
#include "records/protected_file.h"

namespace vozi {
namespace {

constexpr const char* kSection = "vozi";
constexpr const char* kQuickPlayKey = "quickPlay";
constexpr const char* kMusicVolumeKey = "musicVolume";
constexpr const char* kCueVolumeKey = "cueVolume";
constexpr const char* kLanguageKey = "language";

// "en" or "zh"; nothing for any other value.
std::optional<std::optional<Language>> languageValue(const std::string& value) {
  if (const std::optional<Language> language = languageNamed(value)) return language;
  return std::nullopt;
}

// "1" and "0", as the game writes a switch; nothing for any other value.
std::optional<bool> switchValue(const std::string& value) {
  if (value == "1") return true;
  if (value == "0") return false;
  return std::nullopt;
}

const char* switchText(bool on) {
  return on ? "1" : "0";
}

// A volume level, 0 to kLoudestVolume, in plain digits; nothing otherwise.
std::optional<int> levelValue(const std::string& value) {
  if (value.empty() || value.size() > 2 ||
      !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const int level = std::stoi(value);
  if (level > kLoudestVolume) return std::nullopt;
  return level;
}

// Reads one value into `setting`; a value there that the game does not know
// leaves the default and is noted.
template <typename T>
void readValue(ProtectedFile& file, const char* key, std::optional<T> (*parse)(const std::string&),
               T& setting, std::vector<std::string>& problems) {
  // A hand-edited "quickPlay = 1" means the same.
  const std::string value = trimSpaces(readIniValue(file, kSection, key));
  if (value.empty()) return;
  if (const std::optional<T> known = parse(value)) {
    setting = *known;
  } else {
    problems.push_back(std::string(key) + "=" + value + " is not a value the game writes; " + key +
                       " stays as it starts");
  }
}

// Lines of text, as an editor writes them: no control character but the
// line ends and tabs.
bool isPlainText(const std::string& bytes) {
  return std::none_of(bytes.begin(), bytes.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && c != '\n' && c != '\r' && c != '\t';
  });
}

// The text of the file as it is; nothing when there is none, and nothing,
// said on stderr, when it does not read as a settings text.
std::optional<std::string> settingsFileText(const std::string& path, Disk& disk) {
  const int fd = disk.openToRead(path);
  if (fd < 0) {
    if (errno != ENOENT) complainAbout(path, "cannot be read; the settings start as new", errno);
    return std::nullopt;
  }
  std::string bytes;
  const SealedText::Status status = readAll(fd, bytes, kLargestSettingsText);
  const int readError = errno;
  ::close(fd);
  if (status == SealedText::Status::NotRead) {
    complainAbout(path, "cannot be read; the settings start as new", readError);
    return std::nullopt;
  }
  if (status != SealedText::Status::Opened || !isPlainText(bytes)) {
    complainAbout(path, "is not a settings file; the settings start as new");
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

SettingsRead settingsFromText(const std::string& text) {
  SettingsRead read;
  ProtectedFile file(text);
  readValue(file, kQuickPlayKey, switchValue, read.settings.quickPlay, read.problems);
  readValue(file, kMusicVolumeKey, levelValue, read.settings.musicVolume, read.problems);
  readValue(file, kCueVolumeKey, levelValue, read.settings.cueVolume, read.problems);
  readValue(file, kLanguageKey, languageValue, read.settings.language, read.problems);
  return read;
}

std::string textWithSettings(const std::string& text, const Settings& settings) {
  ProtectedFile file(text);
  writeIniValue(file, kSection, kQuickPlayKey, switchText(settings.quickPlay));
  writeIniValue(file, kSection, kMusicVolumeKey, std::to_string(settings.musicVolume));
  writeIniValue(file, kSection, kCueVolumeKey, std::to_string(settings.cueVolume));
  // Written once chosen: until then the language follows the system's.
  if (settings.language)
    writeIniValue(file, kSection, kLanguageKey, languageCode(*settings.language));
  return file.plainText();
}

std::string settingsFilePath() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome != nullptr && configHome[0] == '/') {
    return std::string(configHome) + "/vozi/settings.ini";
  }
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && home[0] != '\0' ? home : ".") +
         "/.config/vozi/settings.ini";
}

Settings readSettingsFile(const std::string& path, Disk& disk) {
  const std::optional<std::string> text = settingsFileText(path, disk);
  if (!text) return {};
  SettingsRead read = settingsFromText(*text);
  for (const std::string& problem : read.problems) complainAbout(path, problem);
  return read.settings;
}

bool writeSettingsFile(const std::string& path, const Settings& settings, Disk& disk) {
  std::error_code error;
  std::filesystem::create_directories(folderOf(path), error);
  if (error) {
    complainAbout(folderOf(path), "cannot be made: " + error.message());
    return false;
  }
  // A file that does not read is written anew; its lines are not ours to keep.
  const std::string kept = settingsFileText(path, disk).value_or("");
  return replaceWhole(path, textWithSettings(kept, settings), disk);
}

}  // namespace vozi
