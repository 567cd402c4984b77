#include "records/ranking.h"

#include <algorithm>

#include "game/gbk_text.h"
#include "game/names.h"
#include "records/ini_file.h"

namespace vozi {
namespace {

constexpr const char* kNameOfNoName = "玩家";

std::string withFullWidthEquals(const std::string& text) {
  std::string replaced;
  for (const char c : text) replaced += c == '=' ? std::string("＝") : std::string(1, c);
  return replaced;
}

}  // namespace

int rankingPosition(const RankingTable& ranking, int matchScore) {
  for (int slot = 1; slot <= kRankingSize; ++slot) {
    if (ranking.at(static_cast<std::size_t>(slot - 1)).matchScore < matchScore) return slot;
  }
  return 0;
}

int rankingPosition(const GameState& state, int matchScore) {
  return rankingPosition(state.ranking, matchScore);
}

bool placeInRanking(RankingTable& ranking, const RankingEntry& entry) {
  const int position = rankingPosition(ranking, entry.matchScore);
  if (position == 0) return false;
  const auto at = ranking.begin() + (position - 1);
  std::move_backward(at, ranking.end() - 1, ranking.end());
  *at = entry;
  return true;
}

std::string rankingNameOf(const std::string& name) {
  // Spaces at the start would be lost at the next load, and a cut may leave
  // nothing but spaces; either way the name must still be one.
  const std::string cleaned = trimSpaces(withFullWidthEquals(withoutControlCharacters(name)));
  const std::string kept = trimSpaces(gbk::cut(cleaned, kRankingNameBytes));
  return kept.empty() ? kNameOfNoName : kept;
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

bool enterRanking(Game& game, int champion, int matchScore) {
  GameState& state = game.state;
  const RankingEntry entry = rankingEntryFor(state, champion, matchScore);
  // The entry is whole in its place before the box: a window closed under the
  // box saves a table with no entry twice and none half made.
  if (!placeInRanking(state.ranking, entry)) return false;
  state.unsavedRankingEntries.push_back(entry);
  game.platform.showMessage(
      tr("{1}跻身{2}排行榜，恭喜贺喜！", {state.player(champion).name, state.gameName}),
      Buttons::Ok);
  return true;
}

}  // namespace vozi
