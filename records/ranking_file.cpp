#include "records/ranking_file.h"

#include <algorithm>
#include <climits>

#include "game/gbk_text.h"
#include "records/ini_file.h"

namespace vozi {
namespace {

constexpr const char* kTrue = "真";
constexpr const char* kFalse = "假";

// The columns of the line, as byte ranges counted from 1.
struct Column {
  int first;
  int last;
};
constexpr Column kNameColumn{1, 20};
constexpr Column kMatchScoreColumn{21, 28};
constexpr Column kSpareTextColumn{29, 38};
constexpr Column kGameTypeColumn{39, 44};
constexpr Column kHandsColumn{45, 64};
constexpr Column kTotalPointsColumn{65, 72};
constexpr Column kSpareCount1Column{73, 80};
constexpr Column kSpareCount2Column{81, 88};
constexpr int kHumanFlagWidth = 2;

int widthOf(Column column) {
  return column.last - column.first + 1;
}

std::string cell(const std::string& text, Column column) {
  return gbk::padLeft(text, widthOf(column));
}

std::string cell(int number, Column column) {
  return cell(std::to_string(number), column);
}

// The column's bytes as UTF-8 text; a range past the end of a short line
// takes what is there.
std::string columnText(const std::string& gbkLine, Column column) {
  const auto first = static_cast<std::size_t>(column.first - 1);
  if (first >= gbkLine.size()) return "";
  return gbk::toUtf8(gbkLine.substr(first, static_cast<std::size_t>(widthOf(column)))).value_or("");
}

// The number at the start of the text, after its spaces: an optional sign and
// the digits that follow (so a fraction is cut off); 0 when there is none.
int leadingNumber(const std::string& text) {
  const std::string rest = trimLeadingSpaces(text);
  std::size_t at = 0;
  const bool negative = at < rest.size() && rest[at] == '-';
  if (at < rest.size() && (rest[at] == '-' || rest[at] == '+')) ++at;
  long long value = 0;
  for (; at < rest.size() && rest[at] >= '0' && rest[at] <= '9'; ++at) {
    value = std::min<long long>(value * 10 + (rest[at] - '0'), INT_MAX);
  }
  return static_cast<int>(negative ? -value : value);
}

int numberIn(const std::string& gbkLine, Column column) {
  return leadingNumber(columnText(gbkLine, column));
}

std::string textIn(const std::string& gbkLine, Column column) {
  return trimLeadingSpaces(columnText(gbkLine, column));
}

bool anyEntry(const GameState& state) {
  return std::any_of(state.ranking.begin(), state.ranking.end(),
                     [](const RankingEntry& entry) { return !entry.isEmpty(); });
}

}  // namespace

std::string rankingFilePath(const Platform& desktop) {
  return desktop.programDirectory() + "/" + kRankingFileName;
}

std::string rankingLine(const RankingEntry& entry) {
  return cell(entry.name, kNameColumn) + cell(entry.matchScore, kMatchScoreColumn) +
         cell(entry.spareText, kSpareTextColumn) + cell(entry.gameTypeName, kGameTypeColumn) +
         cell(entry.handsText, kHandsColumn) + cell(entry.totalPoints, kTotalPointsColumn) +
         cell(entry.spareCount1, kSpareCount1Column) + cell(entry.spareCount2, kSpareCount2Column) +
         gbk::padLeft(entry.isHuman ? kTrue : kFalse, kHumanFlagWidth);
}

RankingEntry parseRankingLine(const std::string& line) {
  const std::string bytes = gbk::fromUtf8(line);
  RankingEntry entry;
  entry.name = textIn(bytes, kNameColumn);
  entry.matchScore = numberIn(bytes, kMatchScoreColumn);
  entry.spareText = textIn(bytes, kSpareTextColumn);
  entry.gameTypeName = textIn(bytes, kGameTypeColumn);
  entry.handsText = textIn(bytes, kHandsColumn);
  entry.totalPoints = numberIn(bytes, kTotalPointsColumn);
  entry.spareCount1 = numberIn(bytes, kSpareCount1Column);
  entry.spareCount2 = numberIn(bytes, kSpareCount2Column);
  entry.isHuman = bytes.ends_with(gbk::fromUtf8(kTrue));
  return entry;
}

void loadRanking(Game& game) {
  std::optional<ProtectedFile> file = ProtectedFile::open(
      game.platform, rankingFilePath(game.platform), OpenMode::ReadOnly, kRankingPassword);
  if (!file) return;
  for (int slot = 1; slot <= kRankingSize; ++slot) {
    const std::string value = readIniValue(*file, kRankingSection, std::to_string(slot));
    if (!value.empty()) game.state.rankingSlot(slot) = parseRankingLine(value);
  }
}

void saveRanking(Game& game) {
  if (!anyEntry(game.state)) return;
  Platform& desktop = game.platform;
  const std::string path = rankingFilePath(desktop);
  std::optional<ProtectedFile> file =
      ProtectedFile::open(desktop, path, OpenMode::ReadWrite, kRankingPassword);
  if (!file) file = ProtectedFile::startOver(desktop, path, kRankingPassword);
  // Every place changes in memory first and the file is written once, so that
  // it never holds half the old table and half the new.
  for (int slot = 1; slot <= kRankingSize; ++slot) {
    const RankingEntry& entry = game.state.rankingSlot(slot);
    if (!entry.isEmpty()) {
      writeIniValue(*file, kRankingSection, std::to_string(slot), rankingLine(entry));
    }
  }
  file->close();
}

}  // namespace vozi
