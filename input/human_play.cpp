#include "input/human_play.h"

#include <algorithm>

#include "flow/telling.h"
#include "flow/trick_flow.h"
#include "view/sound.h"

namespace vozi {
namespace {

struct HandMakeUp {
  SuitCounts bySuit{};
  bool onlyPointCards = true;  // nothing but hearts and 黑桃Q

  [[nodiscard]] int count(int playSuit) const { return bySuit.at(playSuit - 1); }
};

HandMakeUp makeUpOf(const Player& player) {
  const std::vector<Card>& cards = player.hand.cards;
  return {countSuits(cards), std::all_of(cards.begin(), cards.end(),
                                         [](const Card& card) { return card.isPointCard(); })};
}

}  // namespace

std::string refusalText(const GameState& state) {
  const Player& human = state.human();
  const Card& card = human.card(state.cursor);
  const int n = human.cardCount();
  const HandMakeUp hand = makeUpOf(human);
  const bool firstTrick = n == kHandSize;
  std::string text;

  if (firstTrick && state.trickPosition == 1 && card.name != kClubTwo) {
    text += tr("第一张牌只能出梅花2！\r\n");
  }
  if (state.ledSuit > 0 && card.playSuit != state.ledSuit && hand.count(state.ledSuit) > 0) {
    text += tr("本轮须出{1}！\r\n",
               {tr(state.playSuitNames.at(static_cast<std::size_t>(state.ledSuit - 1)))});
  }
  // A first-trick hand of nothing but hearts and the queen, without a club to
  // follow with, must still put something down: a heart, never the queen.
  const bool heartForced = hand.count(kClubs) == 0 && hand.onlyPointCards;
  if (firstTrick && (card.isSpadeQueen() || (card.isHeart() && !heartForced))) {
    text += tr("第一轮不能出黑桃Q或红心牌！\r\n");
  }
  if (state.trickPosition == 1 && state.heartsPlayed == 0 && card.isHeart() &&
      hand.count(kClubs) + hand.count(kDiamonds) + hand.count(kSpades) > 0) {
    text += tr("红心未出现过，不能出红心牌！\r\n");
  }
  return text;
}

int firstPlayablePosition(const GameState& state) {
  GameState tried = state;
  for (int position = 1; position <= tried.human().cardCount(); ++position) {
    tried.cursor = position;
    if (refusalText(tried).empty()) return position;
  }
  return 0;
}

void playHumanCard(Game& game) {
  GameState& state = game.state;
  const std::string refusal = refusalText(state);
  if (!refusal.empty()) {
    playCue(game, Cue::Ban);
    tell(game, refusal);
    return;
  }
  playCue(game, Cue::Locate);

  // Not following the led suit shows the other seats that the player has none.
  Player& human = state.human();
  const int cardSuit = human.card(state.cursor).playSuit;
  if (state.trickPosition > 1 && state.ledSuit > 0 && cardSuit != state.ledSuit) {
    human.voidIn(state.ledSuit) = 1;
  }
  // The cursor stays: the next card slides under it.
  putCardInTrick(game, kHumanSeat, state.cursor);
  passTurnOn(game, kHumanSeat);
}

}  // namespace vozi
