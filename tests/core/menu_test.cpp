// The menu bar's table and the commands that belong to no other part of the
// game: help that opens on the desktop, and help that cannot.
#include "input/menu.h"

#include <gtest/gtest.h>

#include <set>

#include "flow/match_flow.h"
#include "game/lifecycle.h"
#include "tools/headless/headless_platform.h"

namespace vozi {
namespace {

TEST(MenuTable, HoldsEveryItemOnceAndFindsItByItsName) {
  std::set<MenuItem> seen;
  for (const MenuColumn& column : menuTable()) {
    for (const MenuEntry& entry : column.entries) {
      EXPECT_TRUE(seen.insert(entry.item).second) << entry.caption << " twice";
      EXPECT_EQ(&menuEntry(entry.item), &entry) << entry.caption;
    }
  }
  EXPECT_EQ(seen.size(), kMenuItemCount);
}

TEST(MenuTable, OnlyTheThreeSettingsCarryCheckMarks) {
  const std::set<MenuItem> settings{MenuItem::Music, MenuItem::ShowNames, MenuItem::QuickPlay};
  for (const MenuColumn& column : menuTable())
    for (const MenuEntry& entry : column.entries)
      EXPECT_EQ(entry.checkable, settings.contains(entry.item)) << entry.caption;
}

struct OpenCase {
  MenuItem item;
  std::string target;
};

const OpenCase kOpenCases[] = {
    {MenuItem::Readme, "/vozi/readme.txt"},
    {MenuItem::Instructions, "/vozi/instruction.txt"},
    {MenuItem::WebPage, kWebPageAddress},
};

// The game says nothing when help opens; when the desktop finds nothing to
// open it with, the refusal cue tells the player that no window came up.
TEST(HelpCommands, HandTheirFileOrAddressToTheDesktopAndOnlyARefusalCueWhenItCannotOpen) {
  for (const bool opens : {true, false}) {
    for (const OpenCase& open : kOpenCases) {
      SCOPED_TRACE(std::string(menuCaption(open.item)) + (opens ? " opens" : " does not open"));
      HeadlessPlatform desktop;
      Game game(desktop);
      onWindowCreated(game);
      desktop.clearLog();
      desktop.failOpens = !opens;
      onMenuCommand(game, open.item);
      ASSERT_EQ(desktop.callsOf(CallKind::Open).size(), 1u);
      EXPECT_EQ(desktop.callsOf(CallKind::Open).front()->text, open.target);
      EXPECT_EQ(desktop.cues(),
                opens ? std::vector<std::string>{} : std::vector<std::string>{"ban"});
      EXPECT_TRUE(desktop.messages().empty());
    }
  }
}

TEST(ShowNames, TwoTogglesBringTheMarkBack) {
  HeadlessPlatform desktop;
  Game game(desktop);
  onWindowCreated(game);
  ASSERT_TRUE(desktop.isChecked(MenuItem::ShowNames));
  onMenuCommand(game, MenuItem::ShowNames);
  EXPECT_FALSE(desktop.isChecked(MenuItem::ShowNames));
  onMenuCommand(game, MenuItem::ShowNames);
  EXPECT_TRUE(desktop.isChecked(MenuItem::ShowNames));
}

// Unlike the music and the names, quick play starts as the player left it.
TEST(QuickPlay, OffUntilTurnedOnAndKeptForTheNextRun) {
  HeadlessPlatform desktop;
  {
    Game firstRun(desktop);
    onWindowCreated(firstRun);
    ASSERT_FALSE(desktop.isChecked(MenuItem::QuickPlay));
    onMenuCommand(firstRun, MenuItem::QuickPlay);
    EXPECT_TRUE(desktop.isChecked(MenuItem::QuickPlay));
    EXPECT_TRUE(desktop.keptSettings.quickPlay);
  }
  desktop.checked.clear();
  Game nextRun(desktop);
  onWindowCreated(nextRun);
  EXPECT_TRUE(desktop.isChecked(MenuItem::QuickPlay));
  onMenuCommand(nextRun, MenuItem::QuickPlay);
  EXPECT_FALSE(desktop.isChecked(MenuItem::QuickPlay));
  EXPECT_FALSE(desktop.keptSettings.quickPlay);
}

}  // namespace
}  // namespace vozi
