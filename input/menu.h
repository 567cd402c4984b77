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
    MenuEntry{MenuItem::StartMatch, "开始牌局(&B)", "Ctrl+B", false},
    MenuEntry{MenuItem::Exit, "退出(&X)", "", false},
};
inline constexpr std::array kCommandMenu{
    MenuEntry{MenuItem::Music, "游戏音乐(&M)", "Ctrl+M", true},
    MenuEntry{MenuItem::ShowNames, "显示牌家姓名(&N)", "Ctrl+N", true},
    MenuEntry{MenuItem::QuickPlay, "快速出牌(&K)", "Ctrl+K", true},
    // Their access keys are the card list's own keys for them.
    MenuEntry{MenuItem::MusicQuieter, "音乐音量减小(&-)", "", false},
    MenuEntry{MenuItem::MusicLouder, "音乐音量增大(&=)", "", false},
    MenuEntry{MenuItem::CuesQuieter, "音效音量减小(&[)", "", false},
    MenuEntry{MenuItem::CuesLouder, "音效音量增大(&])", "", false},
    MenuEntry{MenuItem::ScoreTable, "查看分数表(&V)", "Ctrl+V", false},
    MenuEntry{MenuItem::Ranking, "排行榜(&R)", "Ctrl+R", false},
};
inline constexpr std::array kHelpMenu{
    MenuEntry{MenuItem::WebPage, "红心大战规则(&W)", "", false},
    MenuEntry{MenuItem::Readme, "游戏说明(&I)", "", false},
    MenuEntry{MenuItem::Instructions, "游戏技巧(&S)", "", false},
    MenuEntry{MenuItem::About, "关于(&A)", "", false},
};
inline constexpr std::array kMenuBar{
    MenuColumn{"文件(&F)", kFileMenu},
    MenuColumn{"操作(&O)", kCommandMenu},
    MenuColumn{"帮助(&H)", kHelpMenu},
};

inline constexpr std::size_t kMenuItemCount =
    kFileMenu.size() + kCommandMenu.size() + kHelpMenu.size();
static_assert(static_cast<std::size_t>(MenuItem::About) + 1 == kMenuItemCount,
              "a menu item of the enumeration without its place in the menu bar");

[[nodiscard]] std::span<const MenuColumn> menuTable();
[[nodiscard]] const MenuEntry& menuEntry(MenuItem item);
// The item's caption in the menu bar, with its access key.
[[nodiscard]] const char* menuCaption(MenuItem item);

// Runs the command of a menu item (or of its Ctrl shortcut).
void onMenuCommand(Game& game, MenuItem item);

void toggleShowNames(Game& game);
// Quick play on or off, kept for the next run with the other saved settings.
void toggleQuickPlay(Game& game);
void openHelpFile(Game& game, const std::string& fileName);
void openWebPage(Game& game);
void showAbout(Game& game);
void exitProgram(Game& game);

}  // namespace vozi
