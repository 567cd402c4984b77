// A headless run as the trace tells it: matches that share one ranking file,
// the menu used as a player would, and the restart question answered.
#include "tools/sim/simulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "records/ranking_file.h"
#include "tests/support/temporary_folder.h"

namespace vozi::test {
namespace {

// Splits the trace on '\n', so each element is one recorded event.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Counts the hits of part in text; each search resumes one byte after the last hit, so overlapping
// hits count too.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++found;
  return found;
}

// Each test gets its own temporary ranking folder and trace stream; run plays the given number of
// matches with one seed, writing the trace into trace and the ranking file into that folder, and
// keeps the summary.
class SimulatorRun : public ::testing::Test {
 protected:
  void run(std::uint64_t seed, int matches) {
    sim::Simulator simulator(seed, &trace, rankingFolder.path());
    summary = simulator.run(matches);
  }
  TemporaryFolder rankingFolder;
  std::ostringstream trace;
  sim::Summary summary;
};

TEST_F(SimulatorRun, TheMatchesOfARunFillOneRankingAndItsViewIsWhatTheFileHolds) {
  run(4, 12);
  ASSERT_FALSE(summary.stuck);
  const std::string text = trace.str();
  EXPECT_EQ(count(text, R"j({"ev":"matchEnd")j"), 12u);
  EXPECT_GE(count(text, "排行榜，恭喜贺喜！"), 2u) << "champions enter the ranking";
  EXPECT_TRUE(std::filesystem::exists(rankingFolder.file(kRankingFileName)));

  // The last ranking the run showed is the one its file keeps.
  const std::string lastView = R"j({"ev":"text","text":"以下为vozi排行榜：)j";
  // Cuts the trace at its last ranking view, so only that view is compared below.
  const std::string shown = text.substr(text.rfind(lastView));
  std::ostringstream printed;
  sim::printRanking(printed, rankingFolder.path());
  std::string expected = printed.str();
  std::string escaped;
  // printRanking ends lines with '\n', while the trace holds the view's line ends as the escaped
  // four characters \r\n, so each newline is rewritten to match.
  for (const char c : expected) escaped += c == '\n' ? std::string("\\r\\n") : std::string(1, c);
  EXPECT_TRUE(shown.starts_with(R"j({"ev":"text","text":")j" + escaped + "\"}")) << shown;
}

TEST_F(SimulatorRun, LaterMatchesSeatChampionsOfTheRanking) {
  run(4, 12);
  const std::string text = trace.str();
  // Every computer champion's name that a later match seats again.
  int seatedAgain = 0;
  std::vector<std::string> champions;
  // Champion names come from messages announcing a ranking entry, taken as the text before that
  // phrase, and the player's name 玩家 is skipped; each later names event counts once for every
  // known champion it lists.
  for (const std::string& line : linesOf(text)) {
    if (line.starts_with(R"j({"ev":"names")j")) {
      for (const std::string& name : champions) {
        if (line.find("\"" + name + "\"") != std::string::npos) ++seatedAgain;
      }
    }
    const auto entered = line.find("跻身vozi排行榜");
    if (line.starts_with(R"j({"ev":"message","text":")j") && entered != std::string::npos) {
      const std::size_t start = std::string(R"j({"ev":"message","text":")j").size();
      const std::string name = line.substr(start, entered - start);
      if (name != "玩家") champions.push_back(name);
    }
  }
  EXPECT_GT(seatedAgain, 0);
}

TEST_F(SimulatorRun, ThePlayerReadsTheViewsAndAnswersTheRestartQuestion) {
  run(7, 4);
  const std::string text = trace.str();
  EXPECT_GT(count(text, R"j({"ev":"command","item":"排行榜(&R)"})j"), 0u);
  EXPECT_GT(count(text, R"j({"ev":"command","item":"查看分数表(&V)"})j"), 0u);
  EXPECT_GT(
      count(
          text,
          R"j({"ev":"message","text":"您确定要重新开始牌局吗？","buttons":"okcancel","answer":"cancel"})j"),
      0u);
  // The score table is only asked for while a match is under way.
  const std::vector<std::string> lines = linesOf(text);
  // The event right after each score table command must be the score table text: either the note
  // that nothing is recorded yet or the table's heading.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] == R"j({"ev":"command","item":"查看分数表(&V)"})j") {
      EXPECT_TRUE(lines[i + 1].starts_with(R"j({"ev":"text","text":"本次红心大战刚刚开始)j") ||
                  lines[i + 1].starts_with(R"j({"ev":"text","text":"以下是前)j"))
          << lines[i + 1];
    }
  }
}

}  // namespace
}  // namespace vozi::test
