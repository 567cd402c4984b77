/*
 * Handles the card list's review keys. onReviewKey sends each key to a suit jump, a spoken review,
 * a hint or the keys box, and returns false for any other key so that the caller can deal with it.
 * Hints run the computer's strategy on copies of the state, so the real table stays as it is.
 * Every cursor move goes through moveCursorTo, which rewrites the list line without a sound.
 */
#include "input/review_keys.h"

#include <algorithm>

#include "ai/computer_turn.h"
#include "ai/exchange_choice.h"
#include "game/random.h"
#include "input/human_play.h"
#include "input/keys.h"
#include "input/menu.h"
#include "view/review_text.h"
#include "view/sound.h"
#include "view/table_text.h"

namespace vozi {
namespace {

// The middle of the computer's turn factors (8..12): a hint is neither bold
// nor timid.
constexpr int kHintTurnFactor = 10;

// The first part of the F1 box; the menu's shortcuts, written for this keyboard, follow it.
constexpr const char* kCardListKeys =
    N_("牌列表按键：\r\n"
       "左、右方向键：上一张、下一张牌\r\n"
       "Home、End（或 PageUp、PageDown）：第一张、最后一张牌\r\n"
       "1、2、3、4：跳到梅花、方块、黑桃、红心，再按跳到同花色的下一张\r\n"
       "上方向键：换牌时选中这张牌，出牌时打出这张牌\r\n"
       "下方向键：换牌时取消选中这张牌\r\n"
       "空格：换牌时交换选中的三张牌，出牌时打出这张牌\r\n"
       "T：本轮桌上的牌；L：上一轮的牌和收牌人；S：本局得分和总分\r\n"
       "C：手中的牌；O：还没有出的牌；P：光标位置；H：提示\r\n"
       "-、=：音乐音量减小、增大；[、]：音效音量减小、增大\r\n"
       "F1：本帮助；Tab：在牌列表和牌局状态之间切换\r\n");

// The shortcuts as this edition's keyboard has them.
std::string menuShortcuts(const Platform& platform) {
  std::string text = tr("菜单快捷键：");
  for (const MenuColumn& column : menuTable()) {
    for (const MenuEntry& entry : column.entries) {
      // Items without a window-wide key are left out of the list.
      if (*entry.shortcut == '\0') continue;
      text += tr("{1} {2}；", {platform.keyName(entry.shortcut), spokenCaption(entry.item)});
    }
  }
  // The key that opens the menu comes last, after every shortcut.
  return text + tr("{1} 进入菜单。", {platform.keyName("Alt")});
}

// Tries the card on a whole copy with the cursor on it, so the player's own cursor never moves; no
// refusal text means the rules allow the card.
bool isPlayable(const GameState& state, int position) {
  GameState tried = state;
  tried.cursor = position;
  return refusalText(tried).empty();
}

// Sets the cursor, then rewrites the list's line so that the card under it is shown and read.
void moveCursorTo(Game& game, int position) {
  game.state.cursor = position;
  refreshOptionLine(game);
}

}  // namespace

int hintedPlay(const GameState& state) {
  // The strategy notes the seat's voids as it looks, and may draw a card: it
  // looks at a copy of the table with chances of its own.
  GameState table = state;
  // A generator of its own, so the game's own generator is not advanced by a hint.
  Random noChances = Random::seeded(0);
  const CardChoice choice = chooseComputerCard(table, noChances, kHumanSeat, kHintTurnFactor);
  // A card the strategy drew at random, or one the rules would refuse, is not offered; the first
  // card the rules allow is offered in its place.
  if (!choice.drawnAtRandom && isPlayable(state, choice.position)) return choice.position;
  return firstPlayablePosition(state);
}

std::vector<int> hintedExchange(const GameState& state) {
  GameState table = state;
  // The cards the player has chosen so far count for nothing in the advice.
  for (Card& card : table.human().hand.cards) card.marked = 0;
  std::vector<int> positions;
  // The positions come in the order the strategy returns them, and the first one is where the
  // cursor goes.
  for (int k = 0; k < 3; ++k) positions.push_back(chooseExchangeCard(table, kHumanSeat));
  return positions;
}

void jumpToSuit(Game& game, int playSuit) {
  const std::vector<Card>& cards = game.state.human().hand.cards;
  std::vector<int> positions;
  // Positions are collected in rising order, which upper_bound and binary_search need.
  for (int position = 1; position <= static_cast<int>(cards.size()); ++position) {
    if (cards.at(static_cast<std::size_t>(position - 1)).playSuit == playSuit) {
      positions.push_back(position);
    }
  }
  if (positions.empty()) {
    playCue(game, Cue::Ban);
    return;
  }
  // The next card of the suit after the cursor, or the suit's first.
  const auto next = std::upper_bound(positions.begin(), positions.end(), game.state.cursor);
  const bool onTheSuit = std::binary_search(positions.begin(), positions.end(), game.state.cursor);
  // With hearts at 4, 7 and 9: a cursor on 7 goes to 9; a cursor on 9 finds no next card and wraps
  // round to 4; a cursor on 2, not a heart, goes to 4.
  moveCursorTo(game, onTheSuit && next != positions.end() ? *next : positions.front());
}

void giveHint(Game& game) {
  const GameState& state = game.state;
  if (state.inExchangePhase()) {
    const std::vector<int> positions = hintedExchange(state);
    std::vector<Card> cards;
    for (int position : positions) cards.push_back(state.human().card(position));
    // The cursor goes onto the first of the three cards, while all three are spoken.
    moveCursorTo(game, positions.front());
    game.platform.announce(exchangeHintText(cards));
  } else {
    const int position = hintedPlay(state);
    moveCursorTo(game, position);
    // The card is read after the cursor has moved, at the position just hinted.
    game.platform.announce(playHintText(game.state.human().card(position)));
  }
}

void showKeysHelp(Game& game) {
  game.platform.showMessage(tr(kCardListKeys) + menuShortcuts(game.platform), Buttons::Ok);
}

// Letter keys are matched as upper-case key codes, and digits as the digit keys.
bool onReviewKey(Game& game, int keyCode) {
  const GameState& state = game.state;
  switch (keyCode) {
    case '1': jumpToSuit(game, kClubs); break;
    case '2': jumpToSuit(game, kDiamonds); break;
    case '3': jumpToSuit(game, kSpades); break;
    case '4': jumpToSuit(game, kHearts); break;
    case kKeyHome: moveCursorFirst(game); break;
    case kKeyEnd: moveCursorLast(game); break;
    case 'T': game.platform.announce(trickReview(game)); break;
    case 'L': game.platform.announce(lastTrickReview(game)); break;
    case 'S': game.platform.announce(scoresReview(game)); break;
    case 'C': game.platform.announce(handReview(state)); break;
    case 'O': game.platform.announce(cardsOutReview(state)); break;
    case 'P': game.platform.announce(cursorReview(state)); break;
    case 'H': giveHint(game); break;
    case kKeyF1: showKeysHelp(game); break;
    default: return false;
  }
  return true;
}

}  // namespace vozi
