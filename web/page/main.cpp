// vozi in a browser page: the game's entry points, one per event of the
// window, as the desktop's window has them. The page's script (web/site)
// calls them and waits for each to end, since a box may suspend it; it never
// starts a second while one runs.
#include <emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "flow/match_flow.h"
#include "flow/telling.h"
#include "game/game.h"
#include "game/language.h"
#include "game/lifecycle.h"
#include "input/keys.h"
#include "input/menu.h"
#include "records/ranking_file.h"
#include "web/page/web_platform.h"

namespace {

using vozi::web::WebPlatform;

WebPlatform& platform() {
  static WebPlatform page;
  return page;
}

// The page keeps the player's inputs to play a match again after a reload
// (page.js): one that the game turns away is not kept, and while the inputs
// are played again, none is turned away for the time between them.
// clang-format off
EM_JS(int, pageReplaying, (), { return voziPage.replaying ? 1 : 0; });
EM_JS(void, pageForgetInput, (), { voziPage.forgetInput(); });
// clang-format on

// In quick play no box follows the player's card: a key that would play is
// held back a moment after one went into the trick, as on the desktop. The
// page has already let only a fresh press through.
class PlayedCardGuard final : public vozi::GameEvents {
 public:
  void cardPlayed(int seat, const vozi::Card& /*card*/, std::optional<int> /*turnFactor*/,
                  bool /*drawnAtRandom*/) override {
    if (seat == vozi::kHumanSeat) acceptedAt_ = emscripten_get_now();
  }

  [[nodiscard]] bool holdsBack(const vozi::Game& game, int keyCode) const {
    const bool plays = keyCode == vozi::kKeySpace || keyCode == vozi::kKeyUp || keyCode == kReturn;
    return plays && vozi::quickPlayOn(game) && pageReplaying() == 0 &&
           emscripten_get_now() - acceptedAt_ < vozi::kQuickPlayGuardTime.count();
  }

 private:
  static constexpr int kReturn = 13;
  double acceptedAt_ = -1e9;
};

// The running game and what watches it.
struct Table {
  Table() { game.events.add(playedCardGuard); }
  vozi::Game game{platform()};
  PlayedCardGuard playedCardGuard;
};

Table& table() {
  static Table running;
  return running;
}

vozi::Game& game() {
  return table().game;
}

// A key (or a tap) that would play, held back by the guard: the page forgets
// it was given, so that playing the kept inputs again never plays it.
bool heldBack(int keyCode) {
  if (!table().playedCardGuard.holdsBack(game(), keyCode)) return false;
  pageForgetInput();
  return true;
}

// A JSON string: the catalogue's texts hold line ends.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\r') {
      out += "\\r";
      continue;
    }
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The menu bar as JSON, so that the page builds it from the game's own table.
// Its titles and captions are the game's own (Chinese) texts: the page puts
// them into the language on through the catalogue, as it does its own texts.
std::string menuBarJson() {
  std::string json = "[";
  for (const vozi::MenuColumn& column : vozi::menuTable()) {
    if (json.size() > 1) json += ",";
    json += "{\"title\":" + quoted(column.title) + ",\"items\":[";
    bool first = true;
    for (const vozi::MenuEntry& entry : column.entries) {
      if (!first) json += ",";
      first = false;
      json += "{\"item\":" + std::to_string(static_cast<int>(entry.item)) +
              ",\"caption\":" + quoted(entry.caption) + ",\"shortcut\":" + quoted(entry.shortcut) +
              ",\"checkable\":" + (entry.checkable ? "true" : "false") + "}";
    }
    json += "]}";
  }
  return json + "]";
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* vozi_menu_bar() {
  static const std::string json = menuBarJson();
  return json.c_str();
}

// The language of the game's texts, asked for before the first call: the one
// the player chose in the menu (kept in the page's storage), else the
// browser's first choice (navigator.languages, joined by commas): English when
// it begins with "en", Chinese otherwise. Without this call the page speaks
// Chinese. 1 when the page is to speak English.
EMSCRIPTEN_KEEPALIVE int vozi_choose_language(const char* browserLanguages) {
  if (const std::optional<vozi::Language> chosen = platform().savedSettings().language) {
    vozi::setLanguage(*chosen);
  } else {
    const bool english = std::string_view(browserLanguages).starts_with("en");
    vozi::setLanguage(english ? vozi::Language::English : vozi::Language::Chinese);
  }
  return vozi::currentLanguage() == vozi::Language::English ? 1 : 0;
}

// The page's first call.
EMSCRIPTEN_KEEPALIVE void vozi_window_created() {
  platform().listHandOf(game().state);
  vozi::onWindowCreated(game());
}

// The chance of this page's run: drawn by the page and kept with the inputs,
// so that the same seed and inputs bring the table back. Before the first call.
EMSCRIPTEN_KEEPALIVE void vozi_seed(std::uint32_t high, std::uint32_t low) {
  platform().seedWith((static_cast<std::uint64_t>(high) << 32) | low);
}

// 1 while a match is in play.
EMSCRIPTEN_KEEPALIVE int vozi_match_in_play() {
  return game().state.phase.empty() ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE void vozi_option_list_key(int keyCode, int modifierMask) {
  if (heldBack(keyCode)) return;
  vozi::onOptionListKey(game(), keyCode, modifierMask);
}

// A card of the list tapped or clicked (1-based): what the keys on it would
// do, held back as a key that plays would be.
EMSCRIPTEN_KEEPALIVE void vozi_card_activated(int position) {
  if (heldBack(vozi::kKeySpace)) return;
  vozi::activateCard(game(), position);
}

// What the table is at: 0 no match, 1 the exchange, 2 play; the page shows
// the buttons that apply.
EMSCRIPTEN_KEEPALIVE int vozi_table_phase() {
  const vozi::GameState& state = game().state;
  if (state.inExchangePhase()) return 1;
  return state.inPlayPhase() ? 2 : 0;
}

EMSCRIPTEN_KEEPALIVE void vozi_option_list_focus() {
  vozi::onOptionListFocus(game());
}

EMSCRIPTEN_KEEPALIVE void vozi_menu_command(int item) {
  vozi::onMenuCommand(game(), static_cast<vozi::MenuItem>(item));
}

// 1 once the game has asked for its window to be destroyed (退出(&X)).
EMSCRIPTEN_KEEPALIVE int vozi_wants_to_close() {
  return platform().wantsToClose() ? 1 : 0;
}

// The page is hidden: the window-destroyed handler saves the ranking. A page
// only hidden (another tab) may come back and play on; one closed for good
// (`forGood`, also after 退出(&X)) runs the handler as its last call.
EMSCRIPTEN_KEEPALIVE void vozi_page_hidden(int forGood) {
  if (platform().isClosing()) return;
  if (forGood != 0) platform().beginClosing();
  vozi::onWindowDestroyed(game());
}

// 1 when the bytes are a ranking file that this game opens.
EMSCRIPTEN_KEEPALIVE int vozi_ranking_file_opens(const std::uint8_t* bytes, int size) {
  const std::string sealed(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  return vozi::web::opensWith(sealed, vozi::kRankingPassword) ? 1 : 0;
}
}

int main() {
  // Nothing before the page is ready: its script then calls vozi_window_created.
  return 0;
}
