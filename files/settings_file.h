// The player's settings as a small INI text: a file in the user's
// configuration folder on the desktop, an entry of the browser's storage in
// the page.
//
//   [vozi]
//   quickPlay=1
//   musicVolume=6
//   cueVolume=10
//   language=en
//
// Every value the game writes is one it reads back; a value it does not know
// (a later version's, a hand-edited typo) is said on the side and the default
// taken in its place. Lines it does not know stay as they are when it writes.
#pragma once

#include <string>
#include <vector>

#include "files/disk.h"
#include "game/settings.h"

namespace vozi {

// No settings text comes near this; a larger file is not ours.
inline constexpr std::size_t kLargestSettingsText = 16 * 1024;

struct SettingsRead {
  Settings settings;
  std::vector<std::string> problems;  // one line each, said to whoever looks
};

[[nodiscard]] SettingsRead settingsFromText(const std::string& text);
// The text with the settings' values in it, its other lines kept.
[[nodiscard]] std::string textWithSettings(const std::string& text, const Settings& settings);

// $XDG_CONFIG_HOME/vozi/settings.ini, or ~/.config/vozi/settings.ini.
[[nodiscard]] std::string settingsFilePath();
// The settings kept in the file: the defaults when there is none, and when it
// does not read or holds a value the game does not know, with the reason said
// on stderr. Never more than that: a bad settings file does not stop the game.
[[nodiscard]] Settings readSettingsFile(const std::string& path, Disk& disk = Disk::real());
// Puts the settings in the file, made with its folder when there is none, and
// replaced whole; false, said on stderr, when it could not.
bool writeSettingsFile(const std::string& path, const Settings& settings,
                       Disk& disk = Disk::real());

}  // namespace vozi
