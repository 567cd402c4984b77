// The running game: its state and the desktop it talks to. Every operation of
// the game is a function taking a Game&, named after the step it performs.
//
// Observers get the game's own events (a deal, a play, a trick) in the order
// they happen; the simulator writes its trace from them. They never change the
// game.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/platform.h"

namespace vozi {

class GameEvents {
 public:
  virtual ~GameEvents() = default;
  virtual void seatsNamed(const GameState&) {}
  virtual void handsDealt(const GameState&) {}
  virtual void exchanged(int /*partner*/, const std::vector<Card>& /*given*/,
                         const std::vector<Card>& /*received*/) {}
  // turnFactor is empty for the human's play.
  virtual void cardPlayed(int /*seat*/, const Card&, std::optional<int> /*turnFactor*/,
                          bool /*drawnAtRandom*/) {}
  virtual void trickResolved(int /*winner*/) {}
  virtual void handScored(const GameState&) {}
  virtual void matchEnded(int /*champion*/, int /*matchScore*/) {}
};

// The observers of a game: each hears every event, in the order they were
// added.
class GameObservers final : public GameEvents {
 public:
  void add(GameEvents& observer) { observers_.push_back(&observer); }
  void remove(GameEvents& observer) { std::erase(observers_, &observer); }

  void seatsNamed(const GameState& state) override {
    for (GameEvents* observer : observers_) observer->seatsNamed(state);
  }
  void handsDealt(const GameState& state) override {
    for (GameEvents* observer : observers_) observer->handsDealt(state);
  }
  void exchanged(int partner, const std::vector<Card>& given,
                 const std::vector<Card>& received) override {
    for (GameEvents* observer : observers_) observer->exchanged(partner, given, received);
  }
  void cardPlayed(int seat, const Card& card, std::optional<int> turnFactor,
                  bool drawnAtRandom) override {
    for (GameEvents* observer : observers_)
      observer->cardPlayed(seat, card, turnFactor, drawnAtRandom);
  }
  void trickResolved(int winner) override {
    for (GameEvents* observer : observers_) observer->trickResolved(winner);
  }
  void handScored(const GameState& state) override {
    for (GameEvents* observer : observers_) observer->handScored(state);
  }
  void matchEnded(int champion, int matchScore) override {
    for (GameEvents* observer : observers_) observer->matchEnded(champion, matchScore);
  }

 private:
  std::vector<GameEvents*> observers_;
};

struct Game {
  explicit Game(Platform& desktop) : platform(desktop) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  GameState state;
  Platform& platform;
  GameObservers events;
  // The player's settings as this run has them, kept between runs by the
  // desktop; quick play's own store is its check mark.
  Settings settings;
  // In quick play, what the key press under way has still to tell the player;
  // its texts go out together, in order, as one notice (flow/telling.h).
  std::string pendingNotice;
};

}  // namespace vozi
