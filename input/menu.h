// The menu bar: its menus and items in the order the player walks them, and
// the commands the window hands to the game when an item is chosen.
#pragma once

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
[[nodiscard]] std::span<const MenuColumn> menuTable();
[[nodiscard]] const MenuEntry& menuEntry(MenuItem item);
// The item's caption in the menu bar, with its access key.
[[nodiscard]] const char* menuCaption(MenuItem item);

// Runs the command of a menu item (or of its Ctrl shortcut).
void onMenuCommand(Game& game, MenuItem item);

void toggleShowNames(Game& game);
void openHelpFile(Game& game, const std::string& fileName);
void openWebPage(Game& game);
void showAbout(Game& game);
void exitProgram(Game& game);

}  // namespace vozi
