// The review keys of the card list: what each speaks of a table, the suit
// jumps and Home/End, the hint, and the list of keys. None of them changes
// the game.
#include "input/review_keys.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/random.h"
#include "input/keys.h"
#include "tests/support/table.h"

namespace vozi::test {
namespace {

// setUp lays the table, key is pressed in the option list with the names option set as given, and
// spoken is the only notice expected.
struct SpokenCase {
  const char* what;
  std::function<void(TableGame&)> setUp;
  int key;
  bool namesShown;
  const char* spoken;
};

// Seat 2 led the last trick of the hand with 方块3; seat 4 took it with 方块K.
void lastTrickTakenBySeatFour(TableGame& table) {
  // Each seat's playedCards holds its one card of that trick, and lastTrickTurn its turn in it;
  // with names off, seats 2, 3 and 4 are spoken as 下家, 对家 and 上家, and the trick's one heart is
  // spoken as 1 point.
  const char* cards[] = {"方块5", "方块3", "红心Q", "方块K"};
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    Player& player = table.seat(seat);
    player.playedCards = cardsNamed(cards[seat - 1]);
    player.lastTrickTurn = (seat + 2) % kSeatCount + 1;  // 2 → 1, 3 → 2, 4 → 3, 1 → 4
  }
  table.game.state.trickWinner = 4;
}

const SpokenCase kSpokenCases[] = {
    {"T: the trick in the order of play",
     [](TableGame& t) {
       // Seat 3 led 梅花3 and seat 4 followed, so seat 1 is next; with names shown, seats are read
       // as letters, with names off, as places.
       Table().hand(1, "梅花9 方块9").trick(3, "梅花3 梅花K").layOn(t.game.state);
     },
     'T', true, "本轮C先出梅花3，D出梅花K；轮到A出牌。"},
    {"T: the computer seats by place when names are off",
     [](TableGame& t) {
       Table().hand(1, "梅花9 方块9").trick(3, "梅花3 梅花K").layOn(t.game.state);
     },
     'T', false, "本轮对家先出梅花3，上家出梅花K；轮到A出牌。"},
    {"T: nothing down yet", [](TableGame& t) { Table().hand(1, "梅花9").layOn(t.game.state); }, 'T',
     true, "本轮还没有出牌，轮到A出牌。"},
    {"T: in the exchange",
     [](TableGame& t) {
       Table().hand(1, "梅花9").layOn(t.game.state);
       // In the exchange phase, T speaks of the exchange rather than of a trick.
       t.game.state.phase = kPhaseExchange;
     },
     'T', true, "正在换牌，还没有出牌。"},
    {"L: no trick complete", [](TableGame& t) { Table().hand(1, "梅花9").layOn(t.game.state); },
     'L', true, "本局还没有出完一轮。"},
    {"L: the last trick from its leader, its taker and its points",
     [](TableGame& t) {
       Table().hand(1, "梅花9").layOn(t.game.state);
       lastTrickTakenBySeatFour(t);
     },
     'L', false, "上一轮下家先出方块3，对家出红心Q，上家出方块K，A出方块5；上家收牌，得1分。"},
    {"S: this hand's points and the totals",
     [](TableGame& t) {
       // Seat 2 took 红心2 and 黑桃Q, seat 4 红心5; the expected 14 and 1 count a heart as 1 and 黑桃Q as
       // 13.
       Table().hand(1, "梅花9").points(2, "红心2 黑桃Q").points(4, "红心5").layOn(t.game.state);
       t.game.state.handsPlayed = 3;
       const int totals[] = {10, 30, 5, 0};
       for (int seat = 1; seat <= kSeatCount; ++seat) t.seat(seat).totalScore = totals[seat - 1];
     },
     'S', true, "第3局。本局得分：A0分，B14分，C0分，D1分。总分：A10分，B30分，C5分，D0分。"},
    {"C: the hand by suit",
     [](TableGame& t) { Table().hand(1, "梅花2 梅花5 梅花K 黑桃3 黑桃Q").layOn(t.game.state); },
     'C', true, "梅花3张：2、5、K；方块0张；黑桃2张：3、Q；红心0张。"},
    {"O: neither in the hand, nor played, nor in the trick",
     [](TableGame& t) {
       // Each suit's count is 13 less the cards in the hand, played or in the trick: all clubs are
       // in the hand, giving 0; diamonds 13 − 2 = 11; spades and hearts 13 − 1 = 12.
       Table()
           .hand(1,
                 "梅花2 梅花3 梅花4 梅花5 梅花6 梅花7 梅花8 梅花9 梅花10 梅花J 梅花Q 梅花K 梅花A")
           .played(2, "方块2 方块3")
           .played(3, "黑桃A")
           .trick(4, "红心A")
           .layOn(t.game.state);
     },
     'O', true,
     "外面还有：梅花0张；方块11张：4、5、6、7、8、9、10、J、Q、K、A；"
     "黑桃12张：2、3、4、5、6、7、8、9、10、J、Q、K；"
     "红心12张：2、3、4、5、6、7、8、9、10、J、Q、K。"},
    {"P: the cursor's place and its card as the list names it",
     [](TableGame& t) {
       // The cursor sits on the second of three cards, which is marked, so P adds 已选中.
       Table().hand(1, "梅花2 梅花5 梅花K").layOn(t.game.state);
       t.game.state.phase = kPhaseExchange;
       t.game.state.cursor = 2;
       t.seat(1).card(2).marked = 1;
     },
     'P', true, "第2张，共3张：梅花5，已选中"},
};

// The log is cleared after setUp, so only the key's output is checked; the state must compare
// equal, with no cue or message.
TEST(ReviewKeys, SpeakTheTableWithoutChangingIt) {
  for (const SpokenCase& row : kSpokenCases) {
    SCOPED_TRACE(row.what);
    TableGame table;
    row.setUp(table);
    table.desktop.setChecked(MenuItem::ShowNames, row.namesShown);
    table.desktop.clearLog();
    const GameState before = table.game.state;
    onOptionListKey(table.game, row.key, 0);
    EXPECT_EQ(table.desktop.notices(), std::vector<std::string>{row.spoken});
    EXPECT_TRUE(table.game.state == before);
    EXPECT_TRUE(table.desktop.cues().empty());
    EXPECT_TRUE(table.desktop.messages().empty());
  }
}

TEST(ReviewKeys, SuitKeysJumpWithinTheirSuitAndHomeAndEndGoToTheEnds) {
  // Clubs are cards 1–2, spades 3–5, hearts 6, with no diamonds. Key 3 walks the spades and wraps
  // from 5 back to 3, 1 alternates between the two clubs, 4 stays on the only heart, and 2 finds
  // no diamond, so it is refused with the cursor left at 1.
  TableGame table(Table().hand(1, "梅花2 梅花5 黑桃3 黑桃Q 黑桃A 红心4"));
  const struct {
    int key;
    int cursor;    // after the key
    bool refused;  // "ban", the cursor left where it was
  } presses[] = {
      {'3', 3, false}, {'3', 4, false}, {'3', 5, false},      {'3', 3, false},
      {'1', 1, false}, {'1', 2, false}, {'1', 1, false},      {'2', 1, true},
      {'4', 6, false}, {'4', 6, false}, {kKeyHome, 1, false}, {kKeyEnd, 6, false},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(press.key);
    table.desktop.clearLog();
    onOptionListKey(table.game, press.key, 0);
    EXPECT_EQ(table.game.state.cursor, press.cursor);
    if (press.refused) {
      EXPECT_EQ(table.desktop.cues(), std::vector<std::string>{"ban"});
      // On a refusal the list gets no new line.
      EXPECT_TRUE(table.desktop.optionLines.empty() ||
                  table.desktop.callsOf(CallKind::AppendLine).empty());
    } else {
      // Each accepted move appends the name of the card now under the cursor.
      EXPECT_EQ(table.desktop.callsOf(CallKind::AppendLine).back()->text,
                table.seat(1).card(press.cursor).name);
    }
  }
}

struct HintCase {
  const char* what;
  Table table;
  const char* hinted;
};

// Built when the test runs: tables are made of cards found by name.
std::vector<HintCase> hintCases() {
  return {
      {"leading the hand with 梅花2",
       Table().hand(
           1, "梅花2 梅花A 方块K 黑桃K 红心2 红心3 红心4 红心5 红心6 红心7 红心8 红心9 红心10"),
       "梅花2"},
      {"last to a trick without points: its highest club, which costs nothing",
       Table().hand(1, "梅花4 梅花9 梅花Q 方块3").trick(2, "梅花J 梅花2 梅花5"), "梅花Q"},
      {"discarding 黑桃Q when void in the led suit",
       Table().hand(1, "黑桃Q 红心2 方块7").trick(3, "梅花J 梅花2"), "黑桃Q"},
      {"only hearts before hearts are broken: the strategy would draw, the hint names the first",
       Table().hand(1, "红心2 红心9 红心A").heartsPlayed(0), "红心2"},
  };
}

TEST(ReviewKeys, HintNamesTheStrategysCardAndDrawsNoNumberOfTheGame) {
  // The hint moves the cursor to its card and speaks it, with the rest of the state unchanged. The
  // game is seeded with 7, and the desktop's next number must equal the first of a fresh generator
  // seeded with 7, so the hint draws no number.
  for (const HintCase& row : hintCases()) {
    SCOPED_TRACE(row.what);
    TableGame table(row.table, 7);
    const GameState before = table.game.state;
    onOptionListKey(table.game, 'H', 0);
    EXPECT_EQ(table.seat(1).card(table.game.state.cursor).name, row.hinted);
    EXPECT_EQ(table.desktop.notices(),
              std::vector<std::string>{std::string("提示：出") + row.hinted + "。"});
    GameState after = table.game.state;
    after.cursor = before.cursor;
    EXPECT_TRUE(after == before) << "the hint changed the table";
    // The game's own chances go on as if no hint had been asked for.
    Random untouched = Random::seeded(7);
    EXPECT_EQ(table.desktop.random().uniform(1, 1000000), untouched.uniform(1, 1000000));
  }
}

TEST(ReviewKeys, ExchangeHintNamesTheThreeCardsToGiveAndLeavesTheChoiceAlone) {
  TableGame table(Table().hand(1,
                               "梅花2 梅花9 梅花K 方块3 方块8 方块10 方块J "
                               "黑桃4 黑桃Q 黑桃A 红心5 红心6 红心A"));
  // The card the player marked stays marked and the count stays 1; the hint names three cards and
  // moves the cursor to 黑桃A, the tenth card, without marking it.
  table.game.state.phase = kPhaseExchange;
  table.seat(1).card(1).marked = 1;  // chosen by the player: no part of the advice
  table.game.state.selectedCount = 1;
  onOptionListKey(table.game, 'H', 0);
  EXPECT_EQ(table.desktop.notices(), std::vector<std::string>{"提示：换出黑桃A、黑桃Q、红心A。"});
  EXPECT_EQ(table.game.state.cursor, 10);
  EXPECT_EQ(table.seat(1).card(1).marked, 1);
  EXPECT_EQ(table.seat(1).card(10).marked, 0);
  EXPECT_EQ(table.game.state.selectedCount, 1);
}

// Pressing F1 in the list gives one message that must contain the list's keys and the menu
// shortcuts.
TEST(ReviewKeys, F1ListsTheKeysOfTheListAndTheMenusShortcuts) {
  TableGame table(Table().hand(1, "梅花9"));
  onOptionListKey(table.game, kKeyF1, 0);
  ASSERT_EQ(table.desktop.messages().size(), 1u);
  const std::string help = table.desktop.messages().front();
  for (const char* part : {"1、2、3、4", "T：本轮桌上的牌", "H：提示", "F1", "Ctrl+B 开始牌局",
                           "Ctrl+R 排行榜", "Alt 进入菜单"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

// An edition whose keyboard is not the desktop's (a browser keeps Ctrl+N and
// the Alt key) lists its own keys, and only those.
TEST(ReviewKeys, F1NamesTheKeysAsThisEditionHasThem) {
  TableGame table(Table().hand(1, "梅花9"));
  // Each pair maps a desktop key name to this edition's; Ctrl+B has no pair and is listed
  // unchanged, while the replaced names must not appear.
  table.desktop.keyNames = {{"Ctrl+N", "Alt+N"}, {"Ctrl+R", "Alt+R"}, {"Alt", "F10"}};
  onOptionListKey(table.game, kKeyF1, 0);
  ASSERT_EQ(table.desktop.messages().size(), 1u);
  const std::string help = table.desktop.messages().front();
  for (const char* part :
       {"Alt+N 显示牌家姓名", "Alt+R 排行榜", "F10 进入菜单", "Ctrl+B 开始牌局"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  for (const char* part : {"Ctrl+N", "Ctrl+R", "Alt 进入菜单"}) {
    EXPECT_EQ(help.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace vozi::test
