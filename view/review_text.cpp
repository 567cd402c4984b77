#include "view/review_text.h"

#include <array>
#include <set>

#include "view/table_text.h"

namespace vozi {
namespace {

constexpr std::array<const char*, kSeatCount> kSeatLabels = {"玩家", "下家", "对家", "上家"};
constexpr std::array<const char*, 13> kRanks = {"2", "3",  "4", "5", "6", "7", "8",
                                                "9", "10", "J", "Q", "K", "A"};

const std::string& suitName(const GameState& state, int playSuit) {
  return state.playSuitNames.at(static_cast<std::size_t>(playSuit - 1));
}

const char* rankOf(int value) {
  return kRanks.at(static_cast<std::size_t>(value - 2));
}

// "梅花3张：2、5、K" or "方块0张".
std::string suitListing(const GameState& state, int playSuit, const std::vector<int>& values) {
  std::string text = suitName(state, playSuit) + std::to_string(values.size()) + "张";
  for (std::size_t i = 0; i < values.size(); ++i)
    text += (i == 0 ? "：" : "、") + std::string(rankOf(values[i]));
  return text;
}

// One listing a suit, in the order of play, joined by "；".
template <typename ValuesOfSuit>
std::string bySuit(const GameState& state, ValuesOfSuit valuesOf) {
  std::string text;
  for (int suit = kClubs; suit <= kHearts; ++suit) {
    if (suit > kClubs) text += "；";
    text += suitListing(state, suit, valuesOf(suit));
  }
  return text + "。";
}

// The seats that have a card in the trick under way, in the order they played.
std::vector<int> seatsInTrickOrder(const GameState& state) {
  std::vector<int> seats(kSeatCount, 0);
  int down = 0;
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    const int turn = state.player(seat).trickTurn;
    if (turn >= 1) {
      seats.at(static_cast<std::size_t>(turn - 1)) = seat;
      ++down;
    }
  }
  seats.resize(static_cast<std::size_t>(down));
  return seats;
}

// "下家先出梅花3，对家出梅花K": each seat with its card, the leader first.
std::string playsInOrder(const Game& game, const std::vector<std::pair<int, std::string>>& plays) {
  std::string text;
  for (std::size_t i = 0; i < plays.size(); ++i) {
    if (i > 0) text += "，";
    text += seatCalled(game, plays[i].first) + (i == 0 ? "先出" : "出") + plays[i].second;
  }
  return text;
}

int pointsTakenThisHand(const Player& player) {
  int points = 0;
  for (const Card& card : player.pointCards) points += card.points();
  return points;
}

}  // namespace

std::string seatCalled(const Game& game, int seat) {
  if (seat == kHumanSeat || game.platform.isChecked(MenuItem::ShowNames)) {
    return game.state.player(seat).name;
  }
  return kSeatLabels.at(static_cast<std::size_t>(seat - 1));
}

std::string trickReview(const Game& game) {
  const GameState& state = game.state;
  if (state.inExchangePhase()) return "正在换牌，还没有出牌。";
  const std::string turn = "轮到" + seatCalled(game, state.currentPlayer) + "出牌";
  const std::vector<int> seats = seatsInTrickOrder(state);
  if (seats.empty()) return "本轮还没有出牌，" + turn + "。";
  std::vector<std::pair<int, std::string>> plays;
  for (int seat : seats) plays.emplace_back(seat, state.player(seat).trickCard.name);
  return "本轮" + playsInOrder(game, plays) + "；" + turn + "。";
}

std::string lastTrickReview(const Game& game) {
  const GameState& state = game.state;
  if (state.human().playedCards.empty()) return "本局还没有出完一轮。";
  std::vector<std::pair<int, std::string>> plays(kSeatCount);
  int points = 0;
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    const Player& player = state.player(seat);
    const Card& card = player.playedCards.back();
    plays.at(static_cast<std::size_t>(player.lastTrickTurn - 1)) = {seat, card.name};
    points += card.points();
  }
  std::string text =
      "上一轮" + playsInOrder(game, plays) + "；" + seatCalled(game, state.trickWinner) + "收牌";
  if (points > 0) text += "，得" + std::to_string(points) + "分";
  return text + "。";
}

std::string scoresReview(const Game& game) {
  const GameState& state = game.state;
  std::string thisHand;
  std::string totals;
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    const std::string separator = seat > 1 ? "，" : "";
    const std::string called = seatCalled(game, seat);
    thisHand += separator + called + std::to_string(pointsTakenThisHand(state.player(seat))) + "分";
    totals += separator + called + std::to_string(state.player(seat).totalScore) + "分";
  }
  return "第" + std::to_string(state.handsPlayed) + "局。本局得分：" + thisHand + "。总分：" +
         totals + "。";
}

std::string handReview(const GameState& state) {
  return bySuit(state, [&](int suit) {
    std::vector<int> values;
    for (const Card& card : state.human().hand.cards)
      if (card.playSuit == suit) values.push_back(card.value);
    return values;
  });
}

std::string cardsOutReview(const GameState& state) {
  std::set<std::pair<int, int>> gone;  // (playSuit, value) in the hand or played
  const auto goneAre = [&](const std::vector<Card>& cards) {
    for (const Card& card : cards) gone.emplace(card.playSuit, card.value);
  };
  goneAre(state.human().hand.cards);
  for (const Player& player : state.players) {
    goneAre(player.playedCards);
    if (!player.trickCard.isEmpty())
      gone.emplace(player.trickCard.playSuit, player.trickCard.value);
  }
  return "外面还有：" + bySuit(state, [&](int suit) {
           std::vector<int> values;
           for (int value = 2; value <= kAceValue; ++value)
             if (gone.count({suit, value}) == 0) values.push_back(value);
           return values;
         });
}

std::string cursorReview(const GameState& state) {
  const Player& human = state.human();
  return "第" + std::to_string(state.cursor) + "张，共" + std::to_string(human.cardCount()) +
         "张：" + optionLineFor(state, human.card(state.cursor));
}

std::string playHintText(const Card& card) {
  return "提示：出" + card.name + "。";
}

std::string exchangeHintText(const std::vector<Card>& cards) {
  std::string text = "提示：换出";
  for (std::size_t i = 0; i < cards.size(); ++i) text += (i > 0 ? "、" : "") + cards[i].name;
  return text + "。";
}

}  // namespace vozi
