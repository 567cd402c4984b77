// What the sound backend costs the game's thread: starting one cue (it must
// not delay the key press it confirms), switching the music, and the start-up
// that decodes every cue. Also prints how much sound one output buffer holds.
//
// With a real sound server it also measures what the player hears: the time
// from playCue to the cue's first samples reaching the output, and whether
// steady music keeps flowing without a dropout, both heard by a listener in
// a process of its own on the output's monitor. A watcher notes when the
// machine, or one of its cores, stood still, so that what that caused is told
// apart from what the game's streams did. tools/audio_latency.sh sets all that up.
//
// Runs in the program's folder. The benchmarks use SDL's dummy driver unless
// SDL_AUDIODRIVER names another; --heard uses what the game would.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/audio/sdl_audio.h"
#include "tools/bench/output_listener.h"
#include "tools/bench/stall_watcher.h"

namespace {

const std::array<std::string, 16> kCues{
    "sounds/start.wav",  "sounds/begin.wav",    "sounds/place.wav",    "sounds/close.wav",
    "sounds/putpig.wav", "sounds/putheart.wav", "sounds/win1.wav",     "sounds/win2.wav",
    "sounds/lose1.wav",  "sounds/lose2.wav",    "sounds/ban.wav",      "sounds/click2.wav",
    "sounds/choose.wav", "sounds/cancel.wav",   "sounds/exchange.wav", "sounds/locate.wav",
};

void BM_PlayCue(benchmark::State& state) {
  vozi::SdlAudio audio;
  if (!audio.hasDevice()) {
    state.SkipWithError("no sound device");
    return;
  }
  std::size_t started = 0;
  for (auto _ : state) {
    audio.playCue(kCues[started % kCues.size()]);
    // Free the channels now and then, so that every call really starts a cue
    // instead of finding all channels busy.
    if (++started % kCues.size() == 0) {
      state.PauseTiming();
      audio.stopAll();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PlayCue);

void BM_LoopMusic(benchmark::State& state) {
  vozi::SdlAudio audio;
  if (!audio.hasDevice()) {
    state.SkipWithError("no sound device");
    return;
  }
  const std::array<std::string, 2> pieces{"music/begin.mp3", "music/game.mp3"};
  std::size_t requests = 0;
  for (auto _ : state) audio.loopMusic(pieces[requests++ % pieces.size()]);
}
BENCHMARK(BM_LoopMusic)->Unit(benchmark::kMicrosecond);

// The first request for a piece opens its file; later ones find it open.
void BM_FirstMusicRequest(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto audio = std::make_unique<vozi::SdlAudio>();
    state.ResumeTiming();
    audio->loopMusic("music/game.mp3");
    state.PauseTiming();
    audio.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstMusicRequest)->Unit(benchmark::kMicrosecond)->Iterations(20);

// Opening the device and decoding every cue, as the program does once at start.
// Closing is left out: it happens at exit, after the window has gone.
void BM_StartUp(benchmark::State& state) {
  for (auto _ : state) {
    auto audio = std::make_unique<vozi::SdlAudio>();
    benchmark::DoNotOptimize(audio->loadedCueCount());
    state.PauseTiming();
    audio.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void printOutputLatency() {
  vozi::SdlAudio audio;
  if (!audio.hasDevice()) {
    std::printf("No sound device: everything is silent.\n");
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (audio.mixedFrames() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::printf("Cues decoded: %d\n", audio.loadedCueCount());
  std::printf("Output buffer: %d frames at %d Hz = %.2f ms (%s)\n", audio.bufferFrames(),
              audio.sampleRate(), 1000.0 * audio.bufferFrames() / audio.sampleRate(),
              audio.mixedFrames() > 0 ? "measured" : "as opened; the mixer has not run yet");
}

void writeToneWav(const std::string& path, double seconds) {
  constexpr std::uint32_t kRate = 44100;
  const auto frames = static_cast<std::uint32_t>(seconds * kRate);
  std::ofstream out(path, std::ios::binary);
  const auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  out.write("RIFF", 4);
  put(36 + frames * 2, 4);
  out.write("WAVEfmt ", 8);
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(kRate, 4);
  put(kRate * 2, 4);
  put(2, 2);
  put(16, 2);
  out.write("data", 4);
  put(frames * 2, 4);
  // Whole cycles of 441 Hz, so that the loop has no seam to mistake for a dropout.
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double sample = 8000.0 * std::sin(2.0 * std::numbers::pi * 441.0 * i / kRate);
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(sample)), 2);
  }
}

using vozi::bench::OutputListener;
using vozi::bench::StallWatcher;
using Clock = OutputListener::Clock;

const std::string kKnock = "sounds/click2.wav";  // loud from its first millisecond

// A pause of a core this long is past the cues' queue. The music's
// holds more: only a stall of half its length or more excuses a dropout in it.
constexpr std::chrono::milliseconds kStall{20};

double millisBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// A sound made or heard while the machine stood still, or soon after, while
// the output caught up, says nothing about the game's streams.
bool overlapsStall(Clock::time_point from, Clock::time_point to,
                   const std::vector<StallWatcher::Stall>& stalls,
                   Clock::duration longerThan = kStall) {
  return std::any_of(stalls.begin(), stalls.end(), [&](const StallWatcher::Stall& stall) {
    return stall.length >= longerThan && to >= stall.start - std::chrono::milliseconds(100) &&
           from <= stall.start + stall.length + std::chrono::milliseconds(500);
  });
}

struct CueTiming {
  Clock::time_point played;
  std::optional<Clock::time_point> heard;  // none: heard only together with the next cue
};

// Plays the cue again and again, noting when each was asked for and heard.
std::vector<CueTiming> timeCues(vozi::SdlAudio& audio, OutputListener& listener, int cues) {
  // Each cue starts after the last has ended and the output has been quiet a
  // while, so that its tail is not taken for the next one's start.
  const auto quietGap = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(audio.cueSeconds(kKnock) + 0.3));
  std::vector<CueTiming> timings;
  for (int i = 0; i < cues; ++i) {
    // Start at a different point of the mixer's cycle each time.
    listener.listenUntil(Clock::now() + quietGap + std::chrono::microseconds(1'777 * (i % 13)));
    timings.push_back({Clock::now(), std::nullopt});
    audio.playCue(kKnock);
  }
  if (timings.empty()) return timings;
  // What is heard is matched to the cues afterwards: the listener may fall
  // behind while the machine stands still, and a late report is no lost cue.
  const auto lastHeard = timings.back().played + std::chrono::seconds(1);
  listener.listenUntil(lastHeard);
  const auto onsets = listener.onsetsBetween(timings.front().played, lastHeard);
  for (std::size_t i = 0; i < timings.size(); ++i) {
    const auto next = i + 1 < timings.size() ? timings[i + 1].played : lastHeard;
    const auto heard = std::find_if(onsets.begin(), onsets.end(), [&](Clock::time_point onset) {
      return onset > timings[i].played && onset < next;
    });
    if (heard != onsets.end()) timings[i].heard = *heard;
  }
  return timings;
}

void printLatencies(const char* which, std::vector<double> millis, int lost) {
  if (millis.empty()) {
    std::printf("  %s: none heard, %d lost\n", which, lost);
    return;
  }
  std::sort(millis.begin(), millis.end());
  const auto at = [&](double share) {
    return millis[static_cast<std::size_t>(share * static_cast<double>(millis.size() - 1))];
  };
  std::printf(
      "  %s, %zu cues: min %.1f ms, median %.1f ms, 90%% %.1f ms, max %.1f ms; "
      "%d heard only together with the next\n",
      which, millis.size() + static_cast<std::size_t>(lost), millis.front(), at(0.5), at(0.9),
      millis.back(), lost);
}

void reportCueLatency(const std::vector<CueTiming>& timings,
                      const std::vector<StallWatcher::Stall>& stalls) {
  // Any core: the cue's way to the output passes through several threads.
  std::vector<double> all;
  std::vector<double> steady;
  int lost = 0;
  int lostSteady = 0;
  for (const CueTiming& cue : timings) {
    const auto end = cue.heard.value_or(cue.played + std::chrono::milliseconds(200));
    const bool stalled = overlapsStall(cue.played, end, stalls);
    if (cue.heard) {
      all.push_back(millisBetween(cue.played, *cue.heard));
      if (!stalled) steady.push_back(all.back());
    } else {
      ++lost;
      if (!stalled) ++lostSteady;
    }
  }
  std::printf("playCue to the output:\n");
  printLatencies("every cue", all, lost);
  printLatencies("while the machine ran steadily", steady, lostSteady);
}

struct MusicListening {
  Clock::time_point from;
  Clock::time_point to;
  std::vector<Clock::time_point> dropouts;
};

// Steady music (a tone, so that a gap is digital silence) with a cue every
// second over it, as in a match; notes the dropouts heard at the output.
MusicListening listenToMusic(vozi::SdlAudio& audio, OutputListener& listener, double seconds) {
  const std::string tone =
      (std::filesystem::temp_directory_path() / "vozi-bench-tone.wav").string();
  writeToneWav(tone, 30.0);
  audio.loopMusic(tone);
  listener.listenUntil(Clock::now() + std::chrono::milliseconds(300));
  // tools/audio_latency.sh counts the server's underruns between these lines.
  std::printf("Counting dropouts for %.0f s\n", seconds);
  std::fflush(stdout);
  MusicListening heard{Clock::now(), {}, {}};
  for (int second = 0; second < static_cast<int>(seconds); ++second) {
    audio.playCue(kKnock);
    listener.listenUntil(heard.from + std::chrono::seconds(second + 1));
  }
  heard.to = Clock::now();
  std::printf("Steady music ends\n");
  std::fflush(stdout);
  heard.dropouts = listener.dropoutsBetween(heard.from, heard.to);
  audio.stopAll();
  std::filesystem::remove(tone);
  return heard;
}

void reportDropouts(const MusicListening& heard, const std::vector<StallWatcher::Stall>& stalls,
                    Clock::duration musicQueue) {
  const auto inStalls =
      std::count_if(heard.dropouts.begin(), heard.dropouts.end(), [&](Clock::time_point dropout) {
        return overlapsStall(dropout, dropout, stalls, musicQueue / 2);
      });
  // The whole machine, or the core the sound server ran on.
  std::printf(
      "Steady music for %.0f s with a cue every second: %zu dropouts heard, %ld of them "
      "while a core stood still as long as half the music's queue\n",
      millisBetween(heard.from, heard.to) / 1000, heard.dropouts.size(),
      static_cast<long>(inStalls));
}

void reportStalls(const char* what, const std::vector<StallWatcher::Stall>& stalls) {
  const auto atLeast = [&](std::chrono::milliseconds length) {
    return std::count_if(stalls.begin(), stalls.end(),
                         [&](const StallWatcher::Stall& stall) { return stall.length >= length; });
  };
  Clock::duration longest{};
  for (const auto& stall : stalls) longest = std::max(longest, stall.length);
  std::printf(
      "%s stood still %zu times for over %lld ms (%ld for 50 ms or more, "
      "%ld for 100, %ld for 200), the longest %.0f ms\n",
      what, stalls.size(), static_cast<long long>(kStall.count()),
      static_cast<long>(atLeast(std::chrono::milliseconds(50))),
      static_cast<long>(atLeast(std::chrono::milliseconds(100))),
      static_cast<long>(atLeast(std::chrono::milliseconds(200))),
      std::chrono::duration<double, std::milli>(longest).count());
}

// Needs a capture device that hears the output: a PulseAudio monitor source.
int measureHeard(int cues, double musicSeconds) {
  // Both forked before SDL starts a thread in this process.
  StallWatcher watcher(kStall);
  OutputListener listener;
  vozi::SdlAudio audio;
  if (!audio.hasDevice()) {
    std::printf("No sound device.\n");
    return 1;
  }
  if (!listener.isOpen()) {
    std::printf("No capture device to listen with.\n");
    return 1;
  }
  // The game's sound library is the one this program links: the same SDL.
  std::printf("Sound through SDL's %s driver\n", SDL_GetCurrentAudioDriver());
  std::printf("Cue buffer: %d frames at %d Hz = %.2f ms; listening in %d-frame buffers\n",
              audio.bufferFrames(), audio.sampleRate(),
              1000.0 * audio.bufferFrames() / audio.sampleRate(), listener.bufferFrames());
  const auto timings = timeCues(audio, listener, cues);
  const auto music =
      musicSeconds > 0 ? listenToMusic(audio, listener, musicSeconds) : MusicListening{};
  const auto stalls = watcher.stop();
  if (!timings.empty()) reportCueLatency(timings, stalls.anyCore);
  if (musicSeconds > 0) {
    const auto musicQueue =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
            static_cast<double>(audio.musicBufferFrames()) / audio.sampleRate()));
    reportDropouts(music, stalls.anyCore, musicQueue);
    std::printf("Music buffer: %d frames\n", audio.musicBufferFrames());
  }
  if (timings.empty() && musicSeconds <= 0) return 0;
  reportStalls("A core", stalls.anyCore);
  reportStalls("The whole machine", stalls.everyCore);
  return 0;
}

}  // namespace

// vozi-bench-audio --heard [cues] [seconds of music]: measures what the player
// hears instead of running the benchmarks (see tools/audio_latency.sh); either
// count may be 0 to leave that part out.
int main(int argc, char** argv) {
  std::error_code error;
  std::filesystem::current_path(VOZI_RUNTIME_DIR, error);
  if (argc >= 2 && std::string(argv[1]) == "--heard") {
    // The sound server the game itself would choose.
    const int cues = argc >= 3 ? std::atoi(argv[2]) : 200;
    const double seconds = argc >= 4 ? std::atof(argv[3]) : 20.0;
    return measureHeard(std::max(cues, 0), std::max(seconds, 0.0));
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  printOutputLatency();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
