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

void tellWithNext(Game& game, const std::string& text) {
  if (!quickPlayOn(game)) {
    game.platform.showMessage(text, Buttons::Ok);
    return;
  }
  if (!game.pendingNotice.empty()) game.pendingNotice += "\r\n";
  game.pendingNotice += text;
}

}  // namespace vozi
