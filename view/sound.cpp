/*
 * Maps cues and pieces of music to their files through name tables ordered like their
 * enumerations, and plays them through the platform. playMusic records the piece in
 * state.currentMusic so that toggleMusic can start it again later. loopCurrentMusic plays it only
 * while the Music menu item is checked. changeVolume refuses a step past either end with the Ban
 * cue; otherwise it stores the level, applies it, sounds, announces and saves it.
 */
#include "view/sound.h"

#include <array>
#include <cmath>

namespace vozi {
namespace {

// By Cue and by Music, in the order of their enumerations.
constexpr std::array<const char*, 16> kCueNames = {
    "ban",   "begin", "cancel", "choose",   "click2", "close", "exchange", "locate",
    "lose1", "lose2", "place",  "putheart", "putpig", "start", "win1",     "win2",
};
// Fails the build when a cue is added without a name, provided Win2 stays last.
static_assert(static_cast<std::size_t>(Cue::Win2) + 1 == kCueNames.size(), "a name per cue");

constexpr std::array<const char*, 3> kMusicNames = {"begin", "game", "congratulations"};
static_assert(static_cast<std::size_t>(Music::Congratulations) + 1 == kMusicNames.size(),
              "a name per piece");

// The piece to start again when music is switched back on; none yet at start.
void loopCurrentMusic(Game& game) {
  const std::string& name = game.state.currentMusic;
  // An empty name means no piece has been chosen yet, so switching music on plays nothing.
  if (!name.empty() && game.platform.isChecked(MenuItem::Music)) {
    game.platform.loopMp3("music/" + name + ".mp3");
  }
}

}  // namespace

const char* cueName(Cue cue) {
  return kCueNames.at(static_cast<std::size_t>(cue));
}

const char* musicName(Music music) {
  return kMusicNames.at(static_cast<std::size_t>(music));
}

std::string soundName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // With no slash the whole path is kept, and with no dot the whole name: "music/game.mp3" gives
  // "game".
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const auto dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

void playCue(Game& game, Cue cue) {
  game.platform.playWav(std::string("sounds/") + cueName(cue) + ".wav");
}

void playMusic(Game& game, Music music) {
  game.state.currentMusic = musicName(music);
  loopCurrentMusic(game);
}

double volumeGain(int level) {
  constexpr double kDecibelsAStep = 3.0;
  if (level <= 0) return 0.0;
  // Each step below the loudest removes 3 dB, giving a gain of 10^(-3·steps/20): one step gives
  // about 0.708, two steps about 0.501.
  return std::pow(10.0, -kDecibelsAStep * (kLoudestVolume - level) / 20.0);
}

void changeVolume(Game& game, SoundKind sound, int step) {
  int& level = sound == SoundKind::Music ? game.settings.musicVolume : game.settings.cueVolume;
  const int wanted = level + step;
  // An out-of-range step leaves the level unchanged and saves nothing.
  if (wanted < 0 || wanted > kLoudestVolume) {
    playCue(game, Cue::Ban);
    return;
  }
  level = wanted;
  // The level is applied before Click2 plays, so the click sounds at the new cue volume.
  game.platform.setVolume(sound, level);
  playCue(game, Cue::Click2);
  game.platform.announce(tr(sound == SoundKind::Music ? N_("音乐音量 {1}") : N_("音效音量 {1}"),
                            {std::to_string(level)}));
  // Kept once the change is heard: the file reaches the disk after the key's sound.
  game.platform.saveSettings(game.settings);
}

void toggleMusic(Game& game) {
  if (game.platform.isChecked(MenuItem::Music)) {
    game.platform.setChecked(MenuItem::Music, false);
    // This stops cues as well as music. currentMusic is left as it is, so switching music back on
    // restarts the same piece.
    game.platform.stopAllAudio();
  } else {
    game.platform.setChecked(MenuItem::Music, true);
    loopCurrentMusic(game);
  }
}

}  // namespace vozi
