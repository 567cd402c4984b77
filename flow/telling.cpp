#include "flow/telling.h"

#include <utility>

namespace vozi {

bool quickPlayOn(const Game& game) {
  return game.platform.isChecked(MenuItem::QuickPlay);
}

void tell(Game& game, const std::string& text) {
  if (!quickPlayOn(game)) {
    game.platform.showMessage(text, Buttons::Ok);
    return;
  }
  tellWithNext(game, text);
  game.platform.announce(std::exchange(game.pendingNotice, {}));
}

bool showBox(Game& game, const std::string& text, Buttons buttons) {
  std::string told = std::exchange(game.pendingNotice, {});
  if (!told.empty()) told += "\r\n";
  return game.platform.showMessage(told + text, buttons);
}

void tellWithNext(Game& game, const std::string& text) {
  if (!quickPlayOn(game)) {
    game.platform.showMessage(text, Buttons::Ok);
    return;
  }
  if (!game.pendingNotice.empty()) game.pendingNotice += "\r\n";
  game.pendingNotice += text;
}

}  // namespace vozi
