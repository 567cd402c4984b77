// A player at the keyboard who knows the keys but not the rules: it moves the
// cursor to a card picked at random among all its cards (so that refused cards
// are common), presses Space or Up, and tries again after a refusal. In the
// exchange it chooses three cards, now and then takes one back or presses Space
// too early. Now and then it flips the names, music (and quick play) switches, reads the
// ranking or the score table (only while its menu item can be chosen), or asks
// for a new match in the middle of one and mostly thinks better of it.
#pragma once

#include <cstdint>
#include <functional>

#include "game/game.h"
#include "game/random.h"
#include "tools/headless/headless_platform.h"

namespace vozi::sim {

class RandomPlayer {
 public:
  // `onKey` and `onCommand` are told of every key and command before it is handled.
  RandomPlayer(Game& game, HeadlessPlatform& desktop, std::uint64_t seed);

  std::function<void(int keyCode)> onKey;
  std::function<void(MenuItem item)> onCommand;

  // Presses the review keys of the card list now and then (suit jumps, the
  // trick, the scores, a hint ...). Off, the player's moves are those of the
  // games recorded before those keys existed.
  bool usesReviewKeys = false;
  // Switches quick play now and then, among the other switches. Off, the
  // player's moves are those of the games recorded before that option existed.
  bool switchesQuickPlay = false;

  // One decision of the player: a card tried, a card chosen or taken back, an
  // exchange confirmed, or a switch flipped. Returns false when no hand is on.
  bool act();

  void command(MenuItem item);

  // Keys the game refused (answered with "ban").
  [[nodiscard]] long long refusals() const { return refusals_; }
  // Review keys after which the table was not as before but for the cursor.
  [[nodiscard]] long long reviewFaults() const { return reviewFaults_; }

 private:
  void press(int keyCode);
  // Presses a key that should change the table; counts it when nothing changed.
  void pressExpectingChange(int keyCode);
  void moveCursorTo(int position);
  void actInExchange();
  void actInPlay();
  void useMenu();
  void review();
  bool chance(int oneIn) { return random_.uniform(1, oneIn) == 1; }

  Game& game_;
  HeadlessPlatform& desktop_;
  Random random_;
  long long refusals_ = 0;
  long long reviewFaults_ = 0;
};

}  // namespace vozi::sim
