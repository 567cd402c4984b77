#include "records/ranking.h"

#include "game/gbk_text.h"
#include "game/names.h"
#include "records/ini_file.h"
#include "view/sound.h"

namespace vozi {
namespace {

constexpr const char* kNameOfNoName = "玩家";

std::string withFullWidthEquals(const std::string& text) {
  std::string replaced;
  for (const char c : text) replaced += c == '=' ? std::string("＝") : std::string(1, c);
  return replaced;
}

// Moves the entries from the position down one place; the last one drops out.
void makeRoom(GameState& state, int position) {
  for (int slot = kRankingSize; slot > position; --slot) {
    state.rankingSlot(slot) = state.rankingSlot(slot - 1);
  }
}

}  // namespace

int rankingPosition(const GameState& state, int matchScore) {
  for (int slot = 1; slot <= kRankingSize; ++slot) {
    if (state.rankingSlot(slot).matchScore < matchScore) return slot;
  }
  return 0;
}

std::string rankingNameOf(const std::string& name) {
  std::string kept = withFullWidthEquals(withoutControlCharacters(name));
  if (trimSpaces(kept).empty()) kept = kNameOfNoName;
  return gbk::cut(kept, kRankingNameBytes);
}

RankingEntry rankingEntryFor(const GameState& state, int champion, int matchScore) {
  RankingEntry entry;
  entry.name = rankingNameOf(state.player(champion).name);
  entry.isHuman = champion == kHumanSeat;
  entry.matchScore = matchScore;
  entry.handsText = std::to_string(state.handsPlayed) + "局";
  entry.totalPoints = state.player(champion).totalScore;
  entry.gameTypeName = state.gameTypeNames.at(static_cast<std::size_t>(state.gameType - 1));
  return entry;
}

void enterRanking(Game& game, int champion, int matchScore) {
  GameState& state = game.state;
  const int position = rankingPosition(state, matchScore);
  if (position == 0) return;
  makeRoom(state, position);
  // The entry is whole in its place before the box: a window closed under the
  // box saves a table with no entry twice and none half made.
  state.rankingSlot(position) = rankingEntryFor(state, champion, matchScore);
  game.platform.showMessage(
      state.player(champion).name + "跻身" + state.gameName + "排行榜，恭喜贺喜！", Buttons::Ok);
  if (champion == kHumanSeat) playMusic(game, Music::Congratulations);
}

}  // namespace vozi
