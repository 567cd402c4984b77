/*
 * Plays matches for the command line: the constructor wires the trace, when one is given, to
 * desktop calls, keys, commands and game events, then adds the Simulator itself so its summary
 * counts tricks, hands and matches. run opens the window, checks quick play when asked, plays
 * matches until all are done or one gets stuck, then closes the window and copies the player's
 * counters into the summary. printRanking and printSummary write plain text to a stream.
 */
#include "tools/sim/simulator.h"

#include <chrono>
#include <iomanip>

#include "flow/match_flow.h"
#include "game/lifecycle.h"
#include "records/ranking_file.h"
#include "records/views.h"

namespace vozi::sim {
namespace {

// Far more decisions than any real match needs; a match still running by then
// has lost its way.
constexpr long kDecisionsPerMatchLimit = 2'000'000;

// Keeps the player's random keys apart from the game's own chances.
constexpr std::uint64_t kPlayerSeedSalt = 0x5EED'0F'A11'CA7ULL;

}  // namespace

Simulator::Simulator(std::uint64_t seed, std::ostream* trace, const std::string& rankingDirectory)
    : desktop_(seed), game_(desktop_), player_(game_, desktop_, seed ^ kPlayerSeedSalt) {
  desktop_.keepFilesIn(rankingDirectory);
  desktop_.keepLog = false;
  if (trace) {
    trace_ = std::make_unique<TraceWriter>(*trace);
    desktop_.onCall = [this](const Call& call) { trace_->desktopCall(call); };
    player_.onKey = [this](int keyCode) { trace_->key(keyCode); };
    player_.onCommand = [this](MenuItem item) { trace_->command(item); };
    // The trace is added to the events before the Simulator.
    game_.events.add(*trace_);
  }
  game_.events.add(*this);
}

bool Simulator::playMatch() {
  // Goes through the player's command, so a disabled StartMatch does nothing.
  player_.command(MenuItem::StartMatch);
  for (long decisions = 0; decisions < kDecisionsPerMatchLimit; ++decisions) {
    // act returns false once no hand is on, which is taken as the match having ended.
    if (!player_.act()) return true;
  }
  // The decision limit was reached, so the match counts as stuck.
  return false;
}

Summary Simulator::run(int matches) {
  const auto start = std::chrono::steady_clock::now();
  onWindowCreated(game_);
  if (player_.switchesQuickPlay) player_.command(MenuItem::QuickPlay);
  // The loop stops after the first stuck match; the matches after it are not played.
  for (int match = 0; match < matches && !summary_.stuck; ++match) {
    summary_.stuck = !playMatch();
  }
  onWindowDestroyed(game_);
  summary_.refusals = player_.refusals();
  summary_.reviewFaults = player_.reviewFaults();
  summary_.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return summary_;
}

void Simulator::trickResolved(int /*winner*/) {
  ++summary_.tricks;
}

void Simulator::handScored(const GameState& state) {
  ++summary_.hands;
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    // handScores.back() is the score of the hand just scored; seat 1 goes to index 0, and at()
    // checks the index against the four entries.
    summary_.points.at(static_cast<std::size_t>(seat - 1)) += state.player(seat).handScores.back();
  }
}

void Simulator::matchEnded(int /*champion*/, int /*matchScore*/) {
  ++summary_.matches;
}

void printRanking(std::ostream& out, const std::string& rankingDirectory) {
  HeadlessPlatform desktop;
  desktop.keepFilesIn(rankingDirectory);
  Game game(desktop);
  setIdleState(game);
  loadRanking(game);
  std::string view = rankingViewText(game.state);
  // Turns each "\r\n" into "\n" by erasing the '\r'; the search goes on from the kept '\n', so
  // "a\r\nb\r\n" becomes "a\nb\n".
  for (std::size_t at = view.find("\r\n"); at != std::string::npos; at = view.find("\r\n", at))
    view.erase(at, 1);
  // A newline is added only when the view does not already end with one.
  out << view << (view.ends_with('\n') ? "" : "\n");
}

void printSummary(std::ostream& out, const Summary& summary) {
  // With no hands, the divisor is 1, so every average prints 0 instead of dividing by zero.
  const double hands = summary.hands > 0 ? summary.hands : 1;
  out << "matches " << summary.matches << "\nhands " << summary.hands << "\ntricks "
      << summary.tricks << std::fixed << std::setprecision(3) << "\nseconds " << summary.seconds
      << std::setprecision(0) << "\nhands per second "
      << (summary.seconds > 0 ? summary.hands / summary.seconds : 0) << std::setprecision(2)
      << "\naverage points per hand";
  // points is divided by a double, so 7 points over 2 hands prints 3.50.
  for (long long points : summary.points) out << ' ' << points / hands;
  out << "\nrefusals " << summary.refusals << '\n';
  if (summary.reviewFaults > 0)
    out << "review keys that changed the table " << summary.reviewFaults << '\n';
  if (summary.stuck) out << "a match did not end\n";
}

}  // namespace vozi::sim
