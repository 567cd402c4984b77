// The game in English: the catalogue, the way a template takes its pieces,
// the language the system asks for, the texts of one table as a player hears
// them, whole matches with no Chinese left but the names, the language
// switched from the menu, and the ranking the same file in both languages.
#include "game/language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "input/human_play.h"
#include "input/menu.h"
#include "records/views.h"
#include "scoring/hand_score.h"
#include "scoring/match_end.h"
#include "tests/support/language_guard.h"
#include "tests/support/table.h"
#include "tests/support/temporary_folder.h"
#include "tools/sim/simulator.h"
#include "view/review_text.h"
#include "view/table_text.h"

namespace vozi::test {
namespace {

// A character of the Chinese script or of its punctuation, in UTF-8: the
// ideographs (U+4E00..U+9FFF), the CJK punctuation (U+3000..U+303F) and the
// full-width forms (U+FF00..U+FFEF).
bool holdsChinese(std::string_view text) {
  // Each range checked below encodes as three bytes, so a position counts only when two more bytes
  // follow it. Continuation bytes are 0x80..0xBF and never pass a lead-byte test, so the scan can
  // step one byte at a time.
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    // A lead byte of E4..E9 covers U+4000..U+9FFF, which holds the ideographs: U+4E00 is E4 B8 80
    // and U+9FFF is E9 BF BF.
    if (b0 >= 0xE4 && b0 <= 0xE9) return true;
    // U+3000..U+303F are E3 80 80..E3 80 BF, so only a second byte of 0x80 matches. The third byte
    // is not looked at.
    if (b0 == 0xE3 && b1 >= 0x80 && b1 <= 0x80) return true;
    // The full-width forms start at EF BC 80 (U+FF00) and end at EF BF AF (U+FFEF). Only the first
    // two bytes are tested, so any third byte after EF BF counts.
    if (b0 == 0xEF && (b1 == 0xBC || b1 == 0xBD || b1 == 0xBE || b1 == 0xBF)) return true;
  }
  return false;
}

// Collects the placeholders {1}..{9} of a text as a set, so their order and repeats do not matter.
// For example, "{2} of {1}" and "{1}{2}" both give {"{1}", "{2}"}.
std::set<std::string> piecesOf(std::string_view text) {
  // Static, so the pattern is compiled once for the whole test run.
  static const std::regex piece(R"(\{[1-9]\})");
  std::set<std::string> pieces;
  // std::sregex_iterator walks std::string iterators, so the view is copied into a string first.
  const std::string whole(text);
  for (auto it = std::sregex_iterator(whole.begin(), whole.end(), piece);
       it != std::sregex_iterator(); ++it)
    pieces.insert(it->str());
  return pieces;
}

// Each catalogue entry must be keyed by a distinct Chinese text. Its English must be non-empty,
// hold no Chinese, use exactly the same placeholders and end in CR LF exactly when the Chinese
// does.
TEST(Catalogue, EveryTextHasItsEnglishWithThePiecesItIsBuiltFrom) {
  std::set<std::string_view> seen;
  ASSERT_FALSE(englishCatalogue().empty());
  for (const CatalogueEntry& entry : englishCatalogue()) {
    SCOPED_TRACE(std::string(entry.chinese));
    // set::insert returns false in .second when the key is already there, which flags a duplicate
    // Chinese text.
    EXPECT_TRUE(seen.insert(entry.chinese).second) << "twice in the catalogue";
    EXPECT_FALSE(entry.english.empty());
    EXPECT_FALSE(holdsChinese(entry.english)) << entry.english;
    // The sets must be equal, but the order may differ, so a translation can move a piece to where
    // English puts it.
    EXPECT_EQ(piecesOf(entry.english), piecesOf(entry.chinese)) << entry.english;
    // A line break of the Chinese is one of the English.
    EXPECT_EQ(entry.english.ends_with("\r\n"), entry.chinese.ends_with("\r\n")) << entry.english;
  }
}

// Inside the braced block the guard speaks English. Once the block closes, the same templates come
// back in Chinese with the pieces filled in where they stand.
TEST(Language, EachLanguagePutsThePiecesWhereItsGrammarWants) {
  {
    const SpeakingLanguage english(Language::English);
    // The English template swaps the pieces: suit "spades" as {1} and rank "queen" as {2} give
    // "queen of spades".
    EXPECT_EQ(tr("{1}{2}", {"spades", "queen"}), "queen of spades");
    // A piece is put in once and not expanded again, so a value shaped like "{1}{2}" stays literal
    // text.
    EXPECT_EQ(tr("请选出三张牌与{1}交换。", {"{1}{2}"}), "Choose three cards to pass to {1}{2}.")
        << "a name that looks like a template is a name";
    // A text missing from the catalogue is returned unchanged.
    EXPECT_EQ(tr("not a text of the game"), "not a text of the game");
  }
  // After the guard's block ends, the Chinese template keeps its order: {1}=3 and {2}=12 are
  // placed straight into the string.
  EXPECT_EQ(tr("第{1}局牌，还剩{2}圈牌。\r\n", {"3", "12"}), "第3局牌，还剩12圈牌。\r\n");
  EXPECT_EQ(tr("{1}{2}", {"黑桃", "Q"}), "黑桃Q");
}

// The locale lookup is handed a function in place of the environment, so each case's variables are
// the only ones seen. Unset or "C" falls back to Chinese, and an empty variable is skipped.
TEST(Language, TheFirstLocaleVariableSetDecides) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> variables;
    Language expected;
  };
  const Case cases[] = {
      {"nothing set", {}, Language::Chinese},
      {"LANG English", {{"LANG", "en_US.UTF-8"}}, Language::English},
      {"LANG Chinese", {{"LANG", "zh_CN.UTF-8"}}, Language::Chinese},
      {"LANG C", {{"LANG", "C.UTF-8"}}, Language::Chinese},
      {"LANGUAGE before LANG",
       {{"LANGUAGE", "en_GB:zh"}, {"LANG", "zh_CN.UTF-8"}},
       Language::English},
      {"LC_ALL before LC_MESSAGES",
       {{"LC_ALL", "zh_TW.UTF-8"}, {"LC_MESSAGES", "en_US"}},
       Language::Chinese},
      {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "en_US"}, {"LANG", "zh_CN"}}, Language::English},
      {"an empty one is not set", {{"LANGUAGE", ""}, {"LANG", "en_US"}}, Language::English},
  };
  for (const Case& c : cases) {
    // Stands in for getenv: it returns nullptr for a name the case does not set and the stored
    // text otherwise.
    const auto variable = [&c](const char* name) -> const char* {
      const auto found = c.variables.find(name);
      return found == c.variables.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(languageOfLocale(variable), c.expected) << c.what;
  }
  EXPECT_EQ(languageNamed("en"), Language::English);
  EXPECT_EQ(languageNamed("zh"), Language::Chinese);
  // languageNamed matches only the exact lower-case codes: "EN" and the empty name give no
  // language.
  EXPECT_EQ(languageNamed("EN"), std::nullopt);
  EXPECT_EQ(languageNamed(""), std::nullopt);
}

// Seat 2 led the last trick with 方块3, seat 3 gave 红心Q, seat 4 took it.
void lastTrickTakenBySeatFour(GameState& state) {
  // Each seat's one played card, indexed by seat - 1.
  const char* cards[] = {"方块5", "方块3", "红心Q", "方块K"};
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    Player& player = state.player(seat);
    player.playedCards = cardsNamed(cards[seat - 1]);
    // With four seats: seat 1 gets turn (3 % 4) + 1 = 4, seat 2 gets 1, seat 3 gets 2 and seat 4
    // gets 3. So seat 2 led 方块3, then 红心Q and 方块K followed, and seat 1's 方块5 came last.
    player.lastTrickTurn = (seat + 2) % kSeatCount + 1;
  }
  // Seat 4 took it; the expected text names it "Previous" with one point.
  state.trickWinner = 4;
}

// Gives seats 1, 2, 3, … the scores in order. Each seat gets a single hand whose score is also its
// total.
void scoreSeats(GameState& state, std::initializer_list<int> scores) {
  int seat = 1;
  for (const int score : scores) {
    Player& player = state.player(seat++);
    player.handScores = {score};
    player.totalScore = score;
  }
}

std::string lastLineOf(const std::string& text) {
  // Takes what follows the last CR LF. It is only used on texts that hold one.
  return text.substr(text.rfind("\r\n") + 2);
}

// Builds one table, then checks every English text a player can hear from it against its exact
// wording.
TEST(EnglishTexts, OneTableAsThePlayerHearsIt) {
  const SpeakingLanguage english(Language::English);
  TableGame table(Table().hand(1, "梅花9 红心5").trick(3, "梅花3 梅花K"));
  GameState& state = table.game.state;
  // Names are turned off. The expected texts speak of the seats as "Across", "Previous", "A" and
  // so on, never by name.
  table.desktop.setChecked(MenuItem::ShowNames, false);
  // The hand holds two cards, so cursor 2 reads back as "Card 2 of 2: 5 of hearts".
  state.cursor = 2;
  lastTrickTakenBySeatFour(state);
  // The scores go on a copy, so the table's own state stays unscored for the trick and ranking
  // texts.
  GameState scored = state;
  scoreSeats(scored, {5, 0, 8, 13});
  // Nine hands played gives "Hand 9" and "after 9 hands" in the texts below.
  scored.handsPlayed = 9;
  state.gameName = "vozi";
  // Slot 1 fills the ranking row: 4140 as the score, "9局" shown as " 9 hands" and 31 as the
  // points.
  state.rankingSlot(1) = RankingEntry{"张三", true, 4140, "9局", "", 31, 0, 0, "简单型"};

  // The ranking is laid out in fixed-width columns. The header and the row are built from the same
  // widths so each field lines up.
  const std::string header =
      "Place," + std::string(14, ' ') + "Name: " + "   Score, " + "   Hands, " + " Points;";
  const std::string row =
      "    1," + std::string(14, ' ') + "张三: " + "    4140, " + " 9 hands, " + "     31;";
  const struct {
    const char* what;
    std::string text;
    std::string expected;
  } cases[] = {
      {"a queen", cardName(cardsNamed("黑桃Q").front()), "queen of spades"},
      {"a number", cardName(cardsNamed("红心10").front()), "10 of hearts"},
      {"an ace", cardName(cardsNamed("梅花A").front()), "ace of clubs"},
      {"the card under the cursor", cursorReview(state), "Card 2 of 2: 5 of hearts"},
      {"a refusal", refusalText(state), "You must follow with clubs!\r\n"},
      {"the turn", trickReview(table.game),
       "This trick: Across led 3 of clubs, Previous played king of clubs; A to play."},
      {"the last trick", lastTrickReview(table.game),
       "Last trick: Next led 3 of diamonds, Across played queen of hearts, Previous played king "
       "of diamonds, A played 5 of diamonds; Previous took it, points: 1."},
      {"the hand's result", handResultText(scored, {2, 0}),
       "Hand 9 of Hearts is over. The points:\r\nA: 5 this hand, 5 in all;\r\n"
       "B: 0 this hand, 0 in all;\r\nC: 8 this hand, 8 in all;\r\nD: 13 this hand, 13 in all;\r\n"
       "B wins this hand!"},
      {"the moon shot", lastLineOf(handResultText(scored, {4, 4})), "D shot the moon this hand!"},
      {"the champion", championText(scored, 2, 4140),
       "This match of Hearts is over after 9 hands.\r\nB is the champion with 0 points. "
       "Congratulations!\r\nB earns a match score of 4140!"},
      {"the ranking", rankingViewText(state),
       "The vozi ranking:\r\n" + header + "\r\n" + row + "\r\n"},
  };
  // Each case is compared whole, with its label in the failure message.
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
}

// The names of a trace's seats: the player's and the computer players'.
std::set<std::string> namesIn(const std::string& trace) {
  // Finds each "names" event and captures the bracketed list. A second pattern then takes each
  // quoted string in it. For example, "names":["A","B"] gives {"A","B"}.
  static const std::regex names(R"re("ev":"names","names":\[([^\]]*)\])re");
  static const std::regex name(R"re("([^"]*)")re");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(trace.begin(), trace.end(), names);
       it != std::sregex_iterator(); ++it) {
    // Group 1 is the text between the brackets.
    const std::string list = (*it)[1];
    for (auto n = std::sregex_iterator(list.begin(), list.end(), name); n != std::sregex_iterator();
         ++n)
      found.insert((*n)[1]);
  }
  return found;
}

std::string withoutNames(std::string line, const std::set<std::string>& names) {
  // The longest first, so that a name inside another goes with it.
  std::vector<std::string> longestFirst(names.begin(), names.end());
  // Sorting by length puts a longer name before any shorter name inside it.
  std::sort(longestFirst.begin(), longestFirst.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& name : longestFirst) {
    // After an erase the search resumes at the same index, because the rest of the line has
    // shifted left onto it. For example, with the name "AB", "xABABy" becomes "xy".
    for (auto at = line.find(name); at != std::string::npos; at = line.find(name, at))
      line.erase(at, name.size());
  }
  return line;
}

// Twenty-four seeded simulations are run in English. Every line the player hears must be free of
// Chinese once the seat names are cut out, since names stay as the player or the generator wrote
// them.
TEST(EnglishMatches, NoChineseIsHeardButTheNamesOfThePlayers) {
  const SpeakingLanguage english(Language::English);
  // What the player hears or reads; the deal and the plays are the trace's
  // own record of the cards.
  static const std::regex heard(R"re(^\{"ev":"(message|input|notice|list|text|command)")re");
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TemporaryFolder rankingFolder;
    std::ostringstream trace;
    sim::Simulator simulator(seed, &trace, rankingFolder.path());
    simulator.useReviewKeys(true);
    // Even seeds play with quick play on and odd seeds with it off, so both ways of telling are
    // covered.
    simulator.useQuickPlay(seed % 2 == 0);
    ASSERT_FALSE(simulator.run(2).stuck);
    const std::string text = trace.str();
    const std::set<std::string> names = namesIn(text);
    // The player and three computer seats give at least four names.
    ASSERT_GE(names.size(), 4u);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (!std::regex_search(line, heard)) continue;
      ASSERT_FALSE(holdsChinese(withoutNames(line, names))) << line;
    }
  }
}

// The same seed is run twice, once speaking English and once Chinese, into separate folders. The
// two ranking files must then print the same.
TEST(EnglishMatches, ARankingWrittenInEnglishReadsTheSameInChinese) {
  TemporaryFolder english;
  TemporaryFolder chinese;
  {
    const SpeakingLanguage speaking(Language::English);
    // The guard covers only this run; the second run and both printouts happen in Chinese.
    sim::Simulator(7, nullptr, english.path()).run(3);
  }
  sim::Simulator(7, nullptr, chinese.path()).run(3);
  std::ostringstream writtenInEnglish;
  std::ostringstream writtenInChinese;
  sim::printRanking(writtenInEnglish, english.path());
  sim::printRanking(writtenInChinese, chinese.path());
  // Printed outside any English guard, the file written under English still opens with the Chinese
  // title. The stored ranking does not depend on the language spoken while it was written.
  EXPECT_TRUE(writtenInEnglish.str().starts_with("以下为vozi排行榜：")) << writtenInEnglish.str();
  EXPECT_EQ(writtenInEnglish.str(), writtenInChinese.str());
}

TEST(LanguageMenu, ACaptionIsSpokenWithoutItsAccessKey) {
  const struct {
    MenuItem item;
    const char* chinese;
    const char* english;
  } cases[] = {
      {MenuItem::StartMatch, "开始牌局", "Begin match"},
      {MenuItem::Exit, "退出", "Exit"},
      {MenuItem::MusicQuieter, "音乐音量减小", "Music quieter"},
      {MenuItem::Language, "语言：中文", "Language: English"},
  };
  // The guard is made inside the loop, so each iteration checks the Chinese caption first. The
  // English one follows under a guard that ends with the iteration.
  for (const auto& c : cases) {
    EXPECT_EQ(spokenCaption(c.item), c.chinese);
    const SpeakingLanguage english(Language::English);
    EXPECT_EQ(spokenCaption(c.item), c.english);
  }
}

TEST(LanguageMenu, SwitchesTheTextsOnTheScreenAtOnceAndKeepsTheChoice) {
  // The test starts from Chinese, so the first switch goes to English. The guard restores the
  // language when the test ends.
  const SpeakingLanguage speaking(Language::Chinese);
  TableGame table(Table().hand(1, "梅花9 红心5").trick(3, "梅花3 梅花K"));
  // Fills the option line with the card under the cursor, so there is a Chinese line to compare
  // after switching back.
  refreshOptionLine(table.game);
  const std::string chineseLine = table.desktop.optionLines.back();
  const std::string chineseText = table.desktop.textBoxText;

  // One command flips the language and at once rewrites the option line, the text box, the notice,
  // the menu caption and the kept setting.
  onMenuCommand(table.game, MenuItem::Language);
  EXPECT_EQ(currentLanguage(), Language::English);
  EXPECT_EQ(table.desktop.optionLines.back(), "9 of clubs");
  EXPECT_TRUE(table.desktop.textBoxText.starts_with("On the table: 3 of clubs, king of clubs, "))
      << table.desktop.textBoxText;
  EXPECT_EQ(table.desktop.notices().back(), "Language: English");
  // The menu caption keeps its access key; only spokenCaption drops it.
  EXPECT_EQ(menuCaption(MenuItem::Language), "&Language: English");
  EXPECT_EQ(table.desktop.keptSettings.language, Language::English);

  onMenuCommand(table.game, MenuItem::Language);
  EXPECT_EQ(currentLanguage(), Language::Chinese);
  // Switching back must restore the exact Chinese texts captured before the first switch.
  EXPECT_EQ(table.desktop.optionLines.back(), chineseLine);
  EXPECT_EQ(table.desktop.textBoxText, chineseText);
  EXPECT_EQ(table.desktop.notices().back(), "语言：中文");
  EXPECT_EQ(table.desktop.keptSettings.language, Language::Chinese);

  // The ranking in the text box is written again too; a text of no view is left.
  showRanking(table.game);
  onMenuCommand(table.game, MenuItem::Language);
  EXPECT_EQ(table.desktop.textBoxText, rankingViewText(table.game.state));
  // Text that belongs to no view cannot be redrawn, so a switch leaves it as it is.
  table.desktop.setText("a text of no view");
  onMenuCommand(table.game, MenuItem::Language);
  EXPECT_EQ(table.desktop.textBoxText, "a text of no view");
}

}  // namespace
}  // namespace vozi::test
