#include "flow/match_flow.h"

#include <cmath>

#include "flow/telling.h"
#include "flow/trick_flow.h"
#include "game/card.h"
#include "game/lifecycle.h"
#include "game/match.h"
#include "game/random.h"
#include "records/ranking.h"
#include "records/ranking_file.h"
#include "records/views.h"
#include "scoring/hand_score.h"
#include "scoring/match_end.h"
#include "view/sound.h"
#include "view/table_text.h"

namespace vozi {
namespace {

void openHand(Game& game) {
  if (game.state.inPlayPhase()) {
    game.platform.showMessage(tr("本轮红心大战开始！"), Buttons::Ok);
    beginTrick(game);
  } else {
    const std::string& partner = game.state.player(exchangePartner(game.state)).name;
    game.platform.showMessage(tr("请选出三张牌与{1}交换。", {partner}), Buttons::Ok);
  }
}

Cue handResultCue(const HandResult& result) {
  if (result.winner == kHumanSeat) return result.shooter != 0 ? Cue::Win2 : Cue::Win1;
  return result.shooter != 0 ? Cue::Lose2 : Cue::Lose1;
}

// Back to no match: the ranking in the text box, the table controls off.
void closeMatch(Game& game) {
  showRanking(game);
  // The text box keeps the ranking, for the player to read.
  resetGameState(game, 0, true);
  setIdleState(game);
  game.platform.enableOptionList(false);
  game.platform.focusTextBox();
}

}  // namespace

void onWindowCreated(Game& game) {
  setIdleState(game);
  buildMasterDeck(game.state);
  game.platform.setCaption(game.state.gameName + game.state.versionText);
  loadRanking(game);
  // Names shown and music on at every start; quick play and the volumes as
  // the player left them.
  game.platform.setChecked(MenuItem::ShowNames, true);
  game.platform.setChecked(MenuItem::Music, true);
  game.settings = game.platform.savedSettings();
  game.platform.setChecked(MenuItem::QuickPlay, game.settings.quickPlay);
  game.platform.setVolume(SoundKind::Music, game.settings.musicVolume);
  game.platform.setVolume(SoundKind::Cues, game.settings.cueVolume);
  playMusic(game, Music::Begin);
}

void onWindowDestroyed(Game& game) {
  // A ranking that was never filled makes no file.
  if (!game.state.rankingSlot(1).isEmpty()) saveRanking(game);
}

void startMatch(Game& game) {
  if (!game.state.phase.empty() &&
      !game.platform.showMessage(tr("您确定要重新开始牌局吗？"), Buttons::OkCancel)) {
    return;
  }
  game.state.gameType = 1;
  resetGameState(game, 1);
  playCue(game, Cue::Start);
  playMusic(game, Music::Game);
  startHand(game);
}

void startHand(Game& game) {
  GameState& state = game.state;
  game.platform.random().seedFromClock();
  if (state.handsPlayed == 0) seatNewPlayers(game);
  ++state.handsPlayed;
  state.selectedCount = 0;
  // Three hands of every four open with the exchange.
  state.phase = std::fmod(static_cast<double>(state.handsPlayed), 4.0) > 0.0000001 ? kPhaseExchange
                                                                                   : kPhasePlay;
  dealHand(game);
  state.spadeQueenPlayer = 0;
  state.heartsPlayed = 0;
  state.heartsFlag = 0;
  state.cursor = 1;
  enableTableControls(game);
  refreshOptionLine(game);
  playCue(game, Cue::Begin);
  openHand(game);
}

void beginPlay(Game& game) {
  game.state.phase = kPhasePlay;
  beginTrick(game);
}

void scoreHand(Game& game) {
  const HandResult result = recordHandScores(game.state);
  game.events.handScored(game.state);
  playCue(game, handResultCue(result));
  showBox(game, handResultText(game.state, result), Buttons::Ok);
  if (matchIsOver(game.state)) {
    endMatch(game);
  } else {
    startHand(game);
  }
}

void endMatch(Game& game) {
  const int champion = championOf(game.state);
  const int matchScore = matchScoreOf(game.state, champion);
  game.events.matchEnded(champion, matchScore);
  game.platform.showMessage(championText(game.state, champion, matchScore), Buttons::Ok);
  // The player's own place in the ranking is celebrated with its music.
  if (enterRanking(game, champion, matchScore) && champion == kHumanSeat) {
    playMusic(game, Music::Congratulations);
  }
  saveRanking(game);
  closeMatch(game);
}

}  // namespace vozi
