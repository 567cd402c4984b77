#include "view/sound.h"

namespace vozi {

std::string soundName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const auto dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

void playCue(Game& game, const std::string& name) {
  game.platform.playWav("sounds/" + name + ".wav");
}

void playMusic(Game& game, const std::string& name) {
  game.state.currentMusic = name;
  if (!name.empty() && game.platform.isChecked(MenuItem::Music)) {
    game.platform.loopMp3("music/" + name + ".mp3");
  }
}

void toggleMusic(Game& game) {
  if (game.platform.isChecked(MenuItem::Music)) {
    game.platform.setChecked(MenuItem::Music, false);
    game.platform.stopAllAudio();
  } else {
    game.platform.setChecked(MenuItem::Music, true);
    playMusic(game, game.state.currentMusic);
  }
}

}  // namespace vozi
