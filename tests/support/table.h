// Table positions for tests, written the way a player would describe them:
// cards by name, hands and tricks seat by seat.
//
//   GameState state = Table()
//                         .hand(2, "梅花4 梅花K 方块3")
//                         .trick(1, "梅花10")   // seat 1 led; seat 2 is to play
//                         .points(4, "红心2 红心3")
//                         .voidIn(3, kClubs)
//                         .build();
//
// The seats are named A to D, and a hand of the play phase is under way. The
// trick sets each seat's trickCard and trickTurn in play order, ledSuit,
// trickPosition and currentPlayer; without one, seat 1 is to lead.
// heartsPlayed and spadeQueenPlayer follow from the cards given to played()
// (the completed tricks), unless they are set explicitly.
//
// A test of what the game does next plays the table as a TableGame, on the
// recording desktop.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "flow/match_flow.h"
#include "game/card.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/lifecycle.h"
#include "tests/support/cards.h"
#include "tools/headless/headless_platform.h"

namespace vozi::test {

class Table {
 public:
  Table() {
    players_.resize(kSeatCount);
    const char* names[] = {"A", "B", "C", "D"};
    for (int seat = 1; seat <= kSeatCount; ++seat) player(seat).name = names[seat - 1];
  }

  Table& hand(int seat, std::string_view cards) {
    player(seat).hand.cards = cardsNamed(cards);
    return *this;
  }

  // The seat leads a trick that is still empty.
  Table& leads(int seat) { return trick(seat, ""); }

  // The cards of the trick under way, in play order from the leader.
  Table& trick(int leader, std::string_view cardsInPlayOrder) {
    for (Player& seat : players_) {
      seat.trickCard = Card{};
      seat.trickTurn = 0;
    }
    const std::vector<Card> cards = cardsNamed(cardsInPlayOrder);
    int seat = leader;
    for (std::size_t i = 0; i < cards.size(); ++i) {
      player(seat).trickCard = cards[i];
      player(seat).trickTurn = static_cast<int>(i) + 1;
      seat = seat % kSeatCount + 1;
    }
    ledSuit_ = cards.empty() ? 0 : cards.front().playSuit;
    trickPosition_ = static_cast<int>(cards.size()) + 1;
    currentPlayer_ = seat;
    return *this;
  }

  // Cards the seat played in the completed tricks of this hand.
  Table& played(int seat, std::string_view cards) {
    player(seat).playedCards = cardsNamed(cards);
    return *this;
  }

  // Hearts and 黑桃Q the seat has taken this hand.
  Table& points(int seat, std::string_view cards) {
    player(seat).pointCards = cardsNamed(cards);
    return *this;
  }

  Table& voidIn(int seat, int playSuit) {
    player(seat).voidIn(playSuit) = 1;
    return *this;
  }

  Table& spadeQueenPlayer(int seat) {
    spadeQueenPlayer_ = seat;
    return *this;
  }

  Table& heartsPlayed(int count) {
    heartsPlayed_ = count;
    return *this;
  }

  // A state of its own, with the master deck built.
  [[nodiscard]] GameState build() const {
    GameState state;
    buildMasterDeck(state);
    layOn(state);
    return state;
  }

  // Lays the table on a game's state, leaving the rest of it as it was.
  void layOn(GameState& state) const {
    state.players = players_;
    state.phase = kPhasePlay;
    state.gameType = 1;
    state.handsPlayed = 1;
    state.cursor = 1;
    state.ledSuit = ledSuit_;
    state.trickPosition = trickPosition_;
    state.currentPlayer = currentPlayer_;
    state.heartsPlayed = heartsPlayed_.value_or(heartsInCompletedTricks());
    state.spadeQueenPlayer = spadeQueenPlayer_.value_or(seatThatPlayedTheQueen());
  }

 private:
  [[nodiscard]] Player& player(int seat) { return players_.at(seat - 1); }

  [[nodiscard]] int heartsInCompletedTricks() const {
    int hearts = 0;
    for (const Player& seat : players_) {
      for (const Card& card : seat.playedCards) hearts += card.isHeart() ? 1 : 0;
    }
    return hearts;
  }

  [[nodiscard]] int seatThatPlayedTheQueen() const {
    for (int seat = 1; seat <= kSeatCount; ++seat) {
      for (const Card& card : players_.at(seat - 1).playedCards) {
        if (card.isSpadeQueen()) return seat;
      }
    }
    return 0;
  }

  std::vector<Player> players_;
  int ledSuit_ = 0;
  int trickPosition_ = 1;
  int currentPlayer_ = kHumanSeat;
  std::optional<int> spadeQueenPlayer_;
  std::optional<int> heartsPlayed_;
};

// A game on the recording desktop, its window created, playing the table; the
// log starts after the table is laid.
struct TableGame {
  explicit TableGame(const Table& table = Table(), std::uint64_t seed = 1)
      : desktop(seed), game(desktop) {
    onWindowCreated(game);
    table.layOn(game.state);
    desktop.clearLog();
  }

  Player& seat(int number) { return game.state.player(number); }

  HeadlessPlatform desktop;
  Game game;
};

}  // namespace vozi::test
