/*
 * Prepares a match and each of its hands on the shared GameState. seatNewPlayers refills every
 * seat, gets the player's name and names the computer seats before observers hear of the seats.
 * dealHand shuffles, deals into dealtHands, then copies each record into its seat's hand and sorts
 * it.
 */
#include "game/match.h"

#include "game/deck.h"
#include "game/language.h"
#include "game/names.h"
#include "game/random.h"

namespace vozi {
namespace {

void askHumanName(Game& game) {
  std::string& name = game.state.human().name;
  // Asks again after a Cancel, an empty entry or one made only of control characters, since each
  // of these leaves the name empty.
  while (name.empty()) {
    std::string entered;
    if (game.platform.askText(tr("请输入您的大名："), tr("姓名"), entered)) {
      name = withoutControlCharacters(entered);
    }
  }
}

}  // namespace

void seatNewPlayers(Game& game) {
  GameState& state = game.state;
  state.players.assign(kSeatCount, Player{});
  askHumanName(game);
  nameComputerSeats(game);
  game.events.seatsNamed(state);
  for (Player& player : state.players) {
    player.handScores.clear();
    player.totalScore = 0;
  }
  // A match never begins in the middle of a trick, even after an abandoned one.
  state.ledSuit = 0;
}

void dealHand(Game& game) {
  GameState& state = game.state;
  state.dealtHands.assign(kSeatCount, HandRecord{});
  shuffleDeck(game);
  dealCards(state, kSeatCount);
  game.platform.random().seedFromClock();
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    Player& player = state.player(seat);
    // Seats are 1-based and dealtHands is 0-based: seat 1 takes dealtHands[0].
    player.hand = state.dealtHands[static_cast<std::size_t>(seat - 1)];
    sortHand(state, seat);
    player.playedCards.clear();
    player.pointCards.clear();
    player.voidSuits = {};
  }
  game.events.handsDealt(state);
}

int exchangePartner(const GameState& state) {
  // Rotates with the hands played: handsPlayed 5 gives 5 % 4 + 1 = 2.
  return state.handsPlayed % 4 + 1;
}

void enableTableControls(Game& game) {
  game.platform.enableOptionList(true);
  game.platform.enableMenuItem(MenuItem::ScoreTable, true);
}

}  // namespace vozi
