#include "ai/computer_turn.h"

#include "ai/card_scores.h"
#include "ai/survey.h"

namespace vozi {
namespace {

constexpr int kLowestTurnFactor = 8;
constexpr int kHighestTurnFactor = 12;

// The score of one card before the final rules.
int rawScore(const GameState& state, int seat, int position, const TurnSurvey& survey,
             int turnFactor) {
  const Card& card = state.player(seat).card(position);
  if (state.ledSuit > 0 && survey.countOf(state.ledSuit) > 0) {
    return card.playSuit == state.ledSuit ? scoreFollow(state, card, survey, turnFactor) : 0;
  }
  if (state.trickPosition == 1) return scoreLead(state, seat, position, survey, turnFactor);
  return scoreDiscard(card, turnFactor);
}

// Rules that hold whatever the scores say: no heart or queen in the first
// trick, no heart led before one lies in a completed trick.
int afterFinalRules(const GameState& state, const Card& card, int handSize, int score) {
  if (handSize == kHandSize && card.isPointCard()) score = 0;
  if (card.isHeart() && state.trickPosition == 1 && state.heartsPlayed == 0) score = 0;
  return score;
}

void markOwnVoid(GameState& state, int seat, const TurnSurvey& survey) {
  if (state.trickPosition > 1 && state.ledSuit > 0 && survey.countOf(state.ledSuit) == 0) {
    state.player(seat).voidIn(state.ledSuit) = 1;
  }
}

}  // namespace

CardChoice chooseComputerCard(GameState& state, Random& random, int seat, int turnFactor) {
  const TurnSurvey survey = gatherSurvey(state, seat);
  markOwnVoid(state, seat, survey);
  const Player& player = state.player(seat);
  const int n = player.cardCount();
  const bool firstTrickWithClubs = n == kHandSize && survey.countOf(kClubs) > 0;

  int bestScore = 0;
  int chosenPosition = 0;
  for (int position = 1; position <= n; ++position) {
    const Card& card = player.card(position);
    int score = 0;
    if (firstTrickWithClubs) {
      if (card.name == kClubTwo) return {position, false};  // leads the hand at once
      score = card.playSuit == kClubs ? card.value : 0;
    } else {
      score = rawScore(state, seat, position, survey, turnFactor);
    }
    score = afterFinalRules(state, card, n, score);
    // Strictly greater: of equal scores the card nearest the front is played.
    if (score > bestScore) {
      bestScore = score;
      chosenPosition = position;
    }
  }
  if (chosenPosition > 0) return {chosenPosition, false};
  return {random.uniform(1, n), true};
}

ComputerPlay chooseComputerPlay(GameState& state, Random& random, int seat) {
  random.seedFromClock();
  const int turnFactor = random.uniform(kLowestTurnFactor, kHighestTurnFactor);
  const CardChoice choice = chooseComputerCard(state, random, seat, turnFactor);
  return {choice.position, turnFactor, choice.drawnAtRandom};
}

}  // namespace vozi
