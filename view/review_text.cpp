/*
 * Builds the sentences that the review keys speak from the game state, each passed through tr so
 * that its wording can be translated. Small helpers name suits and ranks, join lists with
 * translated separators and list card values suit by suit. seatCalled names every seat these
 * sentences mention. trickReview and lastTrickReview put the seats in order of play, from each
 * player's trickTurn or lastTrickTurn, and playsInOrder words the leader's play differently from
 * the others. cardsOutReview gathers every card known to be gone into a set and lists the values
 * missing from it.
 */
#include "view/review_text.h"

#include <array>
#include <set>

#include "view/table_text.h"

namespace vozi {
namespace {

// Indexed by seat minus one.
constexpr std::array<const char*, kSeatCount> kSeatLabels = {N_("玩家"), N_("下家"), N_("对家"),
                                                             N_("上家")};
// Indexed by card value minus two: value 2 gives "2", value 14 gives index 12, "A". Only the face
// letters are marked for translation.
constexpr std::array<const char*, 13> kRanks = {"2", "3",  "4",     "5",     "6",     "7",    "8",
                                                "9", "10", N_("J"), N_("Q"), N_("K"), N_("A")};

std::string suitName(const GameState& state, int playSuit) {
  // playSuit counts from 1, so suit 1 reads index 0; at() throws for a suit outside the table.
  return tr(state.playSuitNames.at(static_cast<std::size_t>(playSuit - 1)));
}

std::string rankOf(int value) {
  return tr(kRanks.at(static_cast<std::size_t>(value - 2)));
}

// TRANSLATORS: the separators of a list: "、" between cards, "，" between plays.
std::string joined(const std::vector<std::string>& items, const char* separator) {
  std::string text;
  // The separator goes before every item but the first: {"a","b","c"} with "、" gives "a、b、c", and
  // an empty list gives "".
  for (std::size_t i = 0; i < items.size(); ++i) text += (i > 0 ? tr(separator) : "") + items[i];
  return text;
}

// "梅花3张：2、5、K" or "方块0张".
std::string suitListing(const GameState& state, int playSuit, const std::vector<int>& values) {
  // The count is always spoken, so an empty suit still reads as "…0张".
  const std::string count =
      tr("{1}{2}张", {suitName(state, playSuit), std::to_string(values.size())});
  if (values.empty()) return count;
  std::vector<std::string> ranks;
  for (const int value : values) ranks.push_back(rankOf(value));
  return tr("{1}：{2}", {count, joined(ranks, N_("、"))});
}

// One listing a suit, in the order of play, joined by "；".
template <typename ValuesOfSuit>
std::string bySuit(const GameState& state, ValuesOfSuit valuesOf) {
  std::vector<std::string> listings;
  // Walks the suits as consecutive integers from kClubs to kHearts, and every suit gets a listing
  // even when the callback returns no values.
  for (int suit = kClubs; suit <= kHearts; ++suit)
    listings.push_back(suitListing(state, suit, valuesOf(suit)));
  return tr("{1}。", {joined(listings, N_("；"))});
}

// The seats that have a card in the trick under way, in the order they played.
std::vector<int> seatsInTrickOrder(const GameState& state) {
  // A seat with trick turn t goes to slot t-1, and the vector is then cut to the number of cards
  // down. Seat 2 at turn 1 and seat 3 at turn 2 give {2,3,0,0}, cut to {2,3}. This relies on the
  // turns running from 1 without gaps.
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
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < plays.size(); ++i) {
    // Only the first play, the lead, uses "先出".
    texts.push_back(tr(i == 0 ? N_("{1}先出{2}") : N_("{1}出{2}"),
                       {seatCalled(game, plays[i].first), plays[i].second}));
  }
  return joined(texts, N_("，"));
}

// Sums Card::points over the cards the player has taken this hand.
int pointsTakenThisHand(const Player& player) {
  int points = 0;
  for (const Card& card : player.pointCards) points += card.points();
  return points;
}

}  // namespace

std::string seatCalled(const Game& game, int seat) {
  // The human seat is always named; the other seats are named only while ShowNames is checked, and
  // are called by position otherwise.
  if (seat == kHumanSeat || game.platform.isChecked(MenuItem::ShowNames)) {
    return game.state.player(seat).name;
  }
  return tr(kSeatLabels.at(static_cast<std::size_t>(seat - 1)));
}

std::string trickReview(const Game& game) {
  const GameState& state = game.state;
  // No trick exists during the exchange, so the trick and turn sentences are skipped.
  if (state.inExchangePhase()) return tr("正在换牌，还没有出牌。");
  const std::string turn = tr("轮到{1}出牌", {seatCalled(game, state.currentPlayer)});
  const std::vector<int> seats = seatsInTrickOrder(state);
  // With no card down, only whose turn it is gets spoken.
  if (seats.empty()) return tr("本轮还没有出牌，{1}。", {turn});
  std::vector<std::pair<int, std::string>> plays;
  for (int seat : seats) plays.emplace_back(seat, cardName(state.player(seat).trickCard));
  return tr("本轮{1}；{2}。", {playsInOrder(game, plays), turn});
}

std::string lastTrickReview(const Game& game) {
  const GameState& state = game.state;
  // Only the human's played cards are checked; the loop below takes back() from every seat and so
  // expects each seat to have played as many cards.
  if (state.human().playedCards.empty()) return tr("本局还没有出完一轮。");
  std::vector<std::pair<int, std::string>> plays(kSeatCount);
  int points = 0;
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    const Player& player = state.player(seat);
    const Card& card = player.playedCards.back();
    // Each seat's last played card is slotted by lastTrickTurn, so the list reads in order of play
    // whatever the seat numbers are.
    plays.at(static_cast<std::size_t>(player.lastTrickTurn - 1)) = {seat, cardName(card)};
    points += card.points();
  }
  const std::string inOrder = playsInOrder(game, plays);
  const std::string winner = seatCalled(game, state.trickWinner);
  // A trick worth no points leaves out the "得…分" clause.
  if (points == 0) return tr("上一轮{1}；{2}收牌。", {inOrder, winner});
  return tr("上一轮{1}；{2}收牌，得{3}分。", {inOrder, winner, std::to_string(points)});
}

std::string scoresReview(const Game& game) {
  const GameState& state = game.state;
  std::vector<std::string> thisHand;
  std::vector<std::string> totals;
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    const std::string called = seatCalled(game, seat);
    const Player& player = state.player(seat);
    // Both lists are built in seat order, so this hand's points and the totals name the seats in
    // the same order.
    thisHand.push_back(tr("{1}{2}分", {called, std::to_string(pointsTakenThisHand(player))}));
    totals.push_back(tr("{1}{2}分", {called, std::to_string(player.totalScore)}));
  }
  return tr(
      "第{1}局。本局得分：{2}。总分：{3}。",
      {std::to_string(state.handsPlayed), joined(thisHand, N_("，")), joined(totals, N_("，"))});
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
  // Holds (playSuit, value) pairs; whatever is absent from the set is still out in other hands.
  std::set<std::pair<int, int>> gone;  // (playSuit, value) in the hand or played
  const auto goneAre = [&](const std::vector<Card>& cards) {
    for (const Card& card : cards) gone.emplace(card.playSuit, card.value);
  };
  // The human's own hand counts as gone, because only cards the human cannot see are to be listed.
  goneAre(state.human().hand.cards);
  for (const Player& player : state.players) {
    goneAre(player.playedCards);
    // Cards lying in the trick under way are not yet in playedCards, so they are added separately.
    if (!player.trickCard.isEmpty())
      gone.emplace(player.trickCard.playSuit, player.trickCard.value);
  }
  return tr("外面还有：") + bySuit(state, [&](int suit) {
           std::vector<int> values;
           // Tests every value from 2 to kAceValue against the set for this suit.
           for (int value = 2; value <= kAceValue; ++value)
             if (gone.count({suit, value}) == 0) values.push_back(value);
           return values;
         });
}

std::string cursorReview(const GameState& state) {
  const Player& human = state.human();
  // state.cursor is the 1-based position spoken as "第N张", out of the hand's count.
  return tr("第{1}张，共{2}张：{3}",
            {std::to_string(state.cursor), std::to_string(human.cardCount()),
             optionLineFor(state, human.card(state.cursor))});
}

std::string playHintText(const Card& card) {
  return tr("提示：出{1}。", {cardName(card)});
}

std::string exchangeHintText(const std::vector<Card>& cards) {
  std::vector<std::string> names;
  for (const Card& card : cards) names.push_back(cardName(card));
  return tr("提示：换出{1}。", {joined(names, N_("、"))});
}

}  // namespace vozi
