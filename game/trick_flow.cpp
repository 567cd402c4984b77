/*
 * Moves a chosen card from a seat's hand into the trick on the table and keeps the turn going
 * round. putCardInTrick records the card, tells the observers and sounds cues. passTurnOn then
 * resolves a full trick or calls giveTurnTo, which prompts the player or has a computer seat play
 * at once.
 */
#include "game/trick_flow.h"

#include <cassert>

#include "ai/computer_turn.h"
#include "ai/turn_order.h"
#include "scoring/trick.h"
#include "view/sound.h"
#include "view/table_text.h"

namespace vozi {
namespace {

// 黑桃Q always has its cue; a heart only the first time one enters a trick in
// this hand, whoever plays it.
void soundPointCard(Game& game, const Card& card) {
  if (card.isSpadeQueen()) {
    playCue(game, "putpig");
  } else if (card.isHeart() && game.state.heartsFlag == 0) {
    // Once set, later hearts in the same hand play no cue.
    game.state.heartsFlag = 1;
    playCue(game, "putheart");
  }
}

}  // namespace

void putCardInTrick(Game& game, int seat, int position, std::optional<int> turnFactor,
                    bool drawnAtRandom) {
  GameState& state = game.state;
  Player& player = state.player(seat);
  assert(state.trickPosition >= 1 && state.trickPosition <= kSeatCount && "four cards a trick");
  assert(player.trickCard.isEmpty() && "one card a seat in each trick");
  const Card card = player.card(position);
  // Only the trick's first card sets the led suit.
  if (state.trickPosition == 1) state.ledSuit = card.playSuit;
  player.trickCard = card;
  game.events->cardPlayed(seat, card, turnFactor, drawnAtRandom);
  soundPointCard(game, card);
  // Records the card's place in the trick (1 to 4) before trickPosition moves on.
  player.trickTurn = state.trickPosition;
  // Position is 1-based, so position 1 erases cards[0]. The card was copied above, so erasing it
  // leaves trickCard intact.
  player.hand.cards.erase(player.hand.cards.begin() + (position - 1));
  ++state.trickPosition;
}

void passTurnOn(Game& game, int seat) {
  if (game.state.trickPosition > kSeatCount) {
    resolveTrick(game);
  } else {
    // Wraps round the table: seat 4 gives 4 % 4 + 1 = 1.
    giveTurnTo(game, seat % kSeatCount + 1);
  }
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

}  // namespace vozi
