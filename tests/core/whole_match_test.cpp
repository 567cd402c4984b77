// Whole matches played through the card list's key handler by a random player
// on the recording desktop, with a referee watching every play.
#include <gtest/gtest.h>

#include "records/ranking_file.h"
#include "tests/support/rules_checker.h"
#include "tests/support/temporary_folder.h"
#include "tools/sim/simulator.h"

namespace vozi::test {
namespace {

TEST(WholeMatch, EveryTrickAndHandKeepsTheRules) {
  // Each seed gets a fresh ranking folder and no trace; the referee, added to the game's events,
  // checks every play and counts each hand, so its count must equal the summary's.
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    const TemporaryFolder rankingFolder;
    sim::Simulator simulator(seed, nullptr, rankingFolder.path());
    RulesChecker referee(simulator.game().state);
    simulator.game().events.add(referee);
    const sim::Summary summary = simulator.run(1);
    EXPECT_FALSE(summary.stuck);
    EXPECT_EQ(summary.matches, 1);
    EXPECT_EQ(referee.handsChecked, summary.hands);
    EXPECT_GT(summary.refusals, 0) << "the random player tries illegal cards too";
    EXPECT_TRUE(referee.faults.empty()) << referee.report();
  }
}

TEST(WholeMatch, ASeedReplaysTheSameTrace) {
  std::ostringstream first, second, other;
  const auto runOnce = [](std::uint64_t seed, std::ostringstream& trace) {
    const TemporaryFolder rankingFolder;
    sim::Simulator(seed, &trace, rankingFolder.path()).run(1);
  };
  runOnce(9, first);
  runOnce(9, second);
  runOnce(10, other);
  // The same seed must give an identical trace and another seed a different one, so the trace
  // depends only on the seed.
  EXPECT_EQ(first.str(), second.str());
  EXPECT_NE(first.str(), other.str());
  EXPECT_NE(first.str().find(R"({"ev":"matchEnd","champion":)"), std::string::npos);
}

}  // namespace
}  // namespace vozi::test
