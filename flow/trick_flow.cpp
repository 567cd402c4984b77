#include "flow/trick_flow.h"

#include <cassert>

#include "ai/computer_turn.h"
#include "ai/turn_order.h"
#include "flow/match_flow.h"
#include "flow/telling.h"
#include "scoring/trick.h"
#include "view/sound.h"
#include "view/table_text.h"

namespace vozi {
namespace {

// 黑桃Q always has its cue; a heart only the first time one enters a trick in
// this hand, whoever plays it.
void soundPointCard(Game& game, const Card& card) {
  if (card.isSpadeQueen()) {
    playCue(game, Cue::PutPig);
  } else if (card.isHeart() && game.state.heartsFlag == 0) {
    game.state.heartsFlag = 1;
    playCue(game, Cue::PutHeart);
  }
}

}  // namespace

void beginTrick(Game& game) {
  game.state.trickPosition = 1;
  giveTurnTo(game, trickLeaderOf(game.state));
}

void giveTurnTo(Game& game, int seat) {
  game.state.currentPlayer = seat;
  if (seat == kHumanSeat) {
    announceHumanTurn(game);
    refreshOptionLine(game);
  } else {
    playComputerTurn(game, seat);
  }
}

void announceHumanTurn(Game& game) {
  const GameState& state = game.state;
  const bool namesShown = game.platform.isChecked(MenuItem::ShowNames);
  std::string text;
  bool someonePlayed = false;
  // Those who played before the player are the tail of 2, 3, 4, so seat order
  // is also the order of play.
  for (int seat = 2; seat <= kSeatCount; ++seat) {
    const Player& player = state.player(seat);
    if (player.trickCard.isEmpty()) continue;
    someonePlayed = true;
    const std::string card = cardName(player.trickCard);
    text += namesShown ? tr("{1}-{2}，", {player.name, card}) : tr("{1}，", {card});
  }
  if (!text.empty()) text += "\r\n";
  text += tr("准备出牌！");
  playCue(game, someonePlayed ? Cue::Place : Cue::Close);
  tell(game, text);
}

void playComputerTurn(Game& game, int seat) {
  const ComputerPlay play = chooseComputerPlay(game.state, game.platform.random(), seat);
  putCardInTrick(game, seat, play.position, play.turnFactor, play.drawnAtRandom);
  passTurnOn(game, seat);
}

void putCardInTrick(Game& game, int seat, int position, std::optional<int> turnFactor,
                    bool drawnAtRandom) {
  GameState& state = game.state;
  Player& player = state.player(seat);
  assert(state.trickPosition >= 1 && state.trickPosition <= kSeatCount && "four cards a trick");
  assert(player.trickCard.isEmpty() && "one card a seat in each trick");
  const Card card = player.card(position);
  if (state.trickPosition == 1) state.ledSuit = card.playSuit;
  player.trickCard = card;
  game.events.cardPlayed(seat, card, turnFactor, drawnAtRandom);
  soundPointCard(game, card);
  player.trickTurn = state.trickPosition;
  player.hand.cards.erase(player.hand.cards.begin() + (position - 1));
  ++state.trickPosition;
}

void passTurnOn(Game& game, int seat) {
  if (game.state.trickPosition > kSeatCount) {
    resolveTrick(game);
  } else {
    giveTurnTo(game, seat % kSeatCount + 1);
  }
}

void resolveTrick(Game& game) {
  GameState& state = game.state;
  // The table is clear of the trick before its box: a window closed under
  // the box leaves no trick half put away.
  collectTrick(state);
  game.events.trickResolved(state.trickWinner);
  // In quick play the player's next turn, or the hand's result, comes within
  // this key press.
  tellWithNext(game, tr("本轮出牌：\r\n") + lastTrickText(game));
  if (state.human().cardCount() > 0) {
    beginTrick(game);
  } else {
    scoreHand(game);
  }
}

}  // namespace vozi
