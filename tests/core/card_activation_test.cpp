// A card activated (a tap or a click) does what the keys do: the cursor goes
// onto the card, then Up or Down in the exchange, Space in play. Two tables
// dealt alike, one played by activations and one by keys, must hear the same
// cues, boxes and notices, and show and end up alike; only the steps of the
// cursor on its way, which the keys show one by one, are not compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/match_flow.h"
#include "input/keys.h"
#include "tests/support/table.h"

namespace vozi::test {
namespace {

struct Desk {
  HeadlessPlatform desktop;
  Game game{desktop};
  Desk() : desktop(33) {
    onWindowCreated(game);
    startMatch(game);
    desktop.clearLog();
  }
  [[nodiscard]] std::vector<std::vector<std::string>> heard() const {
    return {desktop.cues(),
            desktop.messages(),
            desktop.notices(),
            desktop.optionLines,
            {desktop.textBoxText}};
  }
};

// The keys a player would press for an activation: Left or Right onto the
// card, then Down on a chosen card in the exchange, Up on another, Space in
// play.
void pressKeysFor(Desk& desk, int position) {
  GameState& state = desk.game.state;
  while (state.cursor < position) onOptionListKey(desk.game, kKeyRight, 0);
  while (state.cursor > position) onOptionListKey(desk.game, kKeyLeft, 0);
  int key = kKeySpace;
  if (state.inExchangePhase()) key = state.human().card(position).marked == 1 ? kKeyDown : kKeyUp;
  onOptionListKey(desk.game, key, 0);
}

TEST(CardActivation, ChoosesTakesBackAndPlaysExactlyAsTheKeysDo) {
  Desk tapped;
  Desk keyed;
  ASSERT_TRUE(tapped.game.state.inExchangePhase());
  // Chosen, taken back, chosen again, a fourth refused; then the exchange
  // given and the first cards of play tried, refusals and all.
  for (const int position : {4, 4, 1, 13, 4, 7}) {
    activateCard(tapped.game, position);
    pressKeysFor(keyed, position);
  }
  EXPECT_EQ(tapped.game.state.selectedCount, 3);
  onOptionListKey(tapped.game, kKeySpace, 0);
  onOptionListKey(keyed.game, kKeySpace, 0);
  ASSERT_TRUE(tapped.game.state.inPlayPhase());
  for (int round = 0; round < 3; ++round) {
    for (int position = 13; position >= 1; --position) {
      if (position > tapped.game.state.human().cardCount()) continue;
      activateCard(tapped.game, position);
      pressKeysFor(keyed, position);
    }
  }
  EXPECT_EQ(tapped.heard(), keyed.heard());
  EXPECT_EQ(tapped.game.state, keyed.game.state);
  // Cards were played and refused, in play and in the next hand's exchange.
  const std::vector<std::string> cues = tapped.desktop.cues();
  EXPECT_GE(std::count(cues.begin(), cues.end(), "locate"), 5);
  EXPECT_GE(std::count(cues.begin(), cues.end(), "ban"), 5);
}

TEST(CardActivation, NothingHappensForACardNotInTheHandOrWithNoHandOn) {
  Desk desk;
  const GameState before = desk.game.state;
  for (const int position : {0, -1, 14}) activateCard(desk.game, position);
  EXPECT_TRUE(desk.desktop.calls.empty());
  EXPECT_EQ(desk.game.state, before);

  HeadlessPlatform idle;
  Game game{idle};
  onWindowCreated(game);
  idle.clearLog();
  activateCard(game, 1);
  EXPECT_TRUE(idle.calls.empty());
}

}  // namespace
}  // namespace vozi::test
