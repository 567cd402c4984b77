/*
 * Ends a trick: finds its winner from the cards on the table, hands the point cards to that
 * winner, and clears each seat's trick card. trickWinnerOf reads only the trickCard and ledSuit
 * fields. collectTrick resets ledSuit and trickPosition so that the next card played starts a new
 * trick.
 */
#include "scoring/trick.h"

namespace vozi {
namespace {

void collectTrickCard(GameState& state, int seat, int winner) {
  Player& player = state.player(seat);
  const Card& card = player.trickCard;
  // Point cards reach the winner in seat order, not in the order of play.
  if (card.isPointCard()) state.player(winner).pointCards.push_back(card);
  player.playedCards.push_back(card);
  if (card.isSpadeQueen()) state.spadeQueenPlayer = seat;
  if (card.isHeart()) ++state.heartsPlayed;
  // The seat's turn moves into lastTrickTurn before trickTurn is reset to 0.
  player.trickCard = state.emptyCard;
  player.lastTrickTurn = player.trickTurn;
  player.trickTurn = 0;
}

}  // namespace

int trickWinnerOf(const GameState& state) {
  int best = 0;
  int winner = 0;
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    const Card& card = state.player(seat).trickCard;
    // A strict > keeps the lower seat when values are equal, and a card off the led suit never
    // wins. If no card matches the led suit, the winner stays 0.
    if (card.playSuit == state.ledSuit && card.value > best) {
      best = card.value;
      winner = seat;
    }
  }
  return winner;
}

void collectTrick(GameState& state) {
  state.trickWinner = trickWinnerOf(state);
  state.trickPosition = 1;
  for (int seat = 1; seat <= kSeatCount; ++seat) collectTrickCard(state, seat, state.trickWinner);
  state.ledSuit = 0;
}

}  // namespace vozi
