/*
 * Scores a finished hand from the point cards each seat took, records the scores on the players,
 * and tells when the match is over. handScoresOf looks for a shooter first and otherwise sums each
 * seat's card points. recordHandScores appends those scores and adds them to the totals.
 * handResultText reads the last score appended, so it must run after recordHandScores.
 */
#include "scoring/hand_score.h"

#include <algorithm>

namespace vozi {
namespace {

constexpr int kAllPointCards = 14;
constexpr int kShotPoints = 26;

int pointsOf(const Player& player) {
  int points = 0;
  for (const Card& card : player.pointCards) points += card.points();
  return points;
}

}  // namespace

int seatWithLowest(const SeatValues& values) {
  // min_element keeps the first of equal values: the lower seat.
  return static_cast<int>(std::min_element(values.begin(), values.end()) - values.begin()) + 1;
}

int shooterOf(const GameState& state) {
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    // Only one seat can hold all fourteen point cards, so the first seat found is the only one.
    if (state.player(seat).pointCards.size() == kAllPointCards) return seat;
  }
  return 0;
}

SeatValues handScoresOf(const GameState& state) {
  const int shooter = shooterOf(state);
  SeatValues scores{};
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    int& score = scores.at(static_cast<std::size_t>(seat - 1));
    if (shooter != 0) {
      // Example: seat 2 shoots, the scores become {26, 0, 26, 26}, and seatWithLowest then names
      // seat 2 the winner.
      score = seat == shooter ? 0 : kShotPoints;
    } else {
      score = pointsOf(state.player(seat));
    }
  }
  return scores;
}

HandResult recordHandScores(GameState& state) {
  const SeatValues scores = handScoresOf(state);
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    Player& player = state.player(seat);
    const int score = scores.at(static_cast<std::size_t>(seat - 1));
    player.handScores.push_back(score);  // entry n is the score of hand n
    player.totalScore += score;
  }
  // shooterOf runs again on the unchanged state, so it gives the same seat that handScoresOf used.
  return {seatWithLowest(scores), shooterOf(state)};
}

std::string handResultText(const GameState& state, const HandResult& result) {
  std::string text = tr("第{1}局红心大战结束，得分如下：\r\n", {std::to_string(state.handsPlayed)});
  for (const Player& player : state.players) {
    text += tr(
        "{1}：得分{2}，总分{3}；\r\n",
        {player.name, std::to_string(player.handScores.back()), std::to_string(player.totalScore)});
  }
  return text + tr(result.shooter != 0 ? N_("本局{1}获得了大满贯！") : N_("本局{1}胜出！"),
                   {state.player(result.winner).name});
}

bool matchIsOver(const GameState& state) {
  return std::any_of(state.players.begin(), state.players.end(),
                     [](const Player& player) { return player.totalScore >= kMatchEndTotal; });
}

}  // namespace vozi
