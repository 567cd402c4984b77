/*
 * Handles the player's side of the card exchange. chooseCard and unchooseCard mark or unmark the
 * card under the cursor and keep selectedCount in step with the marks. confirmExchange swaps the
 * three marked cards with three the partner picks, sorts both hands and starts play.
 */
#include "input/exchange.h"

#include <utility>
#include <vector>

#include "ai/exchange_choice.h"
#include "flow/match_flow.h"
#include "game/deck.h"
#include "game/match.h"
#include "view/sound.h"
#include "view/table_text.h"

namespace vozi {
namespace {

constexpr int kExchangeSize = 3;

std::vector<int> chosenPositions(const Player& human) {
  std::vector<int> positions;
  for (int position = 1; position <= human.cardCount(); ++position) {
    // Positions come out in ascending order, one for each card marked 1.
    if (human.card(position).marked == 1) positions.push_back(position);
  }
  return positions;
}

}  // namespace

void chooseCard(Game& game) {
  GameState& state = game.state;
  Card& card = state.human().card(state.cursor);
  // Refuses a fourth mark and a second mark on the same card, so selectedCount never goes past
  // three.
  if (state.selectedCount < kExchangeSize && card.marked == 0) {
    playCue(game, Cue::Choose);
    ++state.selectedCount;
    card.marked = 1;
  } else {
    playCue(game, Cue::Ban);
  }
  refreshOptionLine(game);
}

void unchooseCard(Game& game) {
  GameState& state = game.state;
  Card& card = state.human().card(state.cursor);
  if (card.marked == 1) {
    playCue(game, Cue::Cancel);
    --state.selectedCount;
    card.marked = 0;
  } else {
    playCue(game, Cue::Ban);
  }
  refreshOptionLine(game);
}

void confirmExchange(Game& game) {
  GameState& state = game.state;
  Player& human = state.human();
  const std::vector<int> given = chosenPositions(human);
  // With fewer than three marks nothing moves: the player is told and the exchange waits.
  if (static_cast<int>(given.size()) < kExchangeSize) {
    playCue(game, Cue::Ban);
    game.platform.showMessage(tr("请先用上光标键选择三张牌，然后再确定换牌！"), Buttons::Ok);
    return;
  }
  const int partnerSeat = exchangePartner(state);
  Player& partner = state.player(partnerSeat);
  // The partner picks all three before any card moves.
  std::vector<int> taken;
  for (int k = 0; k < kExchangeSize; ++k) taken.push_back(chooseExchangeCard(state, partnerSeat));

  std::vector<Card> givenCards;
  std::vector<Card> receivedCards;
  for (int k = 0; k < kExchangeSize; ++k) {
    // Positions stay valid through the loop, because swapping keeps both hands' sizes and orders
    // until sortHand.
    Card& mine = human.card(given[static_cast<std::size_t>(k)]);
    Card& theirs = partner.card(taken[static_cast<std::size_t>(k)]);
    // Copies are taken before the swap, so the event gets what each side gave and received.
    givenCards.push_back(mine);
    receivedCards.push_back(theirs);
    std::swap(mine, theirs);
  }
  game.events.exchanged(partnerSeat, givenCards, receivedCards);
  // The received cards sit where the given ones were, so both hands are sorted again.
  sortHand(state, kHumanSeat);
  sortHand(state, partnerSeat);
  playCue(game, Cue::Exchange);
  // The cards are swapped and sorted before this box, so the state is whole if the window closes
  // under it.
  game.platform.showMessage(
      tr("{1}和{2}交换了三张牌。\r\n本局红心大战开始！", {human.name, partner.name}), Buttons::Ok);
  beginPlay(game);
}

}  // namespace vozi
