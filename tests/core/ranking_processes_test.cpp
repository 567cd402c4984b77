// Two copies of the game on one ranking file: two desktops in one folder
// whose matches end in turn, and two simulator processes playing their
// matches at the same time. Every result of both must be in the final table,
// or pushed out of it by ten better ones.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "flow/match_flow.h"
#include "game/lifecycle.h"
#include "records/ranking.h"
#include "records/ranking_file.h"
#include "tests/support/temporary_folder.h"
#include "tools/headless/headless_platform.h"
#include "tools/sim/random_player.h"

extern char** environ;

namespace vozi::test {
namespace {

struct Result {
  std::string name;
  int matchScore;
  bool operator<(const Result& other) const {
    return std::tie(other.matchScore, name) < std::tie(matchScore, other.name);
  }
  bool operator==(const Result&) const = default;
};

// The champions of a trace: the seats' names of the last "names" line, the
// champion and score of each "matchEnd" line.
std::vector<Result> championsIn(const std::string& tracePath) {
  std::vector<Result> results;
  std::vector<std::string> names;
  std::ifstream trace(tracePath);
  for (std::string line; std::getline(trace, line);) {
    if (line.starts_with(R"({"ev":"names","names":[")")) {
      names.clear();
      std::size_t at = line.find('[') + 2;
      for (std::size_t end; (end = line.find('"', at)) != std::string::npos; at = end + 3) {
        names.push_back(line.substr(at, end - at));
        if (line.compare(end, 3, "\",\"") != 0) break;
      }
    } else if (line.starts_with(R"({"ev":"matchEnd","champion":)")) {
      const int champion = std::stoi(line.substr(line.find(':', 10) + 1));
      const int score = std::stoi(line.substr(line.find("\"matchScore\":") + 13));
      results.push_back({rankingNameOf(names.at(static_cast<std::size_t>(champion - 1))), score});
    }
  }
  return results;
}

// The scores of the ten best results, a score of 0 or less never taking a
// place.
std::vector<int> bestScores(std::vector<Result> results) {
  std::erase_if(results, [](const Result& result) { return result.matchScore <= 0; });
  std::sort(results.begin(), results.end());
  std::vector<int> scores;
  for (std::size_t i = 0; i < std::min<std::size_t>(results.size(), kRankingSize); ++i) {
    scores.push_back(results[i].matchScore);
  }
  return scores;
}

// The table kept in the folder, checked against the results: its entries are
// results, and they are the ten best.
void expectTheBestOf(const std::vector<Result>& results, const std::string& folder) {
  HeadlessPlatform desktop;
  desktop.keepFilesIn(folder);
  Game game(desktop);
  loadRanking(game);
  std::vector<int> keptScores;
  for (const RankingEntry& entry : game.state.ranking) {
    if (entry.isEmpty()) continue;
    keptScores.push_back(entry.matchScore);
    EXPECT_TRUE(std::count(results.begin(), results.end(), Result{entry.name, entry.matchScore}) >
                0)
        << entry.name << " " << entry.matchScore << " is a result of one of them";
  }
  EXPECT_EQ(keptScores, bestScores(results));
}

// A window of the game on the folder, its matches played by a random player.
class Window : public GameEvents {
 public:
  Window(std::uint64_t seed, const std::string& folder, std::vector<Result>& results)
      : desktop_(seed), player_(game_, desktop_, seed), results_(&results) {
    desktop_.keepFilesIn(folder);
    desktop_.keepLog = false;
    game_.events.add(*this);
    onWindowCreated(game_);
  }
  ~Window() override { onWindowDestroyed(game_); }

  void playMatch() {
    player_.command(MenuItem::StartMatch);
    while (player_.act()) {
    }
  }
  void matchEnded(int champion, int matchScore) override {
    results_->push_back({rankingNameOf(game_.state.player(champion).name), matchScore});
  }

 private:
  HeadlessPlatform desktop_;
  Game game_{desktop_};
  sim::RandomPlayer player_;
  std::vector<Result>* results_;
};

TEST(RankingProcesses, TwoWindowsOnOneFolderWhoseMatchesEndInTurnKeepEveryResult) {
  const TemporaryFolder folder;
  std::vector<Result> results;
  {
    Window first(21, folder.path(), results);
    Window second(22, folder.path(), results);
    for (int round = 0; round < 12; ++round) {
      first.playMatch();
      second.playMatch();
    }
  }
  ASSERT_EQ(results.size(), 24u);
  expectTheBestOf(results, folder.path());
}

pid_t startSimulator(const std::string& seed, const std::string& folder, const std::string& trace) {
  std::vector<std::string> arguments = {VOZI_SIM,        "--seed", seed,      "--matches", "40",
                                        "--ranking-dir", folder,   "--trace", trace};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // Their summaries are of no interest here.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, VOZI_SIM, &quiet, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&quiet);
  return pid;
}

TEST(RankingProcesses, TwoSimulatorsOnOneFolderKeepEveryResultOfBoth) {
  const TemporaryFolder folder;
  const std::string traces[] = {folder.file("first.trace"), folder.file("second.trace")};
  const std::string rankingFolder = folder.file("ranking");
  std::filesystem::create_directory(rankingFolder);
  const pid_t first = startSimulator("11", rankingFolder, traces[0]);
  const pid_t second = startSimulator("12", rankingFolder, traces[1]);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  for (const pid_t pid : {first, second}) {
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  std::vector<Result> results = championsIn(traces[0]);
  const std::vector<Result> ofTheSecond = championsIn(traces[1]);
  ASSERT_EQ(results.size(), 40u);
  ASSERT_EQ(ofTheSecond.size(), 40u);
  results.insert(results.end(), ofTheSecond.begin(), ofTheSecond.end());
  expectTheBestOf(results, rankingFolder);
}

}  // namespace
}  // namespace vozi::test
