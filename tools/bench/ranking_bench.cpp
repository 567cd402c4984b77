// What the ranking's file costs: loading a full ranking when the window is
// created, loading the largest file the game accepts, one whole save at the
// end of a match (the lock, reading the file afresh, sealing, writing beside
// the old file, fsync of the file and of its folder, the rename), and the
// lock alone: a read under the lock against the same read without it.
// Run by hand: build/<preset>/bin/vozi-bench-ranking
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "files/sealed_files.h"
#include "flow/match_flow.h"
#include "game/lifecycle.h"
#include "records/ranking.h"
#include "records/ranking_file.h"
#include "tools/headless/headless_platform.h"

namespace vozi {
namespace {

RankingEntry entryScoring(int matchScore, int place) {
  return RankingEntry{"欧阳晓雪儿" + std::to_string(place),
                      place % 2 == 0,
                      matchScore,
                      std::to_string(place + 5) + "局",
                      "",
                      40 + place,
                      0,
                      0,
                      "简单型"};
}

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
    for (int place = 1; place <= kRankingSize; ++place) enter(5000 - place * 100, place);
    saveRanking(game);
  }
  ~FullRanking() { std::filesystem::remove_all(folder); }

  // A champion of this run, as the end of a match enters it.
  void enter(int matchScore, int place) {
    const RankingEntry entry = entryScoring(matchScore, place);
    if (placeInRanking(game.state.ranking, entry))
      game.state.unsavedRankingEntries.push_back(entry);
  }
  [[nodiscard]] std::string path() const { return rankingFilePath(desktop); }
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

// The ten entries, then lines the game ignores, up to the largest file it
// reads at all.
void BM_LoadLargestAcceptedFile(benchmark::State& bench) {
  FullRanking full;
  std::string text = "[GAME]\r\n";
  for (int place = 1; place <= kRankingSize; ++place) {
    text += std::to_string(place) + "=" + rankingLine(entryScoring(5000 - place, place)) + "\r\n";
  }
  const std::string filler = "; " + std::string(86, 'x') + "\r\n";
  const std::size_t sealing = sealText("", "").size();
  while (text.size() + filler.size() + sealing <= kLargestSealedFile) text += filler;
  if (!writeSealedFile(full.path(), kRankingPassword, text)) bench.SkipWithError("not written");
  for (auto _ : bench) {
    Game fresh(full.desktop);
    loadRanking(fresh);
    benchmark::DoNotOptimize(fresh.state.ranking);
  }
  bench.SetLabel(std::to_string(std::filesystem::file_size(full.path())) + " bytes");
}
BENCHMARK(BM_LoadLargestAcceptedFile)->Unit(benchmark::kMicrosecond);

void BM_SaveRanking(benchmark::State& bench) {
  FullRanking full;
  int score = 10000;
  for (auto _ : bench) {
    full.enter(++score, 1);
    if (saveRanking(full.game) != RankingSave::Saved) bench.SkipWithError("not saved");
  }
  bench.SetLabel("fsync included");
}
BENCHMARK(BM_SaveRanking)->Unit(benchmark::kMillisecond);

void BM_ReadRanking(benchmark::State& bench) {
  FullRanking full;
  for (auto _ : bench) benchmark::DoNotOptimize(readSealedFile(full.path(), kRankingPassword));
}
BENCHMARK(BM_ReadRanking)->Unit(benchmark::kMicrosecond);

// The same read, under the lock that every save takes: the difference is what
// the lock costs a save.
void BM_ReadRankingUnderTheLock(benchmark::State& bench) {
  FullRanking full;
  for (auto _ : bench) {
    changeSealedFile(full.path(), kRankingPassword, [](const SealedText& found) {
      benchmark::DoNotOptimize(found);
      return std::optional<std::string>();
    });
  }
}
BENCHMARK(BM_ReadRankingUnderTheLock)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vozi

BENCHMARK_MAIN();
