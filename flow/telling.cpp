/*
 * Outside quick play each text gets its own OK box; in quick play texts gather in
 * game.pendingNotice until tell speaks them or showBox opens its box with them, and either one
 * leaves the notice empty.
 */
#include "flow/telling.h"

#include <utility>

namespace vozi {
namespace {

// The text after what is already there, on a line of its own.
void appendLine(std::string& told, const std::string& text) {
  // The first text gets no line break ahead of it.
  if (!told.empty()) told += "\r\n";
  told += text;
}

}  // namespace

bool quickPlayOn(const Game& game) {
  return game.platform.isChecked(MenuItem::QuickPlay);
}

void tell(Game& game, const std::string& text) {
  tellWithNext(game, text);
  if (quickPlayOn(game)) game.platform.announce(std::exchange(game.pendingNotice, {}));
}

bool showBox(Game& game, const std::string& text, Buttons buttons) {
  std::string told = std::exchange(game.pendingNotice, {});
  appendLine(told, text);
  return game.platform.showMessage(told, buttons);
}

void tellWithNext(Game& game, const std::string& text) {
  if (!quickPlayOn(game)) {
    game.platform.showMessage(text, Buttons::Ok);
    return;
  }
  appendLine(game.pendingNotice, text);
}

}  // namespace vozi
