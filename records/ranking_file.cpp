/*
 * Turns ranking entries into fixed-width GBK lines and back, and moves the whole table between
 * memory and the protected settings file. rankingLine builds a line from right-aligned cells.
 * parseRankingLine converts the line to GBK bytes and cuts each column out by byte range.
 * rankingIn and writeRanking work on an already opened ProtectedFile, and loadRanking opens one
 * only to read it. saveRanking reads, merges and writes inside a single ProtectedFile::change
 * call, so the table it writes starts from the file as it is at that moment.
 */
#include "records/ranking_file.h"

#include <algorithm>
#include <climits>
#include <set>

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
// The ranges run without gaps from byte 1 to 88. The two-byte human flag follows at 89-90, and
// parseRankingLine finds it by the line's end rather than by a column.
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

// Right-aligns to the column width counted in GBK bytes, so a character of two bytes uses two of
// the name's 20.
std::string cell(const std::string& text, Column column) {
  return gbk::padLeft(text, widthOf(column));
}

std::string cell(int number, Column column) {
  return cell(std::to_string(number), column);
}

// The column's bytes as UTF-8 text; a range past the end of a short line
// takes what is there.
std::string columnText(const std::string& gbkLine, Column column) {
  // Columns count from 1, so the byte offset is first - 1. A column that starts at or past the
  // line's end gives empty text, and so does a byte range that toUtf8 cannot convert.
  const auto first = static_cast<std::size_t>(column.first - 1);
  if (first >= gbkLine.size()) return "";
  return gbk::toUtf8(gbkLine.substr(first, static_cast<std::size_t>(widthOf(column)))).value_or("");
}

// The number at the start of the text, after its spaces: an optional sign and
// the digits that follow (so a fraction is cut off); 0 when there is none.
int leadingNumber(const std::string& text) {
  // The value is capped at INT_MAX while digits are read, so a long run cannot overflow, and a
  // lone sign gives 0. Example: "  -12.5" leaves "-12.5", the digits make 12, the '.' stops the
  // loop, and the result is -12.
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

// Only leading spaces are dropped, since cells are padded on the left.
std::string textIn(const std::string& gbkLine, Column column) {
  return trimLeadingSpaces(columnText(gbkLine, column));
}

}  // namespace

std::string rankingFilePath(const Platform& desktop) {
  return desktop.programDirectory() + "/" + kRankingFileName;
}

// The widths add up to 88, plus 2 for the flag, making 90 bytes. Example: a name of 6 GBK bytes
// gets 14 spaces before it to fill bytes 1-20.
std::string rankingLine(const RankingEntry& entry) {
  return cell(entry.name, kNameColumn) + cell(entry.matchScore, kMatchScoreColumn) +
         cell(entry.spareText, kSpareTextColumn) + cell(entry.gameTypeName, kGameTypeColumn) +
         cell(entry.handsText, kHandsColumn) + cell(entry.totalPoints, kTotalPointsColumn) +
         cell(entry.spareCount1, kSpareCount1Column) + cell(entry.spareCount2, kSpareCount2Column) +
         gbk::padLeft(entry.isHuman ? kTrue : kFalse, kHumanFlagWidth);
}

RankingEntry parseRankingLine(const std::string& line) {
  // The settings file gives UTF-8, but columns are GBK byte ranges, so the whole line is converted
  // first; each column is then converted back to UTF-8 on its own.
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
  // A line that is short or does not end in the GBK bytes of kTrue reads as not human.
  entry.isHuman = bytes.ends_with(gbk::fromUtf8(kTrue));
  return entry;
}

RankingTable rankingIn(ProtectedFile& file) {
  // Places that nothing fills keep their value-initialized entries.
  RankingTable ranking{};
  auto next = ranking.begin();
  for (int slot = 1; slot <= kRankingSize; ++slot) {
    const std::string value = readIniValue(file, kRankingSection, std::to_string(slot));
    // A missing key, or a line that parses as empty, does not advance next, so later entries move
    // up: keys 1, 3 and 4 fill places 1, 2 and 3.
    if (value.empty()) continue;
    RankingEntry entry = parseRankingLine(value);
    if (!entry.isEmpty()) *next++ = std::move(entry);
  }
  return ranking;
}

void writeRanking(ProtectedFile& file, const RankingTable& ranking) {
  std::set<std::string> keys;
  for (int slot = 1; slot <= kRankingSize; ++slot) {
    const RankingEntry& entry = ranking.at(static_cast<std::size_t>(slot - 1));
    if (entry.isEmpty()) continue;
    keys.insert(std::to_string(slot));
    writeIniValue(file, kRankingSection, std::to_string(slot), rankingLine(entry));
  }
  // A place the table leaves empty keeps no old line, which would load again.
  removeIniKeysOtherThan(file, kRankingSection, keys);
}

void loadRanking(Game& game) {
  std::optional<ProtectedFile> file =
      ProtectedFile::open(game.platform, rankingFilePath(game.platform), kRankingPassword);
  // When the file does not open, the ranking in memory stays as it was and is not cleared.
  if (file) game.state.ranking = rankingIn(*file);
}

RankingSave saveRanking(Game& game) {
  GameState& state = game.state;
  // Returns before the file is opened, so a run with no new entries never touches it.
  if (state.unsavedRankingEntries.empty()) return RankingSave::NothingNew;
  // The callback fills merged through its reference capture, and merged is read after change
  // returns.
  RankingTable merged{};
  const SealedChange change = ProtectedFile::change(
      game.platform, rankingFilePath(game.platform), kRankingPassword, [&](ProtectedFile& file) {
        // A damaged file comes empty: this run's entries start it afresh.
        merged = rankingIn(file);
        // Entries are placed one by one against the file's current table. An entry whose score
        // earns no place there is dropped, because placeInRanking's result is ignored.
        for (const RankingEntry& entry : state.unsavedRankingEntries) placeInRanking(merged, entry);
        writeRanking(file, merged);
      });
  // Only Written and Unchanged adopt merged and clear the unsaved list. On the other results both
  // are kept, so a later save tries the same entries again.
  switch (change) {
    case SealedChange::Written:
    case SealedChange::Unchanged:
      state.ranking = merged;
      state.unsavedRankingEntries.clear();
      return RankingSave::Saved;
    case SealedChange::NotRead: return RankingSave::FileNotRead;
    case SealedChange::NotWritten: return RankingSave::NotWritten;
  }
  return RankingSave::NotWritten;
}

}  // namespace vozi
