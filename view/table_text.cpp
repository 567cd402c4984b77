/*
 * Composes the option line, the status text and the last-trick text from the game state, and
 * writes them through the platform. refreshOptionLine keeps the cursor in range, rewrites the
 * one-line card list and then the status text. statusText appends its sections in a fixed order,
 * ending lines with CR LF.
 */
#include "view/table_text.h"

#include <algorithm>
#include <array>

namespace vozi {
namespace {

void appendTrickCards(const GameState& state, std::string& text) {
  // Starts at seat 2, so seat 1's trick card is never listed here.
  for (int seat = 2; seat <= kSeatCount; ++seat) {
    const Card& card = state.player(seat).trickCard;
    if (!card.isEmpty()) text.append(tr("{1}，", {cardName(card)}));
  }
}

void appendHumanPointCards(const GameState& state, std::string& text) {
  const Player& human = state.human();
  // Adds nothing, not even a heading, until the human has taken a point card.
  if (human.pointCards.empty()) return;
  text.append(tr("{1}目前获得以下分数牌：\r\n", {human.name}));
  for (const Card& card : human.pointCards) text.append(tr("{1}；", {cardName(card)}));
  text.append("\r\n");
}

void appendSeats(const GameState& state, std::string& text) {
  // Every label after the first begins with "；\r\n", which closes the previous seat's line.
  const char* seatLabels[] = {N_("玩家："), N_("；\r\n下家："), N_("；\r\n对家："),
                              N_("；\r\n上家：")};
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    text.append(tr(seatLabels[seat - 1])).append(state.player(seat).name);
  }
  text.append(tr("；\r\n"));
}

void appendLastTrick(const Game& game, std::string& text) {
  const GameState& state = game.state;
  const bool namesShown = game.platform.isChecked(MenuItem::ShowNames);
  // The seats by the place their card took in the trick.
  std::array<const Player*, 4> byTurn{};
  // A seat with no lastTrickTurn or no played card keeps a null slot, and the loop below skips it.
  for (const Player& player : state.players) {
    if (player.lastTrickTurn >= 1 && !player.playedCards.empty()) {
      byTurn.at(static_cast<std::size_t>(player.lastTrickTurn - 1)) = &player;
    }
  }
  for (const Player* player : byTurn) {
    if (player == nullptr) continue;
    const std::string card = cardName(player->playedCards.back());
    text.append(namesShown ? tr("{1}-{2}；", {player->name, card}) : tr("{1}；", {card}));
  }
}

}  // namespace

std::string optionLineFor(const GameState& state, const Card& card) {
  // A marked value of 0 means the card is unmarked; for a marked card the wording depends on the
  // phase.
  if (card.marked == 0) return cardName(card);
  return tr(state.inExchangePhase() ? N_("{1}，已选中") : N_("{1}，换入牌"), {cardName(card)});
}

void refreshOptionLine(Game& game) {
  GameState& state = game.state;
  Platform& desktop = game.platform;
  desktop.clearOptionList();
  // max keeps the upper bound at least 1, so an empty hand leaves the cursor at 1 and the clamp's
  // bounds valid.
  state.cursor = std::clamp(state.cursor, 1, std::max(1, state.human().cardCount()));
  desktop.appendOptionLine(optionLineFor(state, state.human().card(state.cursor)));
  desktop.selectOptionLine(0);
  desktop.focusOptionList();
  refreshStatusText(game);
}

void refreshStatusText(Game& game) {
  game.platform.setText(statusText(game));
}

std::string statusText(const Game& game) {
  const GameState& state = game.state;
  std::string text;
  text.reserve(512);
  text.append(tr("当前牌局："));
  appendTrickCards(state, text);
  text.append(tr("准备{1}！\r\n", {tr(state.phase)}));
  appendHumanPointCards(state, text);
  const int cardsLeft = state.human().cardCount();
  // The previous trick is shown only after the human has played a card this hand.
  if (cardsLeft < kHandSize) {
    text.append(tr("上轮出牌情况：\r\n"));
    appendLastTrick(game, text);
    text.append("\r\n");
  }
  // Each round takes one card from the hand, so the cards left are also the rounds left.
  text.append(tr("第{1}局牌，还剩{2}圈牌。\r\n",
                 {std::to_string(state.handsPlayed), std::to_string(cardsLeft)}));
  appendSeats(state, text);
  return text;
}

std::string lastTrickText(const Game& game) {
  std::string text;
  appendLastTrick(game, text);
  return text;
}

}  // namespace vozi
