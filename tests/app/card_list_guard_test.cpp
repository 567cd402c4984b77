// Never an accidental play: in the real window, a Space held on a box or
// pressed twice around one never reaches the game from the card list, with
// the key events timed as a keyboard sends them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <string>

#include "app/key_guard.h"
#include "app/option_list.h"
#include "tests/app/key_train.h"
#include "tests/app/window_fixture.h"

namespace vozi {
namespace {

constexpr int kSpaceCode = 32;

std::string nameOf(const ::testing::TestParamInfo<Repeats>& info) {
  return info.param == Repeats::Marked ? "RepeatsMarked" : "RepeatsUnmarked";
}

class CardListGuard : public WindowFixture {
 protected:
  CardListGuard() {
    showAndActivate();
    // No phase: a Space that reached the game would do nothing there; the
    // spy on the list is what tells.
    putHandOnTable(3, "", 2);
  }

  [[nodiscard]] int spacesReachingTheGame() const {
    int count = 0;
    for (const QList<QVariant>& key : keys)
      if (key.at(0).toInt() == kSpaceCode) ++count;
    return count;
  }

  // Shows an OK box as the game does; a box still open long after the keys
  // is closed, and reported.
  bool showBoxAnsweredBy(const KeyTrain& train, const char* text) {
    bool leftOpen = false;
    QTimer::singleShot(train.end() + 1000, &window, [&leftOpen] {
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        leftOpen = true;
        box->reject();
      }
    });
    platform.showMessage(text, Buttons::Ok);
    return !leftOpen;
  }

  QSignalSpy keys{&window.optionList(), &OptionList::keyPressed};
};

class HeldSpaceOnATurnBox : public CardListGuard, public ::testing::WithParamInterface<Repeats> {};

TEST_P(HeldSpaceOnATurnBox, ClosesItAndPlaysNothing) {
  KeyTrain train;
  train.hold(KeyGuard::kBoxGuardTime.count() + 100, GetParam());
  EXPECT_TRUE(showBoxAnsweredBy(train, "玩家准备出牌！")) << "the held Space never closed the box";
  QTest::qWait(train.end() - KeyGuard::kBoxGuardTime.count() + 200);
  EXPECT_EQ(spacesReachingTheGame(), 0);
  EXPECT_TRUE(QTest::qWaitFor([this] { return window.optionList().hasFocus(); }));
}

INSTANTIATE_TEST_SUITE_P(Window, HeldSpaceOnATurnBox,
                         ::testing::Values(Repeats::Marked, Repeats::Unmarked), nameOf);

class HeldSpaceOnATrickBox : public CardListGuard, public ::testing::WithParamInterface<Repeats> {};

TEST_P(HeldSpaceOnATrickBox, LeavesItOpenToBeRead) {
  // The Space that plays the card opens the trick box at once and stays down.
  bool stayedOpen = false;
  QObject::connect(&window.optionList(), &OptionList::keyPressed, [&](int code, int) {
    if (code != kSpaceCode) return;
    QTimer::singleShot(kHoldTime + 300, &window, [&stayedOpen] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      stayedOpen = box != nullptr;
      if (box != nullptr) box->accept();
    });
    platform.showMessage("本轮出牌：\r\n甲-梅花2，乙-梅花3，", Buttons::Ok);
  });
  KeyTrain train;
  train.hold(50, GetParam());
  QTest::qWait(train.end() + 500);
  EXPECT_TRUE(stayedOpen) << "the held Space closed the trick box";
  EXPECT_EQ(spacesReachingTheGame(), 1) << "only the press that played the card";
}

INSTANTIATE_TEST_SUITE_P(Window, HeldSpaceOnATrickBox,
                         ::testing::Values(Repeats::Marked, Repeats::Unmarked), nameOf);

struct DoubleTapCase {
  const char* name;
  int secondPressAfter;  // ms after the Space that closed the box came up
  int spacesReaching;
};

const DoubleTapCase kDoubleTaps[] = {
    {"After100ms", 100, 0},
    {"After150ms", 150, 0},
    {"After200ms", 200, 0},
    {"After250ms", 250, 0},
    // Well past the guard: a machine that stands still a moment after the box
    // closed must not make the press look early.
    {"OnceTheCardIsHeard", static_cast<int>(KeyGuard::kCardListGuardTime.count()) + 250, 1},
};

class DoubleSpaceAfterABox : public CardListGuard,
                             public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(DoubleSpaceAfterABox, PlaysOnlyOnceTheGuardHasPassed) {
  const DoubleTapCase& tap = GetParam();
  const int closingTap = KeyGuard::kBoxGuardTime.count() + 100;
  KeyTrain train;
  train.tap(closingTap);
  // Straight to the card list, where the keyboard is once the box is gone.
  train.tap(closingTap + 20 + tap.secondPressAfter, &window.optionList());
  EXPECT_TRUE(showBoxAnsweredBy(train, "玩家准备出牌！"));
  QTest::qWait(tap.secondPressAfter + 200);
  EXPECT_EQ(spacesReachingTheGame(), tap.spacesReaching);
}

INSTANTIATE_TEST_SUITE_P(Window, DoubleSpaceAfterABox, ::testing::ValuesIn(kDoubleTaps),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CardListGuard, MovesAreNeverHeldBackAfterABox) {
  KeyTrain train;
  train.tap(KeyGuard::kBoxGuardTime.count() + 100);
  EXPECT_TRUE(showBoxAnsweredBy(train, "玩家准备出牌！"));
  QTest::keyClick(&window.optionList(), Qt::Key_Right);
  EXPECT_EQ(game.state.cursor, 3);
}

}  // namespace
}  // namespace vozi
