// Quick play in the real window: a refused card and a finished trick spoken,
// no box shown; a bounce of the Space that played held back, a paced play let
// through; the choice kept in the settings file across a restart, a damaged
// file never in the way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <fstream>
#include <memory>

#include "app/key_guard.h"
#include "app/option_list.h"
#include "app/spoken_notice.h"
#include "files/settings_file.h"
#include "input/menu.h"
#include "tests/app/key_train.h"
#include "tests/app/window_fixture.h"
#include "tests/support/table.h"
#include "view/table_text.h"

namespace vozi {
namespace {

using test::Table;

class QuickPlayWindow : public WindowFixture {
 protected:
  QuickPlayWindow() {
    showAndActivate();
    window.action(MenuItem::QuickPlay).trigger();
    // Any box that opens is closed at once and counted: in quick play none
    // of these should, and an open one would stop the test.
    QObject::connect(&boxWatch, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ++boxesShown;
        box->reject();
      }
    });
    boxWatch.start(20);
  }

  // B, C and D have put 梅花2, 3 and 4 in the trick; the player's 梅花A takes
  // it, and he leads again, his clubs taking every later trick too.
  void layTable(int cursor) {
    Table()
        .hand(1, "梅花A 方块3 梅花K 梅花Q")
        .hand(2, "方块2 方块4 方块5")
        .hand(3, "方块6 方块7 方块8")
        .hand(4, "方块9 方块10 方块J")
        .trick(2, "梅花2 梅花3 梅花4")
        .layOn(game.state);
    game.state.cursor = cursor;
    platform.enableOptionList(true);
    refreshOptionLine(game);
    window.optionList().setFocus();
  }

  [[nodiscard]] int cardsInHand() const { return game.state.human().cardCount(); }
  [[nodiscard]] std::string notice() const {
    return window.notice().accessibleName().toStdString();
  }

  QTimer boxWatch;
  int boxesShown = 0;
};

TEST_F(QuickPlayWindow, ARefusedCardIsSpokenAndTheCursorStays) {
  layTable(2);
  QTest::keyClick(&window.optionList(), Qt::Key_Space);
  QTest::qWait(100);
  EXPECT_EQ(notice(), "本轮须出梅花！\r\n");
  EXPECT_EQ(boxesShown, 0);
  EXPECT_EQ(cardsInHand(), 4);
  EXPECT_EQ(optionLines(), std::vector<std::string>{"方块3"});
}

TEST_F(QuickPlayWindow, TheTrickAndTheNextTurnAreSpokenAsOneNotice) {
  layTable(1);
  QTest::keyClick(&window.optionList(), Qt::Key_Space);
  QTest::qWait(100);
  EXPECT_EQ(notice(), "本轮出牌：\r\nB-梅花2；C-梅花3；D-梅花4；A-梅花A；\r\n准备出牌！");
  EXPECT_EQ(boxesShown, 0);
  EXPECT_EQ(cardsInHand(), 3);
  EXPECT_TRUE(window.optionList().hasFocus());
}

struct BounceCase {
  const char* name;
  int secondPressAfter;  // ms after the card went into the trick
  int cardsPlayed;
};

const BounceCase kBounces[] = {
    {"After60ms", 60, 1},
    {"After120ms", 120, 1},
    {"After200ms", 200, 1},
    // A player who has heard the trick's first words; well past the guard, so
    // that a machine standing still a moment cannot make it look early.
    {"PacedPlay", static_cast<int>(KeyGuard::kPlayGuardTime.count()) + 300, 2},
};

class BouncedSpace : public QuickPlayWindow, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BouncedSpace, PlaysTheNextCardOnlyPastTheGuard) {
  const BounceCase& bounce = GetParam();
  layTable(1);
  KeyTrain first;
  first.tap(0, &window.optionList());
  // The guard runs from the moment the card went into the trick, which may
  // come a little after the key (the first cue of a run waits for the sound).
  ASSERT_TRUE(QTest::qWaitFor([this] { return cardsInHand() == 3; }));
  // The cursor now stands on 方块3, which the lead would refuse; 梅花K is the
  // card a second Space plays.
  game.state.cursor = 2;
  KeyTrain second;
  second.tap(bounce.secondPressAfter, &window.optionList());
  QTest::qWait(second.end() + 300);
  EXPECT_EQ(4 - cardsInHand(), bounce.cardsPlayed) << notice();
  EXPECT_EQ(boxesShown, 0);
}

INSTANTIATE_TEST_SUITE_P(Window, BouncedSpace, ::testing::ValuesIn(kBounces),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(QuickPlayWindow, MovesAreNeverHeldBack) {
  layTable(1);
  QTest::keyClick(&window.optionList(), Qt::Key_Space);
  QTest::keyClick(&window.optionList(), Qt::Key_Right);
  EXPECT_EQ(game.state.cursor, 2);
}

// The same folder of settings, as the next run of the program finds it.
struct NextRun {
  explicit NextRun(const std::string& programFolder) : platform(programFolder) { window.start(); }
  QtPlatform platform;
  Game game{platform};
  MainWindow window{game, platform};
};

TEST_F(QuickPlayWindow, IsKeptForTheNextRunAndADamagedFileIsIgnored) {
  const std::string settingsFile = settingsFilePath();
  ASSERT_EQ(settingsFile, configFolder.filePath("vozi/settings.ini").toStdString());
  {
    const NextRun run(programFolder.path().toStdString());
    EXPECT_TRUE(run.platform.isChecked(MenuItem::QuickPlay));
  }
  std::ofstream(settingsFile, std::ios::binary) << std::string("quickPlay=1\0\x7f", 14);
  testing::internal::CaptureStderr();
  const NextRun run(programFolder.path().toStdString());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(run.platform.isChecked(MenuItem::QuickPlay));
  EXPECT_NE(said.find("settings.ini: is not a settings file"), std::string::npos) << said;
  run.window.action(MenuItem::QuickPlay).trigger();
  EXPECT_TRUE(readSettingsFile(settingsFile).quickPlay) << "written anew";
}

}  // namespace
}  // namespace vozi
