/*
 * Builds the 54-card master deck into a GameState, names cards in the chosen language and counts
 * cards per play suit. Until buildMasterDeck runs, the deck holds empty cards. It copies the
 * untranslated name tables into the state, fills records 1..52 suit by suit in build order, and
 * then adds the two jokers. cardName translates suit and rank separately and joins them with a
 * template, so each language orders them itself.
 */
#include "game/card.h"

#include <cassert>

#include "game/game_state.h"
#include "game/language.h"

namespace vozi {
namespace {

const std::vector<std::string> kSuitNames = {N_("方块"), N_("梅花"), N_("红心"), N_("黑桃")};
// The letters name the court cards and the ace; the numbers are the same in
// every language.
const std::vector<std::string> kRankNames = {N_("A"), "2", "3",  "4",     "5",     "6",    "7",
                                             "8",     "9", "10", N_("J"), N_("Q"), N_("K")};
// playSuit of each building suit 1..4.
constexpr int kPlaySuitOfSuit[] = {0, kDiamonds, kClubs, kHearts, kSpades};

// Jokers get suit 5, outside 1..4, so cardName shows their own name; their playSuit, colour and id
// stay 0.
Card joker(const char* name, int value, int rankIndex) {
  Card card;
  card.name = name;
  card.value = value;
  card.rankIndex = rankIndex;
  card.suit = 5;
  return card;
}

}  // namespace

void buildMasterDeck(GameState& state) {
  state.suitNames = kSuitNames;
  state.rankNames = kRankNames;
  int n = 0;
  for (int s = 1; s <= 4; ++s) {
    for (int r = 1; r <= 13; ++r) {
      ++n;
      Card& card = state.masterDeck[n - 1];
      card.colour = (s == 1 || s == 3) ? 1 : 2;
      card.suit = s;
      card.playSuit = kPlaySuitOfSuit[s];
      card.rankIndex = r;
      // The id counts from 1 in build order: suit 2, rank 1 gives n = 14, stored at index 13.
      card.id = n;
      card.name = state.suitNames[s - 1] + state.rankNames[r - 1];
      card.value = (r == 1) ? kAceValue : r;
    }
  }
  state.masterDeck[52] = joker(N_("小怪"), 20, 14);
  state.masterDeck[53] = joker(N_("大怪"), 30, 15);
}

std::string cardName(const Card& card) {
  if (card.isEmpty()) return {};
  if (card.suit < 1 || card.suit > 4) return tr(card.name);
  // TRANSLATORS: a card: {1} its suit, {2} its rank.
  return tr("{1}{2}", {tr(kSuitNames.at(static_cast<std::size_t>(card.suit - 1))),
                       tr(kRankNames.at(static_cast<std::size_t>(card.rankIndex - 1)))});
}

SuitCounts countSuits(const std::vector<Card>& cards) {
  SuitCounts counts{};
  for (const Card& card : cards) {
    assert(card.playSuit >= kClubs && card.playSuit <= kHearts && "a suited card");
    ++counts.at(static_cast<std::size_t>(card.playSuit - 1));
  }
  return counts;
}

}  // namespace vozi
