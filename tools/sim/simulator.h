// Whole matches played headless through the game's own code: the desktop is a
// headless one whose ranking file lives in a folder of the run's own, shared by
// all its matches; the player's moves are keys and menu commands from a
// RandomPlayer, boxes are answered OK (the restart question as the player
// chooses) and the name box "玩家".
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "game/game.h"
#include "tools/headless/headless_platform.h"
#include "tools/sim/random_player.h"
#include "tools/sim/trace.h"

namespace vozi::sim {

struct Summary {
  int matches = 0;
  int hands = 0;
  int tricks = 0;
  double seconds = 0;
  std::array<long long, 4> points{};  // by seat, over all hands
  long long refusals = 0;             // keys and cards answered with "ban"
  long long reviewFaults = 0;         // review keys that changed more than the cursor
  bool stuck = false;                 // a match that never ended
};

class Simulator final : public GameEvents {
 public:
  // `trace` may be null. Further observers of the game's events can be added
  // to game().events.
  Simulator(std::uint64_t seed, std::ostream* trace, const std::string& rankingDirectory);

  Summary run(int matches);
  void useReviewKeys(bool use) { player_.usesReviewKeys = use; }
  // Quick play checked at the start, and switched by the player now and then.
  void useQuickPlay(bool use) { player_.switchesQuickPlay = use; }
  [[nodiscard]] Game& game() { return game_; }

  // The summary counts what it hears.
  void trickResolved(int winner) override;
  void handScored(const GameState& state) override;
  void matchEnded(int champion, int matchScore) override;

 private:
  bool playMatch();

  HeadlessPlatform desktop_;
  Game game_;
  RandomPlayer player_;
  std::unique_ptr<TraceWriter> trace_;
  Summary summary_;
};

void printSummary(std::ostream& out, const Summary& summary);
// The ranking kept in the folder, as the ranking view shows it; nothing is
// written.
void printRanking(std::ostream& out, const std::string& rankingDirectory);

}  // namespace vozi::sim
