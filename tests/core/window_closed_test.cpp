// Closing the window under a box unwinds the game's whole chain of calls from
// inside the box. Whichever box of a match it is, the game must already be
// whole: every card in exactly one place, the trick under way as far as it has
// been played, and the ranking ready to be saved by the window-destroyed
// handler.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "flow/match_flow.h"
#include "game/lifecycle.h"
#include "game/match.h"
#include "input/human_play.h"
#include "input/keys.h"
#include "records/ranking_file.h"
#include "tests/support/rules_checker.h"
#include "tools/headless/headless_platform.h"

namespace vozi {
namespace {

constexpr std::uint64_t kSeed = 3;

// The player's seat, played by the rules from the keyboard: the first three
// cards of the hand for the exchange, then always the first card allowed.
void playerActs(Game& game) {
  GameState& state = game.state;
  if (state.inExchangePhase()) {
    const bool chosenAll = state.selectedCount == 3;
    if (!chosenAll) state.cursor = state.selectedCount + 1;
    onOptionListKey(game, chosenAll ? kKeySpace : kKeyUp, 0);
    return;
  }
  state.cursor = firstPlayablePosition(state);
  onOptionListKey(game, kKeySpace, 0);
}

// Plays one match to its end; returns false when the window was closed first.
bool playMatch(Game& game) {
  try {
    startMatch(game);
    while (!game.state.phase.empty()) playerActs(game);
    return true;
  } catch (const WindowClosing&) {
    return false;
  }
}

// The cards in the trick were played in turns 1, 2, ... with no gap; the next
// card goes to the next turn, and the first card's suit is the led suit. With
// no card down, no suit is led.
std::string trickOutOfStep(const GameState& state) {
  std::set<int> turns;
  int ledSuit = 0;
  for (const Player& player : state.players) {
    if (player.trickCard.isEmpty() != (player.trickTurn == 0)) return "a card without its turn";
    if (player.trickTurn == 0) continue;
    turns.insert(player.trickTurn);
    if (player.trickTurn == 1) ledSuit = player.trickCard.playSuit;
  }
  const int down = static_cast<int>(turns.size());
  if (down > 0 && (*turns.rbegin() != down || state.trickPosition != down + 1)) {
    return "trick position " + std::to_string(state.trickPosition) + " with " +
           std::to_string(down) + " cards down";
  }
  if (state.ledSuit != ledSuit) return "led suit " + std::to_string(state.ledSuit);
  return {};
}

TEST(WindowClosing, UnderAnyBoxOfAMatchLeavesNothingHalfDone) {
  // The whole match once, to count its boxes.
  HeadlessPlatform wholeRun(kSeed);
  Game whole(wholeRun);
  onWindowCreated(whole);
  ASSERT_TRUE(playMatch(whole));
  const int boxes = static_cast<int>(wholeRun.callsOf(CallKind::Message).size() +
                                     wholeRun.callsOf(CallKind::Input).size());
  ASSERT_GT(boxes, 2 * kHandSize) << "a match has a box for every trick at least";
  ASSERT_FALSE(whole.state.rankingSlot(1).isEmpty()) << "the walk reaches the ranking's box";

  for (int box = 1; box <= boxes; ++box) {
    HeadlessPlatform desktop(kSeed);
    Game game(desktop);
    onWindowCreated(game);
    desktop.closeAtBox = box;
    ASSERT_FALSE(playMatch(game)) << "box " << box;

    const GameState& state = game.state;
    // Before the deal nobody holds a card.
    if (state.handsPlayed > 0) {
      EXPECT_EQ(test::cardsOutOfPlace(state), "")
          << "box " << box << ": " << desktop.calls.back().text;
    }
    EXPECT_EQ(trickOutOfStep(state), "") << "box " << box << ": " << desktop.calls.back().text;

    onWindowDestroyed(game);
    Game nextRun(desktop);
    loadRanking(nextRun);
    EXPECT_EQ(nextRun.state.ranking, state.ranking) << "box " << box;
  }
}

}  // namespace
}  // namespace vozi
