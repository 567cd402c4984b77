/*
 * Puts the shared game state and window back between matches and sets the window's no-match state.
 * resetGameState clears counts, hands, pile, phase and the card list to a chosen depth.
 * setIdleState fills in the names and disables the score table and the card list.
 */
#include "game/lifecycle.h"

namespace vozi {

void resetGameState(Game& game, int level, bool keepText) {
  GameState& state = game.state;
  state.handsPlayed = 0;
  // Level 0 becomes 100, so it also discards the players, like any level from 2 up.
  if (level == 0) level = 100;
  if (level >= 2) state.players.clear();
  state.dealtHands.clear();
  state.pile.clear();
  game.platform.clearOptionList();
  if (!keepText) game.platform.setText("");
  state.selectedCount = 0;
  state.phase.clear();
}

void setIdleState(Game& game) {
  GameState& state = game.state;
  state.gameName = kGameName;
  state.versionText = kVersionText;
  state.gameTypeNames = {"简单型", "标准型"};
  state.playSuitNames = {N_("梅花"), N_("方块"), N_("黑桃"), N_("红心")};
  game.platform.enableMenuItem(MenuItem::ScoreTable, false);
  game.platform.enableOptionList(false);
  state.handsPlayed = 0;
}

}  // namespace vozi
