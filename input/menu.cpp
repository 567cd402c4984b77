#include "input/menu.h"

#include <array>
#include <functional>
#include <vector>

#include "flow/match_flow.h"
#include "records/views.h"
#include "view/sound.h"
#include "view/table_text.h"

namespace vozi {
namespace {

constexpr const char* kCredits =
    N_("一款为盲人和低视力玩家设计的红心大战游戏，全程键盘操作，读屏软件朗读牌面与局势。\r\n"
       "设计与编程、音乐与音效：vozi 开发组原创。\r\n"
       "使用 Qt 6、SDL2_mixer、FluidSynth 与 libsodium 等自由软件。");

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

// Which of the game's views the text box holds, found by writing each as it
// reads now; nothing when it holds none of them (a box's text, nothing).
std::function<std::string()> viewShown(const Game& game) {
  const GameState& state = game.state;
  std::vector<std::function<std::string()>> views = {
      [&state] { return rankingViewText(state); },
      [&state] { return scoreTableText(state); },
  };
  if (!state.phase.empty()) views.emplace_back([&game] { return statusText(game); });
  const std::string shown = game.platform.text();
  for (const auto& view : views)
    if (view() == shown) return view;
  return nullptr;
}

// The texts on the screen follow the language at once: the desktop's own,
// the card under the cursor, and the view in the text box.
void switchLanguage(Game& game, Language language) {
  const std::function<std::string()> view = viewShown(game);
  setLanguage(language);
  game.platform.languageChanged();
  if (view) game.platform.setText(view());
  const GameState& state = game.state;
  if (!state.phase.empty() && state.cursor >= 1 && state.cursor <= state.human().cardCount()) {
    // The line is written again where it is; the focus stays where it was.
    game.platform.clearOptionList();
    game.platform.appendOptionLine(optionLineFor(state, state.human().card(state.cursor)));
    game.platform.selectOptionLine(0);
  }
}

}  // namespace

std::span<const MenuColumn> menuTable() {
  return kMenuBar;
}

const MenuEntry& menuEntry(MenuItem item) {
  return *kEntriesByItem.at(static_cast<std::size_t>(item));
}

std::string menuCaption(MenuItem item) {
  return tr(menuEntry(item).caption);
}

std::string menuTitle(const MenuColumn& column) {
  return tr(column.title);
}

std::string spokenCaption(MenuItem item) {
  std::string caption = menuCaption(item);
  // "开始牌局(&B)" in Chinese, "&Start match" in English.
  const auto mark = caption.rfind("(&");
  if (mark != std::string::npos && caption.back() == ')') {
    caption.erase(mark);
    // "Music quieter (&-)" in English keeps its key apart from the words.
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    return caption;
  }
  if (const auto ampersand = caption.find('&'); ampersand != std::string::npos)
    caption.erase(ampersand, 1);
  return caption;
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

void toggleLanguage(Game& game) {
  const Language was = currentLanguage();
  const Language now = was == Language::Chinese ? Language::English : Language::Chinese;
  game.settings.language = now;
  switchLanguage(game, now);
  game.platform.announce(spokenCaption(MenuItem::Language));
  game.platform.saveSettings(game.settings);
}

void openHelpFile(Game& game, const std::string& fileName) {
  // The English help beside the Chinese: readme.txt and readme_en.txt.
  std::string name = fileName;
  if (currentLanguage() == Language::English) name.insert(name.rfind('.'), "_en");
  openWithDesktop(game, game.platform.programDirectory() + "/" + name);
}

void openWebPage(Game& game) {
  openWithDesktop(game, kWebPageAddress);
}

void showAbout(Game& game) {
  const GameState& state = game.state;
  game.platform.showMessage(
      tr("游戏名称：{1}\r\n游戏版本：{2}\r\n", {state.gameName, state.versionText}) + tr(kCredits),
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
    case MenuItem::Language: toggleLanguage(game); break;
  }
}

}  // namespace vozi
