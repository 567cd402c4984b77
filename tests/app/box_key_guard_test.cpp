// A box is not closed by the key that led to it: a repeat of a held key, or a
// second press right after the box opened, is swallowed; a press once the box
// has been open a moment closes it, and typing is never held back.
#include "app/box_key_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace vozi {
namespace {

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

  void press(QWidget* target, Qt::Key key, bool autoRepeat = false) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &down);
    QApplication::sendEvent(target, &up);
  }

  QDialog box;
  QLineEdit* field = new QLineEdit(&box);
  QPushButton* ok = nullptr;
};

struct GuardCase {
  const char* name;
  Qt::Key key;
  bool autoRepeat;
  bool waitPastTheGuard;
  bool closes;
};

const GuardCase kGuardCases[] = {
    {"ReturnAtOnceIsABounce", Qt::Key_Return, false, false, false},
    {"SpaceAtOnceIsABounce", Qt::Key_Space, false, false, false},
    {"EscapeAtOnceIsABounce", Qt::Key_Escape, false, false, false},
    {"ReturnOnceReadCloses", Qt::Key_Return, false, true, true},
    {"SpaceOnceReadCloses", Qt::Key_Space, false, true, true},
    {"EscapeOnceReadCloses", Qt::Key_Escape, false, true, true},
    {"AHeldReturnNeverCloses", Qt::Key_Return, true, true, false},
    {"AHeldSpaceNeverCloses", Qt::Key_Space, true, true, false},
};

class KeyGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(KeyGuard, ClosesTheBoxOnlyOnAFreshPressOnceItHasBeenOpenAMoment) {
  const GuardCase& guardCase = GetParam();
  OkBox shown;
  const BoxKeyGuard guard(shown.box);
  if (guardCase.waitPastTheGuard) QTest::qWait(BoxKeyGuard::kGuardTime.count() + 50);
  shown.press(shown.ok, guardCase.key, guardCase.autoRepeat);
  EXPECT_EQ(shown.box.isVisible(), !guardCase.closes);
}

INSTANTIATE_TEST_SUITE_P(Box, KeyGuard, ::testing::ValuesIn(kGuardCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(BoxKeyGuardTest, LetsTypingThroughAtOnce) {
  OkBox shown;
  const BoxKeyGuard guard(shown.box);
  shown.field->setFocus();
  QTest::keyClicks(shown.field, "Li");
  EXPECT_EQ(shown.field->text().toStdString(), "Li");
}

TEST(BoxKeyGuardTest, LeavesOtherWindowsAlone) {
  OkBox guarded;
  OkBox other;
  const BoxKeyGuard guard(guarded.box);
  other.press(other.ok, Qt::Key_Return);
  EXPECT_FALSE(other.box.isVisible());
  EXPECT_TRUE(guarded.box.isVisible());
}

TEST(BoxKeyGuardTest, EndsWithTheGuardObject) {
  OkBox shown;
  { const BoxKeyGuard guard(shown.box); }
  shown.press(shown.ok, Qt::Key_Return);
  EXPECT_FALSE(shown.box.isVisible());
}

}  // namespace
}  // namespace vozi
