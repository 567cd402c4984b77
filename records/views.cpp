/*
 * Builds the text of the ranking report and of the score table from GameState, then puts it in the
 * platform's text box. Each row is made of fields right-aligned to fixed GBK byte widths by
 * gbk::padLeft, and lines are joined with CRLF. The show functions only set the text and move the
 * focus; they leave the state as it is.
 */
#include "records/views.h"

#include "game/gbk_text.h"

namespace vozi {
namespace {

constexpr const char* kLineBreak = "\r\n";

// The ranking's columns: place, name, match score, hands, points.
std::string rankingRow(const std::string& place, const std::string& name,
                       const std::string& matchScore, const std::string& hands,
                       const std::string& points) {
  // The widths are 6, 20, 10, 10 and 8 bytes. The header row goes through the same call, so its
  // labels line up with the entries below.
  return gbk::padLeft(place, 6) + gbk::padLeft(name, 20) + gbk::padLeft(matchScore, 10) +
         gbk::padLeft(hands, 10) + gbk::padLeft(points, 8);
}

// The score table's line: an 8-byte label, then a 20-byte column per seat.
template <typename CellOfSeat>
std::string scoreRow(const std::string& label, CellOfSeat cellOf) {
  // The row of names passes an empty label, so its first 8 bytes are spaces.
  std::string row = gbk::padLeft(label, 8);
  for (int seat = 1; seat <= kSeatCount; ++seat)
    row += gbk::padLeft(tr("{1}；", {cellOf(seat)}), 20);
  return row;
}

std::string handLabel(int hand) {
  // The hand number is padded to two bytes, so hand 9 and hand 10 give labels of the same width.
  return tr("第{1}局：", {gbk::padLeft(std::to_string(hand), 2)});
}

// The hands of a ranking entry as the file keeps them ("12局"), in the
// language chosen; a text of another making as it is.
std::string handsShown(const std::string& handsText) {
  const std::string_view suffix = "局";
  const std::string_view text = handsText;
  // A text that is only the suffix, or does not end with it, is returned unchanged. Example: "12局"
  // yields digits "12" and goes through tr, while "x局" fails the digit check and is returned as it
  // is.
  if (!text.ends_with(suffix) || text.size() == suffix.size()) return handsText;
  const std::string_view digits = text.substr(0, text.size() - suffix.size());
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return handsText;
  return tr("{1}局", {digits});
}

}  // namespace

std::string rankingViewText(const GameState& state) {
  // Only place 1 is checked, which relies on filled places coming before empty ones.
  if (state.rankingSlot(1).isEmpty()) return tr("目前暂无排行榜！");
  std::string text =
      tr("以下为{1}排行榜：", {state.gameName}) + kLineBreak +
      rankingRow(tr("名次、"), tr("姓名："), tr("综合成绩，"), tr("局数，"), tr("得分；")) +
      kLineBreak;
  for (int slot = 1; slot <= kRankingSize; ++slot) {
    const RankingEntry& entry = state.rankingSlot(slot);
    // Empty places are skipped, but the numbering still shows each entry's own slot.
    if (entry.isEmpty()) continue;
    text += rankingRow(tr("{1}、", {std::to_string(slot)}), tr("{1}：", {entry.name}),
                       tr("{1}，", {std::to_string(entry.matchScore)}),
                       tr("{1}，", {handsShown(entry.handsText)}),
                       tr("{1}分；", {std::to_string(entry.totalPoints)})) +
            kLineBreak;
  }
  return text;
}

std::string scoreTableText(const GameState& state) {
  // The heading counts handsPlayed - 1 hands, so below 2 there is no hand to list.
  if (state.handsPlayed < 2) return tr("本次红心大战刚刚开始，还没有分数记录。");
  std::string text =
      tr("以下是前{1}局牌的分数情况：", {std::to_string(state.handsPlayed - 1)}) + kLineBreak +
      scoreRow("", [&state](int seat) { return state.player(seat).name; }) + kLineBreak;
  // The number of rows follows the human seat's handScores. Every other seat is read at the same
  // index, which relies on recordHandScores pushing one score per seat for each hand.
  const int handsScored = static_cast<int>(state.human().handScores.size());
  for (int hand = 1; hand <= handsScored; ++hand) {
    text += scoreRow(handLabel(hand),
                     [&state, hand](int seat) {
                       return std::to_string(
                           state.player(seat).handScores.at(static_cast<std::size_t>(hand - 1)));
                     }) +
            kLineBreak;
  }
  // The totals close the table, with no line break after them.
  return text + scoreRow(tr("总分："), [&state](int seat) {
           return std::to_string(state.player(seat).totalScore);
         });
}

void showRanking(Game& game) {
  game.platform.setText(rankingViewText(game.state));
  game.platform.focusTextBox();
}

void showScoreTable(Game& game) {
  game.platform.setText(scoreTableText(game.state));
  game.platform.focusTextBox();
}

}  // namespace vozi
