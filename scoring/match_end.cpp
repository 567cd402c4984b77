/*
 * Picks the champion by lowest total, works out its match score, and formats the closing message.
 */
#include "scoring/match_end.h"

#include <cmath>

#include "scoring/hand_score.h"

namespace vozi {

int championOf(const GameState& state) {
  SeatValues totals{};
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    totals.at(static_cast<std::size_t>(seat - 1)) = state.player(seat).totalScore;
  }
  return seatWithLowest(totals);
}

int matchScoreOf(const GameState& state, int champion) {
  const double score = (100.0 - state.player(champion).totalScore) * (50.0 - state.handsPlayed);
  // Example: a total of 40 after 12 hands gives 60 × 38 = 2280. A total above 100 with fewer than
  // 50 hands makes the score negative.
  return static_cast<int>(std::trunc(score));
}

std::string championText(const GameState& state, int champion, int matchScore) {
  const Player& winner = state.player(champion);
  return tr(
      "本次红心大战结束，共历时{1}局牌。\r\n最终{2}以{3}的得分夺冠，恭喜！\r\n{2}本次得到{4}分的"
      "好成绩！",
      {std::to_string(state.handsPlayed), winner.name, std::to_string(winner.totalScore),
       std::to_string(matchScore)});
}

}  // namespace vozi
