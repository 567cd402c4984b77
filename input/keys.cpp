/*
 * Routes the card list's keys and clicks to the game. The phase decides whether Space, Up and Down
 * confirm, choose or unchoose exchange cards, or play a card. The arrow and page keys move the
 * 1-based cursor within the hand. Minus, equals and the brackets change the music or cue volume,
 * and any other key goes to onReviewKey.
 */
#include "input/keys.h"

#include "input/exchange.h"
#include "input/human_play.h"
#include "input/review_keys.h"
#include "view/sound.h"
#include "view/table_text.h"

namespace vozi {
namespace {

void onSpace(Game& game) {
  if (game.state.inExchangePhase()) {
    confirmExchange(game);
  } else if (game.state.inPlayPhase()) {
    playHumanCard(game);
  }
}

void onUp(Game& game) {
  if (game.state.inExchangePhase()) {
    chooseCard(game);
  } else if (game.state.inPlayPhase()) {
    playHumanCard(game);
  }
}

void onDown(Game& game) {
  // Down does nothing while playing; it only unchooses during the exchange.
  if (game.state.inExchangePhase()) unchooseCard(game);
}

}  // namespace

void moveCursorLeft(Game& game) {
  // The cursor stops at 1. A refused move only sounds the cue and does not redraw.
  if (game.state.cursor <= 1) {
    playCue(game, Cue::Ban);
    return;
  }
  --game.state.cursor;
  refreshOptionLine(game);
}

void moveCursorRight(Game& game) {
  // The cursor's upper bound is the current hand size, which shrinks as cards are played.
  if (game.state.cursor >= game.state.human().cardCount()) {
    playCue(game, Cue::Ban);
    return;
  }
  ++game.state.cursor;
  refreshOptionLine(game);
}

void moveCursorFirst(Game& game) {
  game.state.cursor = 1;
  // Page Up and Page Down always succeed and click, even when the cursor is already there.
  playCue(game, Cue::Click2);
  refreshOptionLine(game);
}

void moveCursorLast(Game& game) {
  game.state.cursor = game.state.human().cardCount();
  playCue(game, Cue::Click2);
  refreshOptionLine(game);
}

void activateCard(Game& game, int position) {
  GameState& state = game.state;
  // Clicks outside the exchange and play phases are ignored.
  if (!state.inExchangePhase() && !state.inPlayPhase()) return;
  // Positions outside the hand are ignored, so a stale click on a shorter hand does nothing.
  if (position < 1 || position > state.human().cardCount()) return;
  // Moves the cursor first, because chooseCard, unchooseCard and playHumanCard all act on the card
  // at state.cursor.
  if (position != state.cursor) {
    state.cursor = position;
    refreshOptionLine(game);
  }
  if (state.inPlayPhase()) {
    playHumanCard(game);
  } else if (state.human().card(position).marked == 1) {
    unchooseCard(game);
  } else {
    chooseCard(game);
  }
}

void onOptionListKey(Game& game, int keyCode, int modifierMask) {
  // A key pressed with Ctrl, Shift or Alt held is dropped, so Shift+Space neither plays nor
  // confirms.
  if (modifierMask != 0) return;
  // The list only takes keys while a hand is on the table; guard anyway, since
  // a desktop may deliver a key before it has disabled the list.
  if (game.state.players.empty() || game.state.human().hand.cards.empty()) return;
  switch (keyCode) {
    case kKeySpace: onSpace(game); break;
    case kKeyUp: onUp(game); break;
    case kKeyDown: onDown(game); break;
    case kKeyLeft: moveCursorLeft(game); break;
    case kKeyRight: moveCursorRight(game); break;
    case kKeyPageUp: moveCursorFirst(game); break;
    case kKeyPageDown: moveCursorLast(game); break;
    case kKeyMinus: changeVolume(game, SoundKind::Music, -1); break;
    case kKeyEquals: changeVolume(game, SoundKind::Music, +1); break;
    case kKeyOpenBracket: changeVolume(game, SoundKind::Cues, -1); break;
    case kKeyCloseBracket: changeVolume(game, SoundKind::Cues, +1); break;
    // Digits, letters and any other key go to the review keys.
    default: onReviewKey(game, keyCode); break;
  }
}

void onOptionListFocus(Game& game) {
  // Focusing the list re-reads the status only while a hand is being exchanged or played.
  if (game.state.inExchangePhase() || game.state.inPlayPhase()) refreshStatusText(game);
}

}  // namespace vozi
