// The menu bar: its menus and items in the order the player walks them, and
// the commands the window hands to the game when an item is chosen.
#pragma once

#include <array>
#include <span>

#include "game/game.h"

namespace vozi {

// The rules of Hearts (红心大战) in the Chinese Wikipedia.
inline constexpr const char* kWebPageAddress =
    "https://zh.wikipedia.org/wiki/%E7%BA%A2%E5%BF%83%E5%A4%A7%E6%88%98";

// One item of the menu bar.
struct MenuEntry {
  MenuItem item;
  const char* caption;   // with its access key after "&"
  const char* shortcut;  // the window-wide key ("Ctrl+B"), "" for none
  bool checkable;        // carries a check mark that is the setting itself
};

struct MenuColumn {
  const char* title;  // with its access key after "&"
  std::span<const MenuEntry> entries;
};

// The whole menu bar, menus from left to right, items from top to bottom.
inline constexpr std::array kFileMenu{
    MenuEntry{MenuItem::StartMatch, N_("开始牌局(&B)"), "Ctrl+B", false},
    MenuEntry{MenuItem::Exit, N_("退出(&X)"), "", false},
};
inline constexpr std::array kCommandMenu{
    MenuEntry{MenuItem::Music, N_("游戏音乐(&M)"), "Ctrl+M", true},
    MenuEntry{MenuItem::ShowNames, N_("显示牌家姓名(&N)"), "Ctrl+N", true},
    MenuEntry{MenuItem::QuickPlay, N_("快速出牌(&K)"), "Ctrl+K", true},
    // Their access keys are the card list's own keys for them.
    MenuEntry{MenuItem::MusicQuieter, N_("音乐音量减小(&-)"), "", false},
    MenuEntry{MenuItem::MusicLouder, N_("音乐音量增大(&=)"), "", false},
    MenuEntry{MenuItem::CuesQuieter, N_("音效音量减小(&[)"), "", false},
    MenuEntry{MenuItem::CuesLouder, N_("音效音量增大(&])"), "", false},
    MenuEntry{MenuItem::ScoreTable, N_("查看分数表(&V)"), "Ctrl+V", false},
    MenuEntry{MenuItem::Ranking, N_("排行榜(&R)"), "Ctrl+R", false},
    // Says the language on now, in that language, so that a player who hears
    // neither well still finds the way back to his own.
    MenuEntry{MenuItem::Language, N_("语言：中文(&L)"), "", false},
};
inline constexpr std::array kHelpMenu{
    MenuEntry{MenuItem::WebPage, N_("红心大战规则(&W)"), "", false},
    MenuEntry{MenuItem::Readme, N_("游戏说明(&I)"), "", false},
    MenuEntry{MenuItem::Instructions, N_("游戏技巧(&S)"), "", false},
    MenuEntry{MenuItem::About, N_("关于(&A)"), "", false},
};
inline constexpr std::array kMenuBar{
    MenuColumn{N_("文件(&F)"), kFileMenu},
    MenuColumn{N_("操作(&O)"), kCommandMenu},
    MenuColumn{N_("帮助(&H)"), kHelpMenu},
};

inline constexpr std::size_t kMenuItemCount =
    kFileMenu.size() + kCommandMenu.size() + kHelpMenu.size();
static_assert(static_cast<std::size_t>(MenuItem::Language) + 1 == kMenuItemCount,
              "a menu item of the enumeration without its place in the menu bar");

[[nodiscard]] std::span<const MenuColumn> menuTable();
[[nodiscard]] const MenuEntry& menuEntry(MenuItem item);
// The item's caption in the menu bar, with its access key, in the language
// chosen; a menu's title likewise.
[[nodiscard]] std::string menuCaption(MenuItem item);
[[nodiscard]] std::string menuTitle(const MenuColumn& column);
// The caption as it is spoken: "开始牌局", "Start match".
[[nodiscard]] std::string spokenCaption(MenuItem item);

// Runs the command of a menu item (or of its Ctrl shortcut).
void onMenuCommand(Game& game, MenuItem item);

void toggleShowNames(Game& game);
// Quick play on or off, kept for the next run with the other saved settings.
void toggleQuickPlay(Game& game);
// Chinese or English, the other one from the one on: every text from now on,
// and those on the screen at once; kept with the other saved settings.
void toggleLanguage(Game& game);
void openHelpFile(Game& game, const std::string& fileName);
void openWebPage(Game& game);
void showAbout(Game& game);
void exitProgram(Game& game);

}  // namespace vozi
