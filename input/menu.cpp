#include "input/menu.h"

#include <array>

#include "flow/match_flow.h"
#include "records/views.h"
#include "view/sound.h"

namespace vozi {
namespace {

constexpr const char* kCredits =
    "一款为盲人和低视力玩家设计的红心大战游戏，全程键盘操作，读屏软件朗读牌面与局势。\r\n"
    "设计与编程、音乐与音效：vozi 开发组原创。\r\n"
    "使用 Qt 6、SDL2_mixer、FluidSynth 与 libsodium 等自由软件。";

// Every item of the enumeration has exactly one entry in the menu bar, so
// that an item can always be found by its name.
constexpr std::array<const MenuEntry*, kMenuItemCount> entriesByItem() {
  std::array<const MenuEntry*, kMenuItemCount> byItem{};
  for (const MenuColumn& column : kMenuBar)
    for (const MenuEntry& entry : column.entries)
      byItem.at(static_cast<std::size_t>(entry.item)) = &entry;
  return byItem;
}

constexpr bool holdsEveryItemOnce() {
  std::array<int, kMenuItemCount> seen{};
  for (const MenuColumn& column : kMenuBar) {
    for (const MenuEntry& entry : column.entries) {
      const auto index = static_cast<std::size_t>(entry.item);
      if (index >= kMenuItemCount || seen.at(index)++ > 0) return false;
    }
  }
  return true;
}
static_assert(holdsEveryItemOnce(), "every menu item once in the menu bar");

constexpr std::array kEntriesByItem = entriesByItem();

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
  return *kEntriesByItem.at(static_cast<std::size_t>(item));
}

const char* menuCaption(MenuItem item) {
  return menuEntry(item).caption;
}

void toggleShowNames(Game& game) {
  Platform& desktop = game.platform;
  desktop.setChecked(MenuItem::ShowNames, !desktop.isChecked(MenuItem::ShowNames));
}

void toggleQuickPlay(Game& game) {
  const bool on = !game.platform.isChecked(MenuItem::QuickPlay);
  game.platform.setChecked(MenuItem::QuickPlay, on);
  game.settings.quickPlay = on;
  game.platform.saveSettings(game.settings);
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
    case MenuItem::QuickPlay: toggleQuickPlay(game); break;
    case MenuItem::MusicQuieter: changeVolume(game, SoundKind::Music, -1); break;
    case MenuItem::MusicLouder: changeVolume(game, SoundKind::Music, +1); break;
    case MenuItem::CuesQuieter: changeVolume(game, SoundKind::Cues, -1); break;
    case MenuItem::CuesLouder: changeVolume(game, SoundKind::Cues, +1); break;
    case MenuItem::ScoreTable: showScoreTable(game); break;
    case MenuItem::Ranking: showRanking(game); break;
    case MenuItem::WebPage: openWebPage(game); break;
    case MenuItem::Readme: openHelpFile(game, "readme.txt"); break;
    case MenuItem::Instructions: openHelpFile(game, "instruction.txt"); break;
    case MenuItem::About: showAbout(game); break;
  }
}

}  // namespace vozi
