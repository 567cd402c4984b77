// A key acts only where the player meant it: a box closes only on a fresh
// press once it has been open a moment, and the card list plays nothing on a
// held key or on a second press right after a box, whether or not the toolkit
// marks the repeats. Typing and moves are never held back.
#include "app/key_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <string>
#include <vector>

namespace vozi {
namespace {

// Presses and releases of one key at given times, and which presses start a hold.
struct HoldCase {
  const char* name;
  std::vector<std::pair<char, qint64>> events;  // 'p' press, 'r' release, 'm' marked repeat
  std::vector<bool> fresh;                      // for each press, in order
};

const HoldCase kHoldCases[] = {
    {"AFirstPressStartsAHold", {{'p', 1000}}, {true}},
    {"ARepeatMarkedAsSuchContinuesIt",
     {{'p', 1000}, {'m', 1660}, {'m', 1700}},
     {true, false, false}},
    // X: a release and a press together for each repeat, most often unmarked.
    {"AReleaseAndAPressTogetherContinueIt",
     {{'p', 1000}, {'r', 1660}, {'p', 1660}, {'r', 1700}, {'p', 1702}},
     {true, false, false}},
    {"PressesInQuickSuccessionWithoutAReleaseContinueIt",
     {{'p', 1000}, {'p', 1040}, {'p', 1080}},
     {true, false, false}},
    {"APressAfterTheKeyWentUpStartsAnother", {{'p', 1000}, {'r', 1090}, {'p', 1200}}, {true, true}},
    {"APressAfterALostReleaseStartsAnother", {{'p', 1000}, {'p', 1500}}, {true, true}},
};

class KeyHoldsTable : public ::testing::TestWithParam<HoldCase> {};

TEST_P(KeyHoldsTable, TellsTheStartOfAHoldFromItsRepeats) {
  KeyHolds holds;
  std::vector<bool> fresh;
  for (const auto& [kind, at] : GetParam().events) {
    if (kind == 'r')
      holds.release(Qt::Key_Space, at);
    else
      fresh.push_back(holds.press(Qt::Key_Space, kind == 'm', at));
  }
  EXPECT_EQ(fresh, GetParam().fresh);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyHoldsTable, ::testing::ValuesIn(kHoldCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(KeyHolds, KeepsEachKeyApart) {
  KeyHolds holds;
  EXPECT_TRUE(holds.press(Qt::Key_Space, false, 1000));
  EXPECT_TRUE(holds.press(Qt::Key_Up, false, 1010));
  EXPECT_FALSE(holds.press(Qt::Key_Space, false, 1020));
}

// An OK box the way the game shows one: the focused OK answers Return,
// Space and Escape close it too.
class OkBox {
 public:
  OkBox() {
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    layout->addWidget(buttons);
    ok = buttons->button(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    box.show();
    ok->setFocus();
  }

  QDialog box;
  QLineEdit* field = new QLineEdit(&box);
  QPushButton* ok = nullptr;
};

void send(QWidget* target, QEvent::Type type, Qt::Key key, bool markedAsRepeat = false) {
  QKeyEvent event(type, key, Qt::NoModifier, QString(), markedAsRepeat);
  QApplication::sendEvent(target, &event);
}

void tap(QWidget* target, Qt::Key key) {
  send(target, QEvent::KeyPress, key);
  send(target, QEvent::KeyRelease, key);
}

struct BoxCase {
  const char* name;
  Qt::Key key;
  bool waitPastTheGuard;
  bool closes;
};

const BoxCase kBoxCases[] = {
    {"ReturnAtOnceIsABounce", Qt::Key_Return, false, false},
    {"SpaceAtOnceIsABounce", Qt::Key_Space, false, false},
    {"EscapeAtOnceIsABounce", Qt::Key_Escape, false, false},
    {"ReturnOnceReadCloses", Qt::Key_Return, true, true},
    {"SpaceOnceReadCloses", Qt::Key_Space, true, true},
    {"EscapeOnceReadCloses", Qt::Key_Escape, true, true},
};

class BoxGuard : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxGuard, ClosesTheBoxOnlyOnAPressOnceItHasBeenOpenAMoment) {
  const BoxCase& boxCase = GetParam();
  OkBox shown;
  KeyGuard guard;
  guard.openBox(shown.box);
  if (boxCase.waitPastTheGuard) QTest::qWait(KeyGuard::kBoxGuardTime.count() + 50);
  tap(shown.ok, boxCase.key);
  EXPECT_EQ(shown.box.isVisible(), !boxCase.closes);
}

INSTANTIATE_TEST_SUITE_P(Box, BoxGuard, ::testing::ValuesIn(kBoxCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A key held from before the box opened: its repeats, marked or not, never
// answer the box, however long the box has been open.
TEST(KeyGuardTest, AKeyHeldFromBeforeTheBoxNeverClosesIt) {
  for (const bool marked : {true, false}) {
    SCOPED_TRACE(marked ? "repeats marked" : "repeats unmarked");
    OkBox shown;
    QWidget cardList;
    KeyGuard guard;
    guard.watchCardList(cardList);
    send(&cardList, QEvent::KeyPress, Qt::Key_Space);
    guard.openBox(shown.box);
    QTest::qWait(KeyGuard::kBoxGuardTime.count() + 50);
    for (int repeat = 0; repeat < 3; ++repeat) {
      if (!marked) send(shown.ok, QEvent::KeyRelease, Qt::Key_Space);
      send(shown.ok, QEvent::KeyPress, Qt::Key_Space, marked);
    }
    send(shown.ok, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_TRUE(shown.box.isVisible());
  }
}

// The game shows the same box object again and again: a key that reached it
// after it closed (a repeat on its way, or one a screen reader sent on late)
// must leave nothing that the next showing would act on.
TEST(KeyGuardTest, AKeyReachingAClosedBoxLeavesNothingForItsNextShowing) {
  OkBox shown;
  KeyGuard guard;
  guard.openBox(shown.box);
  guard.closeBox();
  shown.box.hide();
  send(shown.ok, QEvent::KeyPress, Qt::Key_Space);
  EXPECT_FALSE(shown.ok->isDown());

  shown.ok->setDown(true);  // however it came to be down
  shown.box.show();
  guard.openBox(shown.box);
  QTest::qWait(KeyGuard::kBoxGuardTime.count() + 50);
  // The release of the Space that played the card and opened the box.
  send(shown.ok, QEvent::KeyRelease, Qt::Key_Space);
  EXPECT_TRUE(shown.box.isVisible());
}

TEST(KeyGuardTest, LetsTypingThroughAtOnce) {
  OkBox shown;
  KeyGuard guard;
  guard.openBox(shown.box);
  shown.field->setFocus();
  QTest::keyClicks(shown.field, "Li");
  EXPECT_EQ(shown.field->text().toStdString(), "Li");
}

TEST(KeyGuardTest, LeavesOtherWindowsAlone) {
  OkBox guarded;
  OkBox other;
  KeyGuard guard;
  guard.openBox(guarded.box);
  tap(other.ok, Qt::Key_Return);
  EXPECT_FALSE(other.box.isVisible());
  EXPECT_TRUE(guarded.box.isVisible());
}

}  // namespace
}  // namespace vozi
