// What the window hands a screen reader beyond what it shows: each menu
// item's keys, the settings as check boxes, a notice when a setting changes
// by its shortcut, and a first hint in the empty status text.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <map>

#include "app/accessible_menus.h"
#include "app/spoken_notice.h"
#include "input/menu.h"
#include "tests/app/window_fixture.h"

namespace vozi {
namespace {

using Accessibility = WindowFixture;

// What a screen reader is told of each item's keys: its access key, the
// path from the menu bar, and its shortcut.
const std::map<MenuItem, QString> kExpectedBindings = {
    {MenuItem::StartMatch, "b;<Alt>f:b;<Control>b"},
    {MenuItem::Exit, "x;<Alt>f:x;"},
    {MenuItem::Music, "m;<Alt>o:m;<Control>m"},
    {MenuItem::ShowNames, "n;<Alt>o:n;<Control>n"},
    {MenuItem::QuickPlay, "k;<Alt>o:k;<Control>k"},
    {MenuItem::MusicQuieter, "-;<Alt>o:-;"},
    {MenuItem::MusicLouder, "=;<Alt>o:=;"},
    {MenuItem::CuesQuieter, "[;<Alt>o:[;"},
    {MenuItem::CuesLouder, "];<Alt>o:];"},
    {MenuItem::ScoreTable, "v;<Alt>o:v;<Control>v"},
    {MenuItem::Ranking, "r;<Alt>o:r;<Control>r"},
    {MenuItem::Language, "l;<Alt>o:l;"},
    {MenuItem::WebPage, "w;<Alt>h:w;"},
    {MenuItem::Readme, "i;<Alt>h:i;"},
    {MenuItem::Instructions, "s;<Alt>h:s;"},
    {MenuItem::About, "a;<Alt>h:a;"},
};

// Bindings arrive as three strings joined with ';': access key, path from the menu bar and
// shortcut. An item with no shortcut leaves the last one empty, hence the trailing ';' in
// "x;<Alt>f:x;". The read name is the caption with every '&' removed.
TEST_F(Accessibility, EveryMenuItemGivesItsAccessKeyPathAndShortcut) {
  for (const MenuColumn& column : menuTable()) {
    for (const MenuEntry& entry : column.entries) {
      SCOPED_TRACE(entry.caption);
      QAccessibleInterface* item =
          QAccessible::queryAccessibleInterface(&window.action(entry.item));
      ASSERT_NE(item, nullptr);
      QAccessibleActionInterface* actions = item->actionInterface();
      ASSERT_NE(actions, nullptr);
      const QStringList bindings =
          actions->keyBindingsForAction(QAccessibleActionInterface::pressAction());
      EXPECT_EQ(bindings.join(';'), kExpectedBindings.at(entry.item));
      EXPECT_EQ(item->text(QAccessible::Name).toStdString(),
                QString::fromUtf8(entry.caption).remove('&').toStdString());
      // Checkable settings are reported as check boxes, so a screen reader can speak their state.
      EXPECT_EQ(item->role(), entry.checkable ? QAccessible::CheckBox : QAccessible::MenuItem);
      // The menu counts the item among its own, whatever its role.
      QAccessibleInterface* menu = item->parent();
      ASSERT_NE(menu, nullptr);
      EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
      // The index round trip checks that the menu still lists the item among its children after
      // its role changed to CheckBox.
      EXPECT_EQ(menu->child(menu->indexOfChild(item)), item);
    }
  }
}

TEST_F(Accessibility, CheckBoxesSayWhetherTheyAreChecked) {
  for (const MenuItem setting : {MenuItem::Music, MenuItem::ShowNames, MenuItem::QuickPlay}) {
    SCOPED_TRACE(menuCaption(setting));
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(&window.action(setting));
    // Both values are set in turn, so the reported state must follow `setChecked` each way, not
    // just match a starting value.
    for (const bool checked : {false, true}) {
      platform.setChecked(setting, checked);
      EXPECT_TRUE(item->state().checkable);
      EXPECT_EQ(item->state().checked, checked);
    }
  }
}

TEST_F(Accessibility, DisabledItemsAreReadAsDisabled) {
  QAccessibleInterface* item =
      QAccessible::queryAccessibleInterface(&window.action(MenuItem::ScoreTable));
  // ScoreTable starts disabled in the fixture's window; `enableMenuItem` must change what the
  // reader is told.
  EXPECT_TRUE(item->state().disabled);
  platform.enableMenuItem(MenuItem::ScoreTable, true);
  EXPECT_FALSE(item->state().disabled);
}

TEST(AccessKeys, AreTheLetterAfterTheAmpersandInLowerCase) {
  // A single '&' marks the key, lowercased; "&&" is a literal ampersand, so X is the key in the
  // second caption, and a caption with no '&' gives an empty key.
  EXPECT_EQ(accessKeyOf(QStringLiteral("开始牌局(&B)")), QStringLiteral("b"));
  EXPECT_EQ(accessKeyOf(QStringLiteral("A && B(&X)")), QStringLiteral("x"));
  EXPECT_EQ(accessKeyOf(QStringLiteral("无键")), QString());
  // Modifiers go in angle brackets, followed by the key in lower case, so F5 becomes "f5"; an
  // empty sequence gives an empty name.
  EXPECT_EQ(atSpiKeyName(QKeySequence(QStringLiteral("Ctrl+M"))), QStringLiteral("<Control>m"));
  EXPECT_EQ(atSpiKeyName(QKeySequence(QStringLiteral("Ctrl+Shift+F5"))),
            QStringLiteral("<Control><Shift>f5"));
  EXPECT_EQ(atSpiKeyName(QKeySequence()), QString());
}

struct NoticeCase {
  MenuItem setting;
  const char* firstNotice;
  const char* secondNotice;
};

TEST_F(Accessibility, ASettingSwitchedByItsShortcutIsAnnounced) {
  showAndActivate();
  // Each shortcut flips its setting, so the two notices alternate. Music and ShowNames start on,
  // so their first notice reports off; QuickPlay starts off.
  const NoticeCase cases[] = {
      {MenuItem::Music, "游戏音乐已关闭", "游戏音乐已打开"},
      {MenuItem::ShowNames, "显示牌家姓名已关闭", "显示牌家姓名已打开"},
      {MenuItem::QuickPlay, "快速出牌已打开", "快速出牌已关闭"},
  };
  // The notice is a child widget whose accessible name carries the text spoken.
  auto* notice = window.findChild<SpokenNotice*>();
  ASSERT_NE(notice, nullptr);
  for (const NoticeCase& noticeCase : cases) {
    SCOPED_TRACE(menuCaption(noticeCase.setting));
    const QKeySequence shortcut = window.action(noticeCase.setting).shortcut();
    for (const char* expected : {noticeCase.firstNotice, noticeCase.secondNotice}) {
      // The shortcut is sent to the status text box, so it must work while the focus is there.
      QTest::keySequence(&window.textBox(), shortcut);
      EXPECT_EQ(notice->accessibleName().toStdString(), expected);
      EXPECT_TRUE(notice->isVisible());
    }
  }
}

TEST_F(Accessibility, TheEmptyStatusTextTellsAFirstTimePlayerHowToBegin) {
  EXPECT_TRUE(window.textBox().toPlainText().isEmpty());
  // The hint lives in the accessible description while the visible text stays empty; the test asks
  // only that it mention Ctrl+B and Alt.
  const std::string hint = window.textBox().accessibleDescription().toStdString();
  EXPECT_NE(hint.find("Ctrl+B"), std::string::npos) << hint;
  EXPECT_NE(hint.find("Alt"), std::string::npos) << hint;
}

}  // namespace
}  // namespace vozi
