/*
 * Checks how a match begins on a freshly created window. startMatch asks the name until it gets a
 * usable one, offers a restart only when a match is already running, deals thirteen cards to each
 * seat and opens the exchange. startHand sets the phase and the exchange partner from the hand
 * number on a cycle of four, keeping the totals. The generated computer names are checked by
 * sampling: the English share, the Chinese length and how often a ranked champion's name is
 * borrowed.
 */
#include <gtest/gtest.h>

#include "flow/match_flow.h"
#include "game/match.h"
#include "game/names.h"
#include "tests/support/table.h"

namespace vozi::test {
namespace {

// Members are built in declaration order, so the platform exists before the game takes it by
// reference.
struct FreshDesk {
  HeadlessPlatform desktop;
  Game game{desktop};
  // Each test can pass its own seed to the platform.
  explicit FreshDesk(std::uint64_t seed = 5) : desktop(seed) {
    onWindowCreated(game);
    // Startup's calls are cleared so that assertions see only what the test itself triggers.
    desktop.clearLog();
  }
};

TEST(StartMatch, FirstHandAsksTheNameDealsAndOpensTheExchange) {
  FreshDesk desk;
  // The answers are queued and handed out one per input box.
  desk.desktop.inputAnswers = {"小明"};
  startMatch(desk.game);

  const GameState& state = desk.game.state;
  // A first match asks no restart question, so the only box is the exchange prompt.
  EXPECT_TRUE(desk.desktop.callsOf(CallKind::Message).size() == 1);  // no restart question
  EXPECT_EQ(state.phase, kPhaseExchange);
  EXPECT_EQ(state.handsPlayed, 1);
  EXPECT_EQ(state.human().name, "小明");
  for (const Player& player : state.players) EXPECT_EQ(player.cardCount(), 13);
  EXPECT_EQ(state.cursor, 1);
  EXPECT_TRUE(desk.desktop.optionListEnabled);
  EXPECT_TRUE(desk.desktop.isEnabled(MenuItem::ScoreTable));
  EXPECT_EQ(desk.desktop.optionLines, std::vector<std::string>{state.human().card(1).name});
  EXPECT_EQ(desk.desktop.cues(), (std::vector<std::string>{"start", "begin"}));
  EXPECT_EQ(desk.desktop.music(), std::vector<std::string>{"game"});
  // In the first hand the exchange goes to seat 2.
  EXPECT_EQ(desk.desktop.messages(),
            std::vector<std::string>{"请选出三张牌与" + state.player(2).name + "交换。"});
  const Call* input = desk.desktop.callsOf(CallKind::Input).front();
  EXPECT_EQ(input->text, "请输入您的大名：");
  EXPECT_EQ(input->detail, "姓名");
}

TEST(StartMatch, NameBoxComesBackAfterCancelAndEmptyAndAcceptsSpaces) {
  FreshDesk desk;
  // A cancel (nullopt) and an empty answer each bring the box back; three spaces are accepted as
  // the name. That makes three boxes in all.
  desk.desktop.inputAnswers = {std::nullopt, "", "   "};
  startMatch(desk.game);
  EXPECT_EQ(desk.desktop.callsOf(CallKind::Input).size(), 3u);
  EXPECT_EQ(desk.game.state.human().name, "   ");
}

TEST(StartMatch, NameBoxDropsControlCharactersSoTheyCannotBreakLines) {
  FreshDesk desk;
  // The first answer is only control characters and becomes empty, so the box is asked again. The
  // second loses CR, LF, tab, DEL, U+2028 and U+0085 and keeps 小明.
  desk.desktop.inputAnswers = {"\r\n\t", "小\r\n明\t\x7f\u2028\u0085"};
  startMatch(desk.game);
  EXPECT_EQ(desk.desktop.callsOf(CallKind::Input).size(), 2u);
  EXPECT_EQ(desk.game.state.human().name, "小明");
}

TEST(StartMatch, CancelledRestartLeavesTheHandExactlyAsItWas) {
  FreshDesk desk;
  startMatch(desk.game);
  desk.desktop.setText("上轮出牌情况：保留");
  // The state is copied before the restart so it can be compared after the cancel.
  const GameState before = desk.game.state;
  desk.desktop.clearLog();
  // Answers the restart question with cancel.
  desk.desktop.messageAnswers = {false};
  startMatch(desk.game);

  // The question is the only call, and nothing else happens after it.
  ASSERT_EQ(desk.desktop.calls.size(), 1u);
  EXPECT_EQ(desk.desktop.calls[0].text, "您确定要重新开始牌局吗？");
  EXPECT_EQ(desk.desktop.calls[0].detail, "okcancel");
  EXPECT_EQ(desk.desktop.textBoxText, "上轮出牌情况：保留");
  EXPECT_EQ(desk.game.state.phase, before.phase);
  EXPECT_EQ(namesOf(desk.game.state.human().hand.cards), namesOf(before.human().hand.cards));
}

TEST(StartMatch, ConfirmedRestartAsksTheNameAgainAndZeroesTheTotals) {
  FreshDesk desk;
  startMatch(desk.game);
  desk.game.state.human().totalScore = 40;
  // Set before the restart to show that a confirmed restart clears what was left from the trick.
  desk.game.state.ledSuit = 3;  // as if abandoned in the middle of a trick
  desk.desktop.clearLog();
  desk.desktop.messageAnswers = {true};
  startMatch(desk.game);
  EXPECT_EQ(desk.desktop.callsOf(CallKind::Input).size(), 1u);
  EXPECT_EQ(desk.game.state.human().totalScore, 0);
  // The restart cleared the trick's led suit and began hand 1 again with zeroed totals.
  EXPECT_EQ(desk.game.state.ledSuit, 0);
  EXPECT_EQ(desk.game.state.handsPlayed, 1);
  EXPECT_EQ(desk.desktop.music(), std::vector<std::string>{"game"});
}

TEST(StartHand, PhaseAndPartnerFollowTheHandNumber) {
  const struct {
    int hand;
    const char* phase;
    int partner;
  } cases[] = {{1, kPhaseExchange, 2}, {2, kPhaseExchange, 3}, {3, kPhaseExchange, 4},
               {4, kPhasePlay, 0},     {5, kPhaseExchange, 2}, {8, kPhasePlay, 0}};
  for (const auto& c : cases) {
    FreshDesk desk;
    startMatch(desk.game);
    // Hand 1 comes from startMatch itself, so only its phase is checked.
    if (c.hand == 1) {
      EXPECT_EQ(desk.game.state.phase, c.phase);
      continue;
    }
    // startHand begins the hand after those already played, so setting c.hand - 1 makes it start
    // hand c.hand.
    desk.game.state.handsPlayed = c.hand - 1;
    desk.game.state.human().totalScore = 7;
    desk.desktop.clearLog();
    // A play hand opens the first trick; stop the chain at the first box.
    startHand(desk.game);
    EXPECT_EQ(desk.game.state.phase, c.phase) << "hand " << c.hand;
    EXPECT_EQ(desk.game.state.human().totalScore, 7) << "totals carry over";
    // The first box of the hand tells either the start of play or the exchange partner.
    const std::string opening = desk.desktop.messages().front();
    if (c.partner == 0) {
      EXPECT_EQ(opening, "本轮红心大战开始！");
    } else {
      EXPECT_EQ(opening, "请选出三张牌与" + desk.game.state.player(c.partner).name + "交换。");
    }
  }
}

bool isEnglish(const std::string& name) {
  // The test takes a space to mark an English name; a Chinese name has none.
  return name.find(' ') != std::string::npos;
}

// Over 3000 rounds of three computer seats, about one name in three must be English, within 0.03.
TEST(Names, EnglishHasOneSpaceChineseHasTwoToFourCharacters) {
  FreshDesk desk(99);
  int english = 0;
  constexpr int kNames = 3000;
  for (int i = 0; i < kNames; ++i) {
    // Each round starts from empty seats, so every name is made afresh.
    desk.game.state.players.assign(4, Player{});
    nameComputerSeats(desk.game);
    for (int seat = 2; seat <= 4; ++seat) {
      const std::string& name = desk.game.state.player(seat).name;
      if (isEnglish(name)) {
        ++english;
        EXPECT_EQ(std::count(name.begin(), name.end(), ' '), 1) << name;
      } else {
        // Each Chinese character here takes three bytes in UTF-8. The size must divide by three,
        // and size / 3 gives a count that must be 2 to 4.
        const std::size_t characters = name.size() / 3;  // every Chinese character is 3 bytes
        EXPECT_EQ(name.size() % 3, 0u) << name;
        EXPECT_GE(characters, 2u) << name;
        EXPECT_LE(characters, 4u) << name;
      }
    }
  }
  EXPECT_NEAR(english / (3.0 * kNames), 1.0 / 3.0, 0.03);
}

TEST(Names, AtMostOneSeatTakesAComputerChampionsName) {
  FreshDesk desk(11);
  // Every ranking slot is given a recognisable champion name, so a borrowed name can be counted.
  for (int slot = 1; slot <= kRankingSize; ++slot) {
    desk.game.state.rankingSlot(slot).name = "冠军" + std::to_string(slot);
  }
  // Slot 1 is marked as the player's own, so its name must never go to a computer seat.
  desk.game.state.rankingSlot(1).isHuman = true;
  int matchesWithAChampion = 0;
  for (int i = 0; i < 400; ++i) {
    desk.game.state.players.assign(4, Player{});
    nameComputerSeats(desk.game);
    int taken = 0;
    for (int seat = 2; seat <= 4; ++seat) {
      const std::string& name = desk.game.state.player(seat).name;
      // rfind with start 0 only matches at the beginning, so this is a starts-with test.
      if (name.rfind("冠军", 0) == 0) {
        ++taken;
        EXPECT_NE(name, "冠军1") << "the player's own entry is never offered";
      }
    }
    EXPECT_LE(taken, 1);
    matchesWithAChampion += taken;
  }
  // Each seat: 9/10 a filled slot, then a coin: 1 − (1 − 0.45)³ ≈ 0.83.
  EXPECT_NEAR(matchesWithAChampion / 400.0, 0.83, 0.07);
}

// A fresh desk has no ranking entries, yet every computer seat still gets a non-empty name.
TEST(Names, WithAnEmptyRankingEverySeatGetsAMadeUpName) {
  FreshDesk desk(3);
  desk.game.state.players.assign(4, Player{});
  nameComputerSeats(desk.game);
  for (int seat = 2; seat <= 4; ++seat) EXPECT_FALSE(desk.game.state.player(seat).name.empty());
}

}  // namespace
}  // namespace vozi::test
