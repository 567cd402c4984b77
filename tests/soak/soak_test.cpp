// Thousands of seeded matches, a referee checking every play, trick and hand.
// The build sets how many (VOZI_SOAK_MATCHES): the sanitizer build, slower by
// far, plays its own smaller share. The matches are dealt into shares, one
// test each, for GoogleTest's sharding to run side by side.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/rules_checker.h"
#include "tests/support/temporary_folder.h"
#include "tools/sim/simulator.h"

namespace vozi::test {
namespace {

constexpr int kMatches = VOZI_SOAK_MATCHES;
constexpr int kShares = VOZI_SOAK_SHARES;
constexpr int kMatchesPerSeed = 50;

// Every match ends with the ranking written and flushed to disk, which costs
// more than the match itself. The soak checks the game's rules, not the disk:
// its ranking files live in memory where the system offers a folder there.
std::filesystem::path rankingParent() {
  const std::filesystem::path inMemory = "/dev/shm";
  std::error_code error;
  return std::filesystem::is_directory(inMemory, error) ? inMemory
                                                        : std::filesystem::temp_directory_path();
}

class Soak : public ::testing::TestWithParam<int> {};

// Share k plays seeds k + 1, k + 1 + kShares, ..., 50 matches a seed, until
// its part of the matches is played.
TEST_P(Soak, ThousandsOfMatchesKeepTheRules) {
  const int share = GetParam();
  const int matches = kMatches / kShares + (share < kMatches % kShares ? 1 : 0);
  int played = 0;
  for (std::uint64_t seed = share + 1; played < matches; seed += kShares) {
    const TemporaryFolder rankingFolder(rankingParent());
    sim::Simulator simulator(seed, nullptr, rankingFolder.path());
    // Every other seed's player also presses the review keys, which must
    // change nothing but the cursor; every third plays in quick play, which
    // it switches now and then.
    simulator.useReviewKeys(seed % 2 == 0);
    simulator.useQuickPlay(seed % 3 == 0);
    RulesChecker referee(simulator.game().state);
    simulator.game().events.add(referee);
    const sim::Summary summary = simulator.run(std::min(kMatchesPerSeed, matches - played));
    ASSERT_FALSE(summary.stuck) << "seed " << seed;
    ASSERT_TRUE(referee.faults.empty()) << "seed " << seed << "\n" << referee.report();
    ASSERT_EQ(referee.matchesChecked, summary.matches);
    ASSERT_EQ(summary.reviewFaults, 0) << "seed " << seed;
    played += summary.matches;
  }
}

INSTANTIATE_TEST_SUITE_P(Share, Soak, ::testing::Range(0, kShares));

}  // namespace
}  // namespace vozi::test
