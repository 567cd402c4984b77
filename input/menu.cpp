#include "input/menu.h"

#include <array>
#include <cassert>

#include "flow/match_flow.h"
#include "records/views.h"
#include "view/sound.h"

namespace vozi {
namespace {

constexpr const char* kCredits =
    "一款为盲人和低视力玩家设计的红心大战游戏，全程键盘操作，读屏软件朗读牌面与局势。\r\n"
    "设计与编程、音乐与音效：vozi 开发组原创。\r\n"
    "使用 Qt 6、SDL2_mixer、FluidSynth 与 libsodium 等自由软件。";

constexpr std::array kFileMenu{
    MenuEntry{MenuItem::StartMatch, "开始牌局(&B)", "Ctrl+B", false},
    MenuEntry{MenuItem::Exit, "退出(&X)", "", false},
};
constexpr std::array kCommandMenu{
    MenuEntry{MenuItem::Music, "游戏音乐(&M)", "Ctrl+M", true},
    MenuEntry{MenuItem::ShowNames, "显示牌家姓名(&N)", "Ctrl+N", true},
    MenuEntry{MenuItem::ScoreTable, "查看分数表(&V)", "Ctrl+V", false},
    MenuEntry{MenuItem::Ranking, "排行榜(&R)", "Ctrl+R", false},
};
constexpr std::array kHelpMenu{
    MenuEntry{MenuItem::WebPage, "红心大战规则(&W)", "", false},
    MenuEntry{MenuItem::Readme, "游戏说明(&I)", "", false},
    MenuEntry{MenuItem::Instructions, "游戏技巧(&S)", "", false},
    MenuEntry{MenuItem::About, "关于(&A)", "", false},
};
constexpr std::array kMenuBar{
    MenuColumn{"文件(&F)", kFileMenu},
    MenuColumn{"操作(&O)", kCommandMenu},
    MenuColumn{"帮助(&H)", kHelpMenu},
};

// The game says nothing of its own about help that does not open, but when
// the desktop reports that nothing could open it, the refusal cue tells the
// player that no window came up.
void openWithDesktop(Game& game, const std::string& pathOrAddress) {
  if (!game.platform.openWithDefaultHandler(pathOrAddress)) playCue(game, Cue::Ban);
}

}  // namespace

std::span<const MenuColumn> menuTable() {
  return kMenuBar;
}

const MenuEntry& menuEntry(MenuItem item) {
  for (const MenuColumn& column : kMenuBar)
    for (const MenuEntry& entry : column.entries)
      if (entry.item == item) return entry;
  assert(false && "every menu item sits in the menu bar");
  return kFileMenu.front();
}

const char* menuCaption(MenuItem item) {
  return menuEntry(item).caption;
}

void toggleShowNames(Game& game) {
  Platform& desktop = game.platform;
  desktop.setChecked(MenuItem::ShowNames, !desktop.isChecked(MenuItem::ShowNames));
}

void openHelpFile(Game& game, const std::string& fileName) {
  openWithDesktop(game, game.platform.programDirectory() + "/" + fileName);
}

void openWebPage(Game& game) {
  openWithDesktop(game, kWebPageAddress);
}

void showAbout(Game& game) {
  const GameState& state = game.state;
  game.platform.showMessage(
      "游戏名称：" + state.gameName + "\r\n游戏版本：" + state.versionText + "\r\n" + kCredits,
      Buttons::Ok);
}

void exitProgram(Game& game) {
  game.platform.destroyWindow();
}

void onMenuCommand(Game& game, MenuItem item) {
  switch (item) {
    case MenuItem::StartMatch: startMatch(game); break;
    case MenuItem::Exit: exitProgram(game); break;
    case MenuItem::Music: toggleMusic(game); break;
    case MenuItem::ShowNames: toggleShowNames(game); break;
    case MenuItem::ScoreTable: showScoreTable(game); break;
    case MenuItem::Ranking: showRanking(game); break;
    case MenuItem::WebPage: openWebPage(game); break;
    case MenuItem::Readme: openHelpFile(game, "readme.txt"); break;
    case MenuItem::Instructions: openHelpFile(game, "instruction.txt"); break;
    case MenuItem::About: showAbout(game); break;
  }
}

}  // namespace vozi
