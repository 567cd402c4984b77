// The score of a hand: 1 for each heart taken, 13 for 黑桃Q, and for a seat
// that takes all fourteen (大满贯) 0 while every other seat takes 26.
#pragma once

#include <array>
#include <string>

#include "game/game_state.h"

namespace vozi {

inline constexpr int kMatchEndTotal = 100;

// Values of the four seats, by seat - 1.
using SeatValues = std::array<int, kSeatCount>;

// The seat with the lowest value; ties go to the lower seat. The hand's
// winner and the match's champion are both found this way.
[[nodiscard]] int seatWithLowest(const SeatValues& values);

// Seat of the 大满贯 of the hand, 0 when nobody took every point card.
[[nodiscard]] int shooterOf(const GameState& state);
[[nodiscard]] SeatValues handScoresOf(const GameState& state);

struct HandResult {
  int winner = 0;   // the seat with the hand's lowest score
  int shooter = 0;  // the seat of the 大满贯, 0 for none
};

// Adds the hand's scores to every seat's handScores and total.
HandResult recordHandScores(GameState& state);
// The box that ends a hand: every seat's score and total, and who won it.
[[nodiscard]] std::string handResultText(const GameState& state, const HandResult& result);
// A total has reached 100.
[[nodiscard]] bool matchIsOver(const GameState& state);

}  // namespace vozi
