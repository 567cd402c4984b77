// A whole hand in the real window, played with the keys alone: the name typed
// into its box, three cards exchanged, thirteen tricks, every box answered
// with Return. Whenever the turn comes back, the card list and the status text
// must show the table as it now is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

#include "app/key_guard.h"
#include "app/option_list.h"
#include "input/human_play.h"
#include "input/menu.h"
#include "tests/app/box_answerer.h"
#include "tests/app/window_fixture.h"

namespace vozi {
namespace {

class WholeHandTest : public WindowFixture {
 protected:
  // Every box from now on is answered with Return and its text kept.
  void answerEveryBox(int boxes) {
    for (int i = 0; i < boxes; ++i) {
      answerer.onNextBox([this](QWidget& box) {
        if (auto* message = qobject_cast<QMessageBox*>(&box)) {
          boxTexts.push_back(message->text().toStdString());
        }
        pressKey(box, Qt::Key_Return);
      });
    }
  }

  void press(Qt::Key key) { QTest::keyClick(&window.optionList(), key); }

  // Plays, chooses or gives as a player does: once the card under the cursor
  // has been heard, past the guard that follows a box.
  void act(Qt::Key key) {
    QTest::qWait(KeyGuard::kCardListGuardTime.count() + 20);
    press(key);
  }

  void moveCursorTo(int position) {
    press(Qt::Key_PageUp);
    for (int at = 1; at < position; ++at) press(Qt::Key_Right);
  }

  void expectTheTableShown() {
    const GameState& state = game.state;
    ASSERT_EQ(optionLines().size(), 1u);
    // The card under the cursor; one that came in by the exchange says so.
    const Card& card = state.human().card(state.cursor);
    EXPECT_EQ(optionLines().front(), card.name + (card.marked == 1 ? "，换入牌" : ""));
    // The keyboard comes back to the list once the event loop has closed the
    // last box.
    EXPECT_TRUE(QTest::qWaitFor([this] { return window.optionList().hasFocus(); }));
    const std::string shown = window.textBox().toPlainText().toStdString();
    const std::string cardsLeft = "还剩" + std::to_string(state.human().cardCount()) + "圈牌。";
    EXPECT_EQ(shown.rfind("当前牌局：", 0), 0u) << shown;
    EXPECT_NE(shown.find("准备出牌！"), std::string::npos) << shown;
    EXPECT_NE(shown.find(cardsLeft), std::string::npos) << shown;
  }

  BoxAnswerer answerer;
  std::vector<std::string> boxTexts;
};

TEST_F(WholeHandTest, AHandIsPlayedToItsEndFromTheKeyboard) {
  showAndActivate();
  answerer.onNextBox([](QWidget& box) {
    QTest::keyClicks(box.findChild<QLineEdit*>(), "Tester");
    pressKey(box, Qt::Key_Return);
  });
  answerEveryBox(400);
  QTest::keySequence(&window, QKeySequence(QStringLiteral("Ctrl+B")));
  ASSERT_EQ(game.state.phase, kPhaseExchange);
  EXPECT_EQ(game.state.human().name, "Tester");

  // Choose the first three cards and give them.
  press(Qt::Key_PageUp);
  for (int k = 0; k < 3; ++k) {
    act(Qt::Key_Up);
    press(Qt::Key_Right);
  }
  press(Qt::Key_Space);
  ASSERT_EQ(game.state.phase, kPhasePlay);

  for (int trick = 1; trick <= 13; ++trick) {
    SCOPED_TRACE("trick " + std::to_string(trick));
    ASSERT_EQ(game.state.handsPlayed, 1);
    ASSERT_EQ(game.state.currentPlayer, kHumanSeat);
    expectTheTableShown();
    const int legal = firstPlayablePosition(game.state);
    ASSERT_GT(legal, 0);
    moveCursorTo(legal);
    act(Qt::Key_Space);
  }

  // The hand was scored and the next one dealt, waiting for its exchange.
  EXPECT_EQ(game.state.handsPlayed, 2);
  EXPECT_EQ(game.state.phase, kPhaseExchange);
  int sum = 0;
  for (const Player& player : game.state.players) sum += player.handScores.at(0);
  EXPECT_THAT(sum, ::testing::AnyOf(26, 78));
  const auto result = std::find_if(boxTexts.begin(), boxTexts.end(), [](const std::string& t) {
    return t.rfind("第1局红心大战结束，得分如下：", 0) == 0;
  });
  EXPECT_NE(result, boxTexts.end());
  EXPECT_EQ(std::count_if(boxTexts.begin(), boxTexts.end(),
                          [](const std::string& t) { return t.rfind("本轮出牌：", 0) == 0; }),
            13);
}

}  // namespace
}  // namespace vozi
