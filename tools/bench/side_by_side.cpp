// The game's music and cues against a sound server's own player, in turns in
// one run, heard by the same listener: whether a dropout or a late cue is the
// game's doing or the machine's and the server's.
//
// The players take turns, each alone on the server: a stream left open would
// set the pace of the others' (PipeWire runs every stream at the shortest
// period any of them asks for). In each turn:
//  - cues: the game's click2 by playCue, the reference's by starting its
//    player on the same file, as it would play a cue: from the call to the
//    cue's first samples at the output;
//  - music: the game's music as the game plays it (music/game.mp3, looped),
//    the reference's the same piece decoded once to WAV, with a cue every
//    second over it: the dropouts heard at the output.
// What happened while a core stood still is counted apart.
// tools/audio_latency.sh --side-by-side sets all that up.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/audio/sdl_audio.h"
#include "tools/bench/output_listener.h"
#include "tools/bench/stall_watcher.h"

namespace {

using vozi::bench::OutputListener;
using vozi::bench::StallWatcher;
using Clock = OutputListener::Clock;
using namespace std::chrono_literals;

const std::string kCue = "sounds/click2.wav";  // 60 ms, loud from its first millisecond

// Each player opens and closes for its turn; between two turns the output is quiet.
class Player {
 public:
  explicit Player(std::string name) : name_(std::move(name)) {}
  virtual ~Player() = default;
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  virtual bool open() { return true; }
  virtual void close() {}
  virtual void playCue() = 0;
  virtual void loopMusic() = 0;
  virtual void stopMusic() = 0;

 private:
  std::string name_;
};

// The game's own sound, opened and closed as the game does; or through
// another of SDL's drivers than the game would choose ("game:pulseaudio").
class Game : public Player {
 public:
  explicit Game(std::string driver)
      : Player(driver.empty() ? "game" : "game:" + driver), driver_(std::move(driver)) {}

  bool open() override {
    if (!driver_.empty()) setenv("SDL_AUDIODRIVER", driver_.c_str(), 1);
    audio_ = std::make_unique<vozi::SdlAudio>();
    if (!audio_->hasDevice()) return false;
    // Its streams running, as in a match.
    const auto deadline = Clock::now() + 2s;
    while (audio_->mixedFrames() == 0 && Clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    if (!described_) {
      std::printf("%s: SDL's %s driver, cues in %d-frame buffers at %d Hz\n", name().c_str(),
                  audio_->driverName().c_str(), audio_->bufferFrames(), audio_->sampleRate());
      described_ = true;
    }
    return true;
  }
  void close() override {
    musicBufferFrames_ = std::max(musicBufferFrames_, audio_->musicBufferFrames());
    audio_.reset();
    if (!driver_.empty()) unsetenv("SDL_AUDIODRIVER");
  }
  void playCue() override { audio_->playCue(kCue); }
  void loopMusic() override { audio_->loopMusic("music/game.mp3"); }
  void stopMusic() override { audio_->stopAll(); }
  [[nodiscard]] int musicBufferFrames() const { return musicBufferFrames_; }

 private:
  std::string driver_;
  std::unique_ptr<vozi::SdlAudio> audio_;
  bool described_ = false;
  int musicBufferFrames_ = 0;
};

// A sound server's own player, started on a file for each sound.
class Reference : public Player {
 public:
  Reference(std::string name, std::vector<std::string> command, std::string music)
      : Player(std::move(name)), command_(std::move(command)), music_(std::move(music)) {}
  ~Reference() override { close(); }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  void close() override {
    stopMusic();
    // A cue lasts 60 ms; a player still there at the end of the turn hangs
    // (pw-cat does now and then on a busy machine).
    for (const pid_t cue : cues_) end(cue);
    cues_.clear();
  }
  void playCue() override {
    // The cues that have ended are reaped as new ones start.
    std::erase_if(cues_, [](pid_t cue) { return waitpid(cue, nullptr, WNOHANG) == cue; });
    if (const auto cue = start(kCue)) cues_.push_back(*cue);
  }
  void loopMusic() override { musicPlaying_ = start(music_); }  // longer than a turn
  void stopMusic() override {
    if (!musicPlaying_) return;
    end(*musicPlaying_);
    musicPlaying_.reset();
  }

 private:
  static void end(pid_t player) {
    kill(player, SIGTERM);
    waitpid(player, nullptr, 0);
  }

  std::optional<pid_t> start(const std::string& file) const {
    std::vector<std::string> words = command_;
    words.push_back(file);
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    // Quiet: a player's notes would break up the benchmark's lines.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&quiet, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, arguments[0], &quiet, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed != 0) return std::nullopt;
    return pid;
  }

  std::vector<std::string> command_;
  std::string music_;
  std::optional<pid_t> musicPlaying_;
  std::vector<pid_t> cues_;
};

// A sound made or heard while a core stood still this long, or just after,
// while the output caught up, says nothing about the player.
constexpr auto kLongStall = 50ms;

bool nearStall(Clock::time_point from, Clock::time_point to,
               const std::vector<StallWatcher::Stall>& stalls) {
  return std::any_of(stalls.begin(), stalls.end(), [&](const StallWatcher::Stall& stall) {
    return stall.length >= kLongStall && to >= stall.start - 100ms &&
           from <= stall.start + stall.length + 500ms;
  });
}

struct Cue {
  Clock::time_point played;
  std::optional<Clock::time_point> heard;  // none: not heard before the next
};

struct Turn {
  Clock::time_point from;
  Clock::time_point to;
  std::vector<Clock::time_point> dropouts;
};

// What one player did over the whole run.
struct Heard {
  std::vector<Cue> cues;
  std::vector<Turn> music;
};

// Long enough for the cue and its tail, and for a reference to start its player.
constexpr auto kCueGap = 600ms;

void timeCues(Player& player, OutputListener& listener, int cues, Heard& heard) {
  const std::size_t first = heard.cues.size();
  for (int i = 0; i < cues; ++i) {
    // Each at a different point of the mixer's cycle.
    listener.listenUntil(Clock::now() + kCueGap + std::chrono::microseconds(1'777 * (i % 13)));
    heard.cues.push_back({Clock::now(), std::nullopt});
    player.playCue();
  }
  const auto end = Clock::now() + kCueGap;
  listener.listenUntil(end);
  const auto onsets = listener.onsetsBetween(heard.cues[first].played, end);
  for (std::size_t i = first; i < heard.cues.size(); ++i) {
    const auto next = i + 1 < heard.cues.size() ? heard.cues[i + 1].played : end;
    const auto onset = std::find_if(onsets.begin(), onsets.end(), [&](Clock::time_point when) {
      return when > heard.cues[i].played && when < next;
    });
    if (onset != onsets.end()) heard.cues[i].heard = *onset;
  }
}

void listenToMusic(Player& player, OutputListener& listener, int seconds, Heard& heard) {
  player.loopMusic();
  // The player's start and the piece's first notes are left out.
  listener.listenUntil(Clock::now() + 1s);
  // tools/audio_latency.sh counts the server's underruns between these lines.
  std::printf("Counting dropouts of %s for %d s\n", player.name().c_str(), seconds);
  std::fflush(stdout);
  Turn turn{Clock::now(), {}, {}};
  for (int second = 0; second < seconds; ++second) {
    player.playCue();
    listener.listenUntil(turn.from + std::chrono::seconds(second + 1));
  }
  turn.to = Clock::now();
  std::printf("Steady music of %s ends\n", player.name().c_str());
  std::fflush(stdout);
  turn.dropouts = listener.dropoutsBetween(turn.from, turn.to);
  player.stopMusic();
  heard.music.push_back(std::move(turn));
}

// The figures of one column: each player's, side by side.
struct Figures {
  std::vector<double> latencies;  // ms, in order
  std::vector<double> steadyLatencies;
  int cues = 0;
  int unheard = 0;
  double musicSeconds = 0;
  int dropouts = 0;
  int dropoutsInStalls = 0;
};

double millis(Clock::duration length) {
  return std::chrono::duration<double, std::milli>(length).count();
}

Figures figuresOf(const Heard& heard, const std::vector<StallWatcher::Stall>& stalls) {
  Figures figures;
  for (const Cue& cue : heard.cues) {
    ++figures.cues;
    if (!cue.heard) {
      ++figures.unheard;
      continue;
    }
    figures.latencies.push_back(millis(*cue.heard - cue.played));
    if (!nearStall(cue.played, *cue.heard, stalls)) {
      figures.steadyLatencies.push_back(figures.latencies.back());
    }
  }
  std::sort(figures.latencies.begin(), figures.latencies.end());
  std::sort(figures.steadyLatencies.begin(), figures.steadyLatencies.end());
  for (const Turn& turn : heard.music) {
    figures.musicSeconds += millis(turn.to - turn.from) / 1000;
    figures.dropouts += static_cast<int>(turn.dropouts.size());
    figures.dropoutsInStalls += static_cast<int>(
        std::count_if(turn.dropouts.begin(), turn.dropouts.end(),
                      [&](Clock::time_point when) { return nearStall(when, when, stalls); }));
  }
  return figures;
}

std::string decimal(double value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

std::string percentile(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) return "-";
  return decimal(sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))],
                 1);
}

std::string perMinute(int count, double seconds) {
  return seconds > 0 ? decimal(60.0 * count / seconds, 2) : "-";
}

void printRow(const char* what, const std::vector<std::string>& cells) {
  std::printf("%-42s", what);
  for (const std::string& cell : cells) std::printf("%16s", cell.c_str());
  std::printf("\n");
}

template <typename Cell>
void printRow(const char* what, const std::vector<Figures>& columns, Cell cell) {
  std::vector<std::string> cells;
  for (const Figures& figures : columns) cells.push_back(cell(figures));
  printRow(what, cells);
}

void printSideBySide(const std::vector<std::unique_ptr<Player>>& players,
                     const std::vector<Figures>& columns) {
  std::vector<std::string> names;
  for (const auto& player : players) names.push_back(player->name());
  std::printf("\n");
  printRow("", names);
  const auto number = [](auto value) { return std::to_string(value); };
  printRow("cues played", columns, [&](const Figures& f) { return number(f.cues); });
  printRow("  not heard before the next", columns,
           [&](const Figures& f) { return number(f.unheard); });
  printRow("  call to output: median ms", columns,
           [](const Figures& f) { return percentile(f.latencies, 0.5); });
  printRow("  call to output: 90% ms", columns,
           [](const Figures& f) { return percentile(f.latencies, 0.9); });
  printRow("  call to output: max ms", columns,
           [](const Figures& f) { return percentile(f.latencies, 1.0); });
  printRow("  while the cores ran: median ms", columns,
           [](const Figures& f) { return percentile(f.steadyLatencies, 0.5); });
  printRow("  while the cores ran: 90% ms", columns,
           [](const Figures& f) { return percentile(f.steadyLatencies, 0.9); });
  printRow("music heard, s", columns, [](const Figures& f) { return decimal(f.musicSeconds, 0); });
  printRow("  dropouts", columns, [&](const Figures& f) { return number(f.dropouts); });
  printRow("  dropouts a minute", columns,
           [](const Figures& f) { return perMinute(f.dropouts, f.musicSeconds); });
  printRow("  of them while a core stood still 50 ms+", columns,
           [&](const Figures& f) { return number(f.dropoutsInStalls); });
  printRow("  the others a minute", columns, [](const Figures& f) {
    return perMinute(f.dropouts - f.dropoutsInStalls, f.musicSeconds);
  });
}

void printStalls(const char* what, const std::vector<StallWatcher::Stall>& stalls) {
  const auto atLeast = [&](Clock::duration length) {
    return std::count_if(stalls.begin(), stalls.end(),
                         [&](const StallWatcher::Stall& stall) { return stall.length >= length; });
  };
  std::printf("%s stood still for 50 ms or more %ld times, for 200 ms or more %ld times\n", what,
              static_cast<long>(atLeast(50ms)), static_cast<long>(atLeast(200ms)));
}

// Turns of this many cues, or seconds of music, alternate between the players.
constexpr int kCuesATurn = 10;
constexpr int kSecondsATurn = 60;

int compare(std::vector<std::unique_ptr<Player>>& players, int cues, int seconds) {
  // Both forked before any player starts a thread in this process.
  StallWatcher watcher(20ms);
  OutputListener listener;
  if (!listener.isOpen()) {
    std::printf("No capture device to listen with.\n");
    return 1;
  }
  // Its first seconds' dates are off by up to half a second, whoever plays.
  listener.listenUntil(Clock::now() + 3s);
  std::vector<Heard> heard(players.size());
  // Each player in turn until each has played its share.
  const auto inTurns = [&](int total, int aTurn, auto play) {
    for (int done = 0; done < total; done += aTurn) {
      for (std::size_t p = 0; p < players.size(); ++p) {
        if (!players[p]->open()) {
          std::printf("%s could not open the sound output\n", players[p]->name().c_str());
          return false;
        }
        play(*players[p], std::min(aTurn, total - done), heard[p]);
        players[p]->close();
        listener.listenUntil(Clock::now() + 300ms);  // its last sound ends
      }
    }
    return true;
  };
  if (!inTurns(cues, kCuesATurn, [&](Player& player, int count, Heard& into) {
        timeCues(player, listener, count, into);
      })) {
    return 1;
  }
  if (!inTurns(seconds, kSecondsATurn, [&](Player& player, int count, Heard& into) {
        listenToMusic(player, listener, count, into);
      })) {
    return 1;
  }
  const auto stalls = watcher.stop();
  std::vector<Figures> columns;
  for (const Heard& each : heard) columns.push_back(figuresOf(each, stalls.anyCore));
  printSideBySide(players, columns);
  for (const auto& player : players) {
    if (const auto* game = dynamic_cast<const Game*>(player.get())) {
      std::printf("%s's music buffer: %d frames\n", game->name().c_str(),
                  game->musicBufferFrames());
    }
  }
  printStalls("A core", stalls.anyCore);
  printStalls("The whole machine", stalls.everyCore);
  return 0;
}

}  // namespace

// vozi-bench-side-by-side CUES SECONDS WAV PLAYER...: CUES cues and SECONDS
// of music for each player, in turns; WAV is music/game.mp3 decoded; a
// player is "game", "game:DRIVER" (SDL's driver), "pw-cat" or "paplay".
int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s CUES SECONDS WAV PLAYER...\n", argv[0]);
    return 2;
  }
  const std::string music = std::filesystem::absolute(argv[3]).string();
  std::error_code error;
  std::filesystem::current_path(VOZI_RUNTIME_DIR, error);
  std::vector<std::unique_ptr<Player>> players;
  for (int i = 4; i < argc; ++i) {
    const std::string name = argv[i];
    if (name.starts_with("game")) {
      players.push_back(std::make_unique<Game>(name.substr(std::min<std::size_t>(name.size(), 5))));
    } else if (name == "pw-cat") {
      players.push_back(std::make_unique<Reference>(
          name, std::vector<std::string>{"pw-cat", "--playback"}, music));
    } else if (name == "paplay") {
      players.push_back(
          std::make_unique<Reference>(name, std::vector<std::string>{"paplay"}, music));
    } else {
      std::fprintf(stderr, "unknown player: %s\n", argv[i]);
      return 2;
    }
  }
  return compare(players, std::max(std::atoi(argv[1]), 0), std::max(std::atoi(argv[2]), 0));
}
