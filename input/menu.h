// The menu bar's commands, as the window hands them to the game.
#pragma once

#include "game/game.h"

namespace vozi {

// The rules of Hearts (红心大战) in the Chinese Wikipedia.
inline constexpr const char* kWebPageAddress =
    "https://zh.wikipedia.org/wiki/%E7%BA%A2%E5%BF%83%E5%A4%A7%E6%88%98";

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
