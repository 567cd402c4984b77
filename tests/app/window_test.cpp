// The main window as the player meets it: caption, controls, menu bar, keys
// of the card list, the status text and the modal boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <iostream>

#include "app/option_list.h"
#include "app/spoken_notice.h"
#include "files/settings_file.h"
#include "input/menu.h"
#include "tests/app/box_answerer.h"
#include "tests/app/window_fixture.h"

namespace vozi {
namespace {

using WindowTest = WindowFixture;

// The caption is matched whole, so any change to the name or to the version text in it fails here.
TEST_F(WindowTest, CaptionIsTheGameNameFollowedByItsVersion) {
  EXPECT_EQ(window.windowTitle().toStdString(), "vozi(1.11)");
}

TEST_F(WindowTest, ControlsSitWhereThePlayerExpectsThem) {
  // The list and text box must be direct children of the central widget, because geometry() is
  // read in the parent's frame and the rectangles below are exact pixels.
  EXPECT_EQ(window.pos(), QPoint(50, 50));
  EXPECT_EQ(window.size(), QSize(600, 300));
  EXPECT_EQ(window.optionList().parentWidget(), window.centralWidget());
  EXPECT_EQ(window.optionList().geometry(), QRect(50, 50, 200, 20));
  EXPECT_EQ(window.textBox().parentWidget(), window.centralWidget());
  EXPECT_EQ(window.textBox().geometry(), QRect(25, 99, 550, 100));
  EXPECT_TRUE(window.textBox().isReadOnly());
  EXPECT_EQ(window.textBox().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_TRUE(window.textBox().toPlainText().isEmpty());
  EXPECT_EQ(window.optionList().accessibleName().toStdString(), "手牌");
  EXPECT_EQ(window.textBox().accessibleName().toStdString(), "牌局状态");
}

// One menu-bar entry: the top menu's caption, the item caption with its & mnemonic, the shortcut
// in portable text, and the MenuItem that owns the action.
struct MenuRow {
  std::string menu;
  std::string caption;
  std::string shortcut;
  MenuItem item;
};

std::vector<MenuRow> menuBarOf(const MainWindow& window) {
  std::vector<MenuRow> rows;
  for (QAction* menuAction : window.menuBar()->actions()) {
    for (QAction* action : menuAction->menu()->actions()) {
      // The scan covers MenuItem values 0 through Language; an action that none of them owns is
      // reported as About.
      MenuItem item = MenuItem::About;
      for (int i = 0; i <= static_cast<int>(MenuItem::Language); ++i)
        if (&window.action(static_cast<MenuItem>(i)) == action) item = static_cast<MenuItem>(i);
      // PortableText spells shortcuts the same on every platform, such as "Ctrl+B", and an action
      // without a shortcut gives "", matching the empty rows below.
      rows.push_back({menuAction->text().toStdString(), action->text().toStdString(),
                      action->shortcut().toString(QKeySequence::PortableText).toStdString(), item});
    }
  }
  return rows;
}

TEST_F(WindowTest, MenuBarHoldsEveryItemInOrderWithItsShortcut) {
  const std::vector<MenuRow> expected{
      {"文件(&F)", "开始牌局(&B)", "Ctrl+B", MenuItem::StartMatch},
      {"文件(&F)", "退出(&X)", "", MenuItem::Exit},
      {"操作(&O)", "游戏音乐(&M)", "Ctrl+M", MenuItem::Music},
      {"操作(&O)", "显示牌家姓名(&N)", "Ctrl+N", MenuItem::ShowNames},
      {"操作(&O)", "快速出牌(&K)", "Ctrl+K", MenuItem::QuickPlay},
      {"操作(&O)", "音乐音量减小(&-)", "", MenuItem::MusicQuieter},
      {"操作(&O)", "音乐音量增大(&=)", "", MenuItem::MusicLouder},
      {"操作(&O)", "音效音量减小(&[)", "", MenuItem::CuesQuieter},
      {"操作(&O)", "音效音量增大(&])", "", MenuItem::CuesLouder},
      {"操作(&O)", "查看分数表(&V)", "Ctrl+V", MenuItem::ScoreTable},
      {"操作(&O)", "排行榜(&R)", "Ctrl+R", MenuItem::Ranking},
      {"操作(&O)", "语言：中文(&L)", "", MenuItem::Language},
      {"帮助(&H)", "红心大战规则(&W)", "", MenuItem::WebPage},
      {"帮助(&H)", "游戏说明(&I)", "", MenuItem::Readme},
      {"帮助(&H)", "游戏技巧(&S)", "", MenuItem::Instructions},
      {"帮助(&H)", "关于(&A)", "", MenuItem::About},
  };
  const std::vector<MenuRow> actual = menuBarOf(window);
  // Size is asserted first so that the row loop never reads past the end of actual; SCOPED_TRACE
  // puts the caption into any failure.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].caption);
    EXPECT_EQ(actual[i].menu, expected[i].menu);
    EXPECT_EQ(actual[i].caption, expected[i].caption);
    EXPECT_EQ(actual[i].shortcut, expected[i].shortcut);
    EXPECT_EQ(actual[i].item, expected[i].item);
  }
}

// Before any match the list is disabled and every item except the score table is enabled. Music
// and ShowNames start ticked, and QuickPlay is checkable but starts unticked.
TEST_F(WindowTest, StartsWithNoMatchState) {
  EXPECT_FALSE(window.optionList().isEnabled());
  for (int i = 0; i <= static_cast<int>(MenuItem::Language); ++i) {
    const auto item = static_cast<MenuItem>(i);
    SCOPED_TRACE(window.action(item).text().toStdString());
    EXPECT_EQ(window.action(item).isEnabled(), item != MenuItem::ScoreTable);
    const bool checkedAtStart = item == MenuItem::Music || item == MenuItem::ShowNames;
    EXPECT_EQ(platform.isChecked(item), checkedAtStart);
    EXPECT_EQ(window.action(item).isCheckable(), checkedAtStart || item == MenuItem::QuickPlay);
  }
}

// Both items start ticked, so the first trigger unticks and the second restores the tick, leaving
// the state as it began for later tests.
TEST_F(WindowTest, ChoosingACheckItemFlipsItsMarkOnce) {
  for (const MenuItem item : {MenuItem::Music, MenuItem::ShowNames}) {
    SCOPED_TRACE(window.action(item).text().toStdString());
    window.action(item).trigger();
    EXPECT_FALSE(platform.isChecked(item));
    window.action(item).trigger();
    EXPECT_TRUE(platform.isChecked(item));
  }
}

// Setting the tick through the platform must not emit triggered, so the game can show a setting
// without running its command again.
TEST_F(WindowTest, GameSettingAMarkDoesNotRunTheItemsCommand) {
  QSignalSpy chosen(&window.action(MenuItem::ShowNames), &QAction::triggered);
  platform.setChecked(MenuItem::ShowNames, false);
  EXPECT_FALSE(platform.isChecked(MenuItem::ShowNames));
  platform.setChecked(MenuItem::ShowNames, true);
  EXPECT_TRUE(platform.isChecked(MenuItem::ShowNames));
  EXPECT_EQ(chosen.count(), 0);
}

// The window has to be active for application shortcuts to reach it. The tick is read before each
// press, so the check holds whatever state the previous control left.
TEST_F(WindowTest, ShortcutsWorkFromEitherControl) {
  showAndActivate();
  putHandOnTable(3, kPhasePlay, 1);
  for (QWidget* control :
       {static_cast<QWidget*>(&window.optionList()), static_cast<QWidget*>(&window.textBox())}) {
    control->setFocus();
    const bool before = platform.isChecked(MenuItem::ShowNames);
    QTest::keyClick(control, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(platform.isChecked(MenuItem::ShowNames), !before);
  }
}

// ScoreTable starts disabled, so the first Ctrl+V is dropped; once the platform enables it, the
// same key triggers exactly once.
TEST_F(WindowTest, ShortcutOfADisabledItemDoesNothing) {
  showAndActivate();
  QSignalSpy chosen(&window.action(MenuItem::ScoreTable), &QAction::triggered);
  QTest::keyClick(&window.textBox(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(chosen.count(), 0);
  platform.enableMenuItem(MenuItem::ScoreTable, true);
  QTest::keyClick(&window.textBox(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(chosen.count(), 1);
}

// cursorBefore and cursorAfter are 1-based positions in a three-card hand, as putHandOnTable takes
// them.
struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int cursorBefore;
  int cursorAfter;
};

class CardListKeys : public WindowFixture, public ::testing::WithParamInterface<KeyCase> {};

// Three cards in the play phase; only unmodified navigation keys move the cursor.
const KeyCase kKeyCases[] = {
    {"LeftMovesBack", Qt::Key_Left, Qt::NoModifier, 2, 1},
    {"RightMovesOn", Qt::Key_Right, Qt::NoModifier, 2, 3},
    {"PageUpGoesToTheFirst", Qt::Key_PageUp, Qt::NoModifier, 3, 1},
    {"PageDownGoesToTheLast", Qt::Key_PageDown, Qt::NoModifier, 1, 3},
    {"LeftOnTheFirstStays", Qt::Key_Left, Qt::NoModifier, 1, 1},
    {"KeypadLeftMovesBack", Qt::Key_Left, Qt::KeypadModifier, 2, 1},
    {"ShiftLeftIsIgnored", Qt::Key_Left, Qt::ShiftModifier, 2, 2},
    {"CtrlRightIsIgnored", Qt::Key_Right, Qt::ControlModifier, 2, 2},
    {"AltPageDownIsIgnored", Qt::Key_PageDown, Qt::AltModifier, 2, 2},
    {"HomeGoesToTheFirst", Qt::Key_Home, Qt::NoModifier, 3, 1},
    {"EndGoesToTheLast", Qt::Key_End, Qt::NoModifier, 1, 3},
    {"DownInPlayDoesNothing", Qt::Key_Down, Qt::NoModifier, 2, 2},
    // "&" and "(" share codes 38 and 40 with Up and Down as characters; some
    // layouts type them without Shift.
    {"AmpersandIsNotUp", Qt::Key_Ampersand, Qt::NoModifier, 2, 2},
    {"ParenthesisIsNotDown", Qt::Key_ParenLeft, Qt::NoModifier, 2, 2},
};

TEST_P(CardListKeys, ReachTheGameAsVirtualKeysWithTheirModifiers) {
  const KeyCase& keyCase = GetParam();
  putHandOnTable(3, kPhasePlay, keyCase.cursorBefore);
  // Whatever the key does, the list keeps a single selected row, the card under the cursor. For
  // example, RightMovesOn from 2 leaves the cursor on 3, and row 0 names card 3.
  QTest::keyClick(&window.optionList(), keyCase.key, keyCase.modifiers);

  EXPECT_EQ(game.state.cursor, keyCase.cursorAfter);
  EXPECT_EQ(game.state.human().cardCount(), 3) << "no card was played";
  const std::string shown = game.state.human().card(keyCase.cursorAfter).name;
  EXPECT_EQ(optionLines(), std::vector<std::string>{shown});
  EXPECT_EQ(window.optionList().currentRow(), 0);
  EXPECT_TRUE(window.optionList().item(0)->isSelected());
}

INSTANTIATE_TEST_SUITE_P(Window, CardListKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Presses marked as auto-repeat still move the cursor: two Rights from 1 reach 3, the last card.
TEST_F(WindowTest, AutoRepeatedKeysMoveTheCursorToo) {
  putHandOnTable(3, kPhasePlay, 1);
  for (int press = 0; press < 2; ++press) {
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&window.optionList(), &repeat);
  }
  EXPECT_EQ(game.state.cursor, 3);
  EXPECT_EQ(optionLines(), std::vector<std::string>{game.state.human().card(3).name});
}

// A marked repeat reaches the game through keyPressed only for moving keys such as Left, Right and
// PageDown. Space, Up and Down, which play or choose, are dropped.
TEST_F(WindowTest, AHeldKeyThatPlaysOrChoosesActsOnlyOnItsFirstPress) {
  struct Repeat {
    Qt::Key key;
    bool reachesTheGame;
  };
  const Repeat repeats[] = {
      {Qt::Key_Space, false}, {Qt::Key_Up, false},   {Qt::Key_Down, false},
      {Qt::Key_Left, true},   {Qt::Key_Right, true}, {Qt::Key_PageDown, true},
  };
  putHandOnTable(3, kPhasePlay, 2);
  for (const Repeat& repeat : repeats) {
    SCOPED_TRACE(QKeySequence(repeat.key).toString().toStdString());
    // A new spy for each key, so each count starts from zero.
    QSignalSpy keys(&window.optionList(), &OptionList::keyPressed);
    QKeyEvent held(QEvent::KeyPress, repeat.key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&window.optionList(), &held);
    EXPECT_EQ(keys.count(), repeat.reachesTheGame ? 1 : 0);
  }
}

TEST_F(WindowTest, TabMovesBetweenTheListAndTheStatusText) {
  showAndActivate();
  putHandOnTable(3, kPhasePlay, 2);
  ASSERT_TRUE(window.optionList().hasFocus());
  QTest::keyClick(&window.optionList(), Qt::Key_Tab);
  EXPECT_TRUE(window.textBox().hasFocus());
  // The cursor stays at 2, so Tab only moved the focus and was not handed to the game as a key.
  EXPECT_EQ(game.state.cursor, 2);

  // A stale status is planted first, so that the rewrite made on coming back to the list can be
  // seen.
  platform.setText("旧的状态");
  QTest::keyClick(&window.textBox(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(window.optionList().hasFocus());
  // Coming back to the list rewrites the status text.
  EXPECT_EQ(platform.text().rfind("当前牌局：", 0), 0u) << platform.text();
}

// The box shows each \r\n as one line break, while platform.text() gives back the string exactly
// as it was set, \r\n included.
TEST_F(WindowTest, StatusTextShowsLineBreaksAndGivesBackWhatWasSet) {
  const std::string status = "当前牌局：准备出牌！\r\n第1局牌，还剩13圈牌。\r\n";
  platform.setText(status);
  EXPECT_EQ(window.textBox().toPlainText().toStdString(),
            "当前牌局：准备出牌！\n第1局牌，还剩13圈牌。\n");
  EXPECT_EQ(platform.text(), status);
}

TEST_F(WindowTest, SelectingPastTheLastLineSelectsTheLast) {
  platform.clearOptionList();
  platform.appendOptionLine("梅花2");
  platform.appendOptionLine("梅花3");
  // Row 5 of a two-line list lands on row 1, the last, rather than leaving no selection.
  platform.selectOptionLine(5);
  EXPECT_EQ(window.optionList().currentRow(), 1);
  platform.clearOptionList();
  EXPECT_EQ(window.optionList().count(), 0);
}

TEST_F(WindowTest, AboutBoxIsCaptionedInformation) {
  BoxAnswerer answerer;
  std::string title, text;
  int buttonCount = 0;
  // The callback runs while the modal box is open; Return closes it so that trigger() can return,
  // and boxesSeen confirms that exactly one box came up.
  answerer.onNextBox([&](QWidget& box) {
    title = box.windowTitle().toStdString();
    auto& message = dynamic_cast<QMessageBox&>(box);
    text = message.text().toStdString();
    buttonCount = static_cast<int>(message.buttons().size());
    pressKey(box, Qt::Key_Return);
  });
  window.action(MenuItem::About).trigger();
  EXPECT_EQ(answerer.boxesSeen(), 1);
  EXPECT_EQ(title, "信息：");
  EXPECT_EQ(text.rfind("游戏名称：vozi\n游戏版本：(1.11)\n", 0), 0u) << text;
  EXPECT_EQ(buttonCount, 1);
}

// The language item renames the menus, the controls and the boxes at once,
// keeps the choice, and brings every Chinese text back as it was.
TEST_F(WindowTest, LanguageItemRenamesTheWindowAtOnce) {
  // The Chinese menu bar is taken first, for comparison after switching back.
  const std::vector<MenuRow> chinese = menuBarOf(window);
  QElapsedTimer switching;
  switching.start();
  window.action(MenuItem::Language).trigger();
  // The time is printed only, never asserted.
  std::cout << "language switched in " << switching.nsecsElapsed() / 1000 << " us\n";
  EXPECT_EQ(window.menuBar()->actions().front()->text().toStdString(), "&File");
  EXPECT_EQ(window.action(MenuItem::About).text().toStdString(), "&About");
  EXPECT_EQ(window.action(MenuItem::Language).text().toStdString(), "&Language: English");
  EXPECT_EQ(window.optionList().accessibleName().toStdString(), "Cards");
  EXPECT_EQ(window.textBox().accessibleName().toStdString(), "Table");
  // The choice is already in the settings file right after the trigger.
  EXPECT_EQ(readSettingsFile(settingsFilePath()).language, Language::English);

  BoxAnswerer answerer;
  std::string title, text, button;
  answerer.onNextBox([&](QWidget& box) {
    auto& message = dynamic_cast<QMessageBox&>(box);
    title = box.windowTitle().toStdString();
    text = message.text().toStdString();
    button = message.button(QMessageBox::Ok)->text().toStdString();
    pressKey(box, Qt::Key_Return);
  });
  window.action(MenuItem::About).trigger();
  EXPECT_EQ(title, "Message:");
  EXPECT_EQ(button, "OK");
  EXPECT_EQ(text.rfind("Game: vozi\nVersion: (1.11)\n", 0), 0u) << text;

  // A second trigger switches back. The comparison covers only the menu and caption of each row.
  window.action(MenuItem::Language).trigger();
  const std::vector<MenuRow> again = menuBarOf(window);
  ASSERT_EQ(again.size(), chinese.size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].menu, chinese[i].menu);
    EXPECT_EQ(again[i].caption, chinese[i].caption);
  }
  EXPECT_EQ(window.optionList().accessibleName().toStdString(), "手牌");
  EXPECT_EQ(readSettingsFile(settingsFilePath()).language, Language::Chinese);
}

// answer is what showMessage must return: true for OK, false for Cancel.
struct BoxCase {
  const char* name;
  Buttons buttons;
  Qt::Key key;
  bool answer;
};

class MessageBoxes : public WindowFixture, public ::testing::WithParamInterface<BoxCase> {};

// OK alone is the default of a message; a question offering Cancel keeps what
// it would throw away on a reflexive Return.
const BoxCase kBoxCases[] = {
    {"OkOnlyReturn", Buttons::Ok, Qt::Key_Return, true},
    {"OkOnlyEscape", Buttons::Ok, Qt::Key_Escape, true},
    {"OkCancelReturn", Buttons::OkCancel, Qt::Key_Return, false},
    {"OkCancelEscape", Buttons::OkCancel, Qt::Key_Escape, false},
    {"OkCancelTabToOkThenSpace", Buttons::OkCancel, Qt::Key_Backtab, true},
};

// Return and Escape follow the default button: OK when it stands alone, Cancel when it is offered.
// Backtab moves the focus from Cancel to OK, and the added Space presses it, which gives true.
TEST_P(MessageBoxes, AnswerWithTheFocusedDefaultButtonAndEscapeAsTheLast) {
  const BoxCase& boxCase = GetParam();
  BoxAnswerer answerer;
  std::string title, text, focusedName, defaultText;
  int buttonCount = 0;
  bool focusIsDefault = false;
  answerer.onNextBox([&](QWidget& box) {
    auto& message = dynamic_cast<QMessageBox&>(box);
    title = box.windowTitle().toStdString();
    text = message.text().toStdString();
    buttonCount = static_cast<int>(message.buttons().size());
    defaultText = message.defaultButton()->text().toStdString();
    focusIsDefault = box.focusWidget() == message.defaultButton();
    focusedName = box.focusWidget()->accessibleName().toStdString();
    pressKey(box, boxCase.key);
    if (boxCase.key == Qt::Key_Backtab) pressKey(box, Qt::Key_Space);
  });
  // The \r\n in the message becomes \n in the box text and in the focused button's accessible
  // name.
  EXPECT_EQ(platform.showMessage("第一行\r\n第二行", boxCase.buttons), boxCase.answer);
  EXPECT_EQ(title, "信息：");
  EXPECT_EQ(text, "第一行\n第二行");
  EXPECT_EQ(buttonCount, boxCase.buttons == Buttons::Ok ? 1 : 2);
  EXPECT_EQ(defaultText, boxCase.buttons == Buttons::Ok ? "确定" : "取消");
  EXPECT_TRUE(focusIsDefault);
  // The focused button carries the message, so a screen reader that only
  // follows the focus still reads it.
  EXPECT_EQ(focusedName, "第一行\n第二行\n" + defaultText);
}

INSTANTIATE_TEST_SUITE_P(Window, MessageBoxes, ::testing::ValuesIn(kBoxCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(WindowTest, BoxesInARowEachShowTheirOwnTextAndAnswer) {
  // The same box objects come back; nothing of one message may stay in the next.
  BoxAnswerer answerer;
  std::vector<std::string> texts;
  // Escape and Return on OkCancel both give false; on Ok alone both give true. The texts show each
  // showing got its own message.
  const Qt::Key keys[] = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Return, Qt::Key_Escape};
  for (const Qt::Key key : keys) {
    answerer.onNextBox([&texts, key](QWidget& box) {
      texts.push_back(dynamic_cast<QMessageBox&>(box).text().toStdString());
      pressKey(box, key);
    });
  }
  EXPECT_FALSE(platform.showMessage("一", Buttons::OkCancel));
  EXPECT_FALSE(platform.showMessage("二", Buttons::OkCancel));
  EXPECT_TRUE(platform.showMessage("三", Buttons::Ok));
  EXPECT_TRUE(platform.showMessage("四", Buttons::Ok));
  EXPECT_EQ(texts, (std::vector<std::string>{"一", "二", "三", "四"}));
}

// Each pass makes its own answerer, so the callback of the OK pass cannot answer the Cancel pass.
TEST_F(WindowTest, InputBoxStoresTheTextOnOkOnly) {
  for (const bool pressOk : {true, false}) {
    SCOPED_TRACE(pressOk ? "OK" : "Cancel");
    BoxAnswerer answerer;
    std::string title, prompt, initial;
    answerer.onNextBox([&](QWidget& box) {
      auto& input = dynamic_cast<QInputDialog&>(box);
      title = box.windowTitle().toStdString();
      prompt = input.labelText().toStdString();
      initial = input.textValue().toStdString();
      // The field is selected whole before typing, so Zhang replaces the initial text instead of
      // being added to it.
      QLineEdit* field = box.findChild<QLineEdit*>();
      field->selectAll();
      QTest::keyClicks(field, "Zhang");
      pressKey(box, pressOk ? Qt::Key_Return : Qt::Key_Escape);
    });
    std::string name = "初始";
    EXPECT_EQ(platform.askText("请输入您的大名：", "姓名", name), pressOk);
    EXPECT_EQ(title, "姓名");
    EXPECT_EQ(prompt, "请输入您的大名：");
    EXPECT_EQ(initial, "初始");
    // On Cancel the caller's string keeps its old value even though the field was edited.
    EXPECT_EQ(name, pressOk ? "Zhang" : "初始");
  }
}

// Stands in as the desktop's handler, so an opened URL is recorded instead of launched. Q_OBJECT,
// with the moc include at the end of the file, lets open be called by its name.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened.push_back(url); }
};

TEST_F(WindowTest, HelpFilesAndTheWebPageOpenWithTheDesktopsHandler) {
  UrlRecorder recorder;
  for (const char* scheme : {"file", "https"})
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
  window.action(MenuItem::Readme).trigger();
  window.action(MenuItem::Instructions).trigger();
  window.action(MenuItem::WebPage).trigger();
  for (const char* scheme : {"file", "https"})
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

  // The help files are expected in the program folder, then the web page at kWebPageAddress, in
  // the order the items were triggered.
  const QString folder = programFolder.path();
  EXPECT_EQ(recorder.opened, (std::vector<QUrl>{QUrl::fromLocalFile(folder + "/readme.txt"),
                                                QUrl::fromLocalFile(folder + "/instruction.txt"),
                                                QUrl(QString::fromLatin1(kWebPageAddress))}));
}

// The volume keys as the keyboard sends them, each level spoken.
TEST_F(WindowTest, TheVolumeKeysOfTheCardListAreSpoken) {
  showAndActivate();
  putHandOnTable(3, kPhasePlay, 1);
  const auto notice = [this] { return window.notice().accessibleName().toStdString(); };
  // Both volumes start at 10: Minus lowers music to 9 and Equal brings it back; the brackets do
  // the same for cues.
  QTest::keyClick(&window.optionList(), Qt::Key_Minus);
  EXPECT_EQ(notice(), "音乐音量 9");
  QTest::keyClick(&window.optionList(), Qt::Key_Equal);
  EXPECT_EQ(notice(), "音乐音量 10");
  QTest::keyClick(&window.optionList(), Qt::Key_BracketLeft);
  EXPECT_EQ(notice(), "音效音量 9");
  QTest::keyClick(&window.optionList(), Qt::Key_BracketRight);
  EXPECT_EQ(notice(), "音效音量 10");
  // After the four keys the settings read back equal the defaults, so their net effect is no
  // change.
  EXPECT_EQ(readSettingsFile(settingsFilePath()), Settings{}) << "back where they started";
}

}  // namespace
}  // namespace vozi

#include "window_test.moc"
