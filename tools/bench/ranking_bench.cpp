// What the ranking's file costs: loading a full ranking when the window is
// created, and one whole save at the end of a match (sealing, writing beside
// the old file, fsync of the file and of its folder, the rename).
// Run by hand: build/<preset>/bin/vozi-bench-ranking
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "flow/match_flow.h"
#include "game/lifecycle.h"
#include "records/ranking_file.h"
#include "tools/headless/headless_platform.h"

namespace vozi {
namespace {

// A game whose ranking file, in a folder of its own, holds ten entries.
struct FullRanking {
  std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vozi-bench-XXXXXX").string();
    return std::string(::mkdtemp(pattern.data()));
  }();
  HeadlessPlatform desktop;
  Game game{desktop};

  FullRanking() {
    desktop.keepFilesIn(folder);
    desktop.keepLog = false;
    setIdleState(game);
    for (int slot = 1; slot <= kRankingSize; ++slot) {
      game.state.rankingSlot(slot) = RankingEntry{"欧阳晓雪儿" + std::to_string(slot),
                                                  slot % 2 == 0,
                                                  5000 - slot * 100,
                                                  std::to_string(slot + 5) + "局",
                                                  "",
                                                  40 + slot,
                                                  0,
                                                  0,
                                                  "简单型"};
    }
    saveRanking(game);
  }
  ~FullRanking() { std::filesystem::remove_all(folder); }
};

void BM_LoadFullRanking(benchmark::State& bench) {
  FullRanking full;
  for (auto _ : bench) {
    Game fresh(full.desktop);
    loadRanking(fresh);
    benchmark::DoNotOptimize(fresh.state.ranking);
  }
}
BENCHMARK(BM_LoadFullRanking)->Unit(benchmark::kMicrosecond);

void BM_SaveRanking(benchmark::State& bench) {
  FullRanking full;
  for (auto _ : bench) saveRanking(full.game);
  bench.SetLabel("fsync included");
}
BENCHMARK(BM_SaveRanking)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vozi

BENCHMARK_MAIN();
