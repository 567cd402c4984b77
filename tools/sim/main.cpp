// vozi-sim --seed N --matches M [--trace FILE] [--ranking-dir DIR] [--review-keys] [--quick]
//          [--lang en|zh]
//
// Plays M whole matches headless and prints a summary; the same seed gives
// the same games and the same trace, byte for byte. With --review-keys the
// player also presses the keys that tell about the table now and then; with
// --quick it checks 快速出牌 at the start and switches it now and then. The ranking file lives in
// DIR, or in a fresh temporary folder. With --matches 0 it prints the ranking
// kept in DIR and writes nothing. --lang picks the language of every text
// (Chinese unless told); the games themselves are the same in both.
#include <stdlib.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "game/language.h"
#include "tools/sim/simulator.h"

namespace {

struct Options {
  std::uint64_t seed = 1;
  int matches = 1;
  std::string tracePath;
  std::string rankingDirectory;
  bool reviewKeys = false;
  bool quickPlay = false;
  vozi::Language language = vozi::Language::Chinese;
};

int usage() {
  std::cerr << "usage: vozi-sim --seed N --matches M [--trace FILE] [--ranking-dir DIR] "
               "[--review-keys] [--quick] [--lang en|zh]\n";
  return 2;
}

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--review-keys") {
      options.reviewKeys = true;
      continue;
    }
    if (flag == "--quick") {
      options.quickPlay = true;
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    const std::string value = argv[++i];
    try {
      if (flag == "--seed") {
        options.seed = std::stoull(value);
      } else if (flag == "--matches") {
        options.matches = std::stoi(value);
      } else if (flag == "--trace") {
        options.tracePath = value;
      } else if (flag == "--ranking-dir") {
        options.rankingDirectory = value;
      } else if (flag == "--lang") {
        const std::optional<vozi::Language> language = vozi::languageNamed(value);
        if (!language) return std::nullopt;
        options.language = *language;
      } else {
        return std::nullopt;
      }
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  if (options.matches < 0) return std::nullopt;
  return options;
}

// A fresh folder of its own, so that a run never touches the player's ranking;
// nullopt, with the reason said, when none can be made.
std::optional<std::string> freshTemporaryFolder() {
  std::error_code error;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  std::string pattern = (temporary / "vozi-sim-XXXXXX").string();
  if (!error && mkdtemp(pattern.data()) == nullptr) error.assign(errno, std::generic_category());
  if (!error) return pattern;
  std::cerr << "vozi-sim: cannot make a temporary folder for the ranking (" << error.message()
            << "); give one with --ranking-dir\n";
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parse(argc, argv);
  if (!options) return usage();
  vozi::setLanguage(options->language);
  std::ofstream traceFile;
  if (!options->tracePath.empty()) {
    traceFile.open(options->tracePath, std::ios::binary);
    if (!traceFile) {
      std::cerr << "vozi-sim: cannot write " << options->tracePath << '\n';
      return 1;
    }
  }
  if (options->matches == 0) {
    vozi::sim::printRanking(std::cout, options->rankingDirectory.empty()
                                           ? std::string(".")
                                           : options->rankingDirectory);
    return 0;
  }
  std::string rankingDirectory = options->rankingDirectory;
  if (rankingDirectory.empty()) {
    const std::optional<std::string> folder = freshTemporaryFolder();
    if (!folder) return 1;
    rankingDirectory = *folder;
  }
  vozi::sim::Simulator simulator(options->seed, traceFile.is_open() ? &traceFile : nullptr,
                                 rankingDirectory);
  simulator.useReviewKeys(options->reviewKeys);
  simulator.useQuickPlay(options->quickPlay);
  const vozi::sim::Summary summary = simulator.run(options->matches);
  vozi::sim::printSummary(std::cout, summary);
  return summary.stuck ? 1 : 0;
}
