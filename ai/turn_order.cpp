#include "ai/turn_order.h"

#include <algorithm>

namespace vozi {
namespace {

bool holdsClubTwo(const Player& player) {
  return std::any_of(player.hand.cards.begin(), player.hand.cards.end(),
                     [](const Card& card) { return card.name == kClubTwo; });
}

// All 52 cards are dealt: when no other seat holds 梅花2, the last one does.
int holderOfClubTwo(const GameState& state) {
  for (int seat = 1; seat < kSeatCount; ++seat) {
    if (holdsClubTwo(state.player(seat))) return seat;
  }
  return kSeatCount;
}

}  // namespace

int trickLeaderOf(const GameState& state) {
  return state.human().cardCount() == kHandSize ? holderOfClubTwo(state) : state.trickWinner;
}

}  // namespace vozi
