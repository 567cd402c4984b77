/*
 * Gathers the TurnSurvey that a computer seat scores its cards from, in one pass over the shared
 * state. It reads the seat's own hand first, then seats 1 to 4 in order. Each seat's trick card
 * feeds the winning value and points, and its played cards are counted by suit. A seat yet to play
 * this trick also adds its known voids and its claim to every point card. unseenHigherScore rates
 * how far a card can still be beaten.
 */
#include "ai/survey.h"

#include <cassert>

namespace vozi {
namespace {

constexpr int kHeartCount = 13;

int totalPointCards(const GameState& state) {
  int total = 0;
  for (const Player& player : state.players) total += static_cast<int>(player.pointCards.size());
  return total;
}

void surveyOwnHand(const Player& self, TurnSurvey& survey) {
  survey.suitCount = countSuits(self.hand.cards);
  for (const Card& card : self.hand.cards) {
    if (card.isSpadeQueen()) survey.holdsSpadeQueen = true;
    if (card.isHighSpade()) survey.holdsHighSpade = true;
  }
}

// An empty slot (playSuit 0) and a card off the led suit never raise winningValue, but an off-suit
// discard's points still count.
void surveyTrickCard(const GameState& state, const Card& trickCard, TurnSurvey& survey) {
  if (trickCard.playSuit != 0 && trickCard.playSuit == state.ledSuit &&
      trickCard.value > survey.winningValue) {
    survey.winningValue = trickCard.value;
  }
  survey.trickPoints += trickCard.points();
}

// A seat that has not yet put a card into this trick: what it has shown void
// in, and whether it alone has taken every point card so far.
void surveySeatToCome(const Player& other, int otherSeat, int pointCardsTaken, TurnSurvey& survey) {
  for (int suit = kClubs; suit <= kHearts; ++suit) {
    if (other.voidIn(suit) != 0) ++survey.voidsToCome.at(suit - 1);
  }
  // Each seat to come that holds point cards overwrites moonCandidate, so a later one holding only
  // some of them sets it back to 0.
  if (!other.pointCards.empty()) {
    const bool hasTakenThemAll = static_cast<int>(other.pointCards.size()) == pointCardsTaken;
    survey.moonCandidate = hasTakenThemAll ? otherSeat : 0;
  }
}

void countPlayedCards(const Player& player, TurnSurvey& survey) {
  for (const Card& card : player.playedCards) {
    if (card.playSuit > 0) ++survey.playedInSuit.at(card.playSuit - 1);
  }
}

}  // namespace

TurnSurvey gatherSurvey(const GameState& state, int seat) {
  assert(static_cast<int>(state.players.size()) == kSeatCount);
  TurnSurvey survey;
  surveyOwnHand(state.player(seat), survey);

  survey.queenOut = !survey.holdsSpadeQueen && state.spadeQueenPlayer == 0;
  survey.allHeartsGone = state.heartsPlayed == kHeartCount;

  const int pointCardsTaken = totalPointCards(state);
  for (int other = 1; other <= kSeatCount; ++other) {
    const Player& player = state.player(other);
    surveyTrickCard(state, player.trickCard, survey);
    // An empty trickCard name marks a seat not yet in this trick; the seat itself is never counted
    // among those to come.
    if (other != seat && player.trickCard.name.empty()) {
      surveySeatToCome(player, other, pointCardsTaken, survey);
    }
    countPlayedCards(player, survey);
  }
  return survey;
}

int unseenHigherScore(const GameState& state, int seat, int position) {
  const Card& card = state.player(seat).card(position);
  const int value = card.value;
  const int suit = card.playSuit;
  const auto isHigherOfSuit = [&](const Card& seen) {
    return seen.playSuit == suit && seen.value > value;
  };

  int seenHigher = 0;
  for (const Player& player : state.players) {
    for (const Card& played : player.playedCards) seenHigher += isHigherOfSuit(played) ? 1 : 0;
  }
  // The seat's own hand counts as seen: a 10 with two higher cards played and one in hand gives
  // (14 - 10 - 3) * 10 = 10.
  for (const Card& held : state.player(seat).hand.cards) seenHigher += isHigherOfSuit(held) ? 1 : 0;

  // A suit holds 14 - value cards above this one; those not yet seen are in
  // other hands or in the trick under way.
  return (kAceValue - value - seenHigher) * 10;
}

}  // namespace vozi
