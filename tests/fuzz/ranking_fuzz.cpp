// The ranking's line parser and loader on any text: no crash, an entry read
// from a line is written and read again unchanged, and a loaded table has its
// empty places closed up and reads back from the file it is written into.
#include <algorithm>

#include "records/ranking_file.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vozi;
  const std::string text(reinterpret_cast<const char*>(data), size);

  const RankingEntry entry = parseRankingLine(text);
  fuzz::require(parseRankingLine(rankingLine(entry)) == entry, "an entry's line reads back");

  ProtectedFile file(text);
  const RankingTable ranking = rankingIn(file);
  const auto firstEmpty = std::find_if(ranking.begin(), ranking.end(),
                                       [](const RankingEntry& e) { return e.isEmpty(); });
  fuzz::require(
      std::all_of(firstEmpty, ranking.end(), [](const RankingEntry& e) { return e.isEmpty(); }),
      "empty places are closed up");
  writeRanking(file, ranking);
  fuzz::require(rankingIn(file) == ranking, "a table written into its file reads back");
  return 0;
}
