// What the sound backend costs the game's thread: starting one cue (it must
// not delay the key press it confirms), switching the music, and the start-up
// that decodes every cue. Also prints how much sound one output buffer holds.
//
// With a real sound server it also measures what the player hears: the time
// from playCue to the cue's first samples reaching the output, caught on a
// capture device (a PulseAudio null sink's monitor), and whether steady music
// keeps flowing without a dropout. tools/audio_latency.sh sets that up.
//
// Runs in the program's folder; uses SDL's dummy driver unless
// SDL_AUDIODRIVER names another.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "app/audio/sdl_audio.h"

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

// Listens to a capture device: notes when sound first rises above a threshold
// after being armed, and counts dropouts (stretches of digital silence) while
// sound is expected to flow without a break.
class Listener {
 public:
  using Clock = std::chrono::steady_clock;

  Listener() {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    // Small, so that the moment a buffer arrives says when its samples were made.
    want.samples = 64;
    want.callback = &Listener::onCapture;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &spec_, 0);
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
  }
  ~Listener() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  [[nodiscard]] bool isOpen() const { return device_ != 0; }
  [[nodiscard]] int bufferFrames() const { return spec_.samples; }

  // Listens for the next onset once the output has been quiet for a while, so
  // that the tail of the last cue is not taken for the start of the next.
  void armOnset() {
    onsetNanos_.store(-1);
    quietFrames_ = 0;
    state_.store(State::WaitingForQuiet);
  }
  [[nodiscard]] bool isArmed() const { return state_.load() == State::Armed; }
  // Nanoseconds on the steady clock when the first loud sample was made, or -1.
  [[nodiscard]] long long onsetNanos() const { return onsetNanos_.load(); }

  void startCountingDropouts() {
    dropouts_.store(0);
    silentRun_ = 0;
    counting_.store(true);
  }
  int stopCountingDropouts() {
    counting_.store(false);
    return dropouts_.load();
  }

 private:
  static void SDLCALL onCapture(void* self, Uint8* stream, int bytes) {
    auto& listener = *static_cast<Listener*>(self);
    const auto arrived = Clock::now().time_since_epoch();
    const int frames = bytes / static_cast<int>(sizeof(float));
    std::vector<float> samples(static_cast<std::size_t>(frames));
    std::memcpy(samples.data(), stream, static_cast<std::size_t>(bytes));
    listener.look(samples, std::chrono::duration_cast<std::chrono::nanoseconds>(arrived).count());
  }

  void look(const std::vector<float>& samples, long long arrivedNanos) {
    const int frames = static_cast<int>(samples.size());
    constexpr float kOnset = 0.01F;  // -40 dBFS: well above the silence of a null sink
    const auto isLoud = [](float sample) { return std::fabs(sample) > kOnset; };
    if (state_.load() == State::WaitingForQuiet) {
      const auto lastLoud = std::find_if(samples.rbegin(), samples.rend(), isLoud);
      quietFrames_ = lastLoud == samples.rend() ? quietFrames_ + frames
                                                : static_cast<int>(lastLoud - samples.rbegin());
      if (quietFrames_ >= spec_.freq / 10) state_.store(State::Armed);
    } else if (state_.load() == State::Armed) {
      const auto loud = std::find_if(samples.begin(), samples.end(), isLoud);
      if (loud != samples.end()) {
        // The last sample of the buffer was made just now; count back to the loud one.
        const auto framesAfter = static_cast<long long>(samples.end() - loud);
        onsetNanos_.store(arrivedNanos - framesAfter * 1'000'000'000LL / spec_.freq);
        state_.store(State::Idle);
      }
    }
    if (counting_.load()) {
      // A steady tone never rests on zero for a millisecond; a starved output does.
      const int kDropoutFrames = spec_.freq / 1000;
      for (int i = 0; i < frames; ++i) {
        if (samples[static_cast<std::size_t>(i)] == 0.0F) {
          if (++silentRun_ == kDropoutFrames) dropouts_.fetch_add(1);
        } else {
          silentRun_ = 0;
        }
      }
    }
  }

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  enum class State { Idle, WaitingForQuiet, Armed };
  std::atomic<State> state_{State::Idle};
  int quietFrames_ = 0;
  std::atomic<long long> onsetNanos_{-1};
  std::atomic<bool> counting_{false};
  std::atomic<int> dropouts_{0};
  int silentRun_ = 0;
};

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

// Waits for a condition polled every 0.2 ms; false after `limit`.
template <typename Condition>
bool waitFor(const Condition& condition, std::chrono::milliseconds limit) {
  const auto deadline = Listener::Clock::now() + limit;
  while (!condition()) {
    if (Listener::Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

const std::string kKnock = "sounds/click2.wav";  // loud from its first millisecond

// playCue to the first samples at the output, over many cues. A cue not heard
// within a second is counted as lost.
int measureCueLatency(vozi::SdlAudio& audio, Listener& listener, int cues) {
  std::vector<double> millis;
  int lost = 0;
  for (int i = 0; i < cues; ++i) {
    listener.armOnset();
    if (!waitFor([&] { return listener.isArmed(); }, std::chrono::seconds(5))) {
      std::printf("The output never fell quiet: is the capture device the output's monitor?\n");
      return 1;
    }
    // Start at a different point of the mixer's cycle each time.
    std::this_thread::sleep_for(std::chrono::microseconds(1'777 * (i % 13)));
    const auto played = Listener::Clock::now().time_since_epoch();
    audio.playCue(kKnock);
    if (!waitFor([&] { return listener.onsetNanos() >= 0; }, std::chrono::seconds(1))) {
      ++lost;
      continue;
    }
    const auto playedNanos = std::chrono::duration_cast<std::chrono::nanoseconds>(played).count();
    millis.push_back(static_cast<double>(listener.onsetNanos() - playedNanos) / 1e6);
  }
  if (millis.empty()) {
    std::printf("No cue was heard: is the capture device the output's monitor?\n");
    return 1;
  }
  std::sort(millis.begin(), millis.end());
  const auto at = [&](double share) {
    return millis[static_cast<std::size_t>(share * static_cast<double>(millis.size() - 1))];
  };
  std::printf(
      "playCue to the output, %d cues: min %.1f ms, median %.1f ms, 90%% %.1f ms, max %.1f ms; "
      "%d not heard within a second\n",
      cues, millis.front(), at(0.5), at(0.9), millis.back(), lost);
  return 0;
}

// Steady music (a tone, so that a gap is digital silence) with a cue every
// second over it, as in a match; counts the dropouts heard at the output.
int measureDropouts(vozi::SdlAudio& audio, Listener& listener, double seconds) {
  const std::string tone =
      (std::filesystem::temp_directory_path() / "vozi-bench-tone.wav").string();
  writeToneWav(tone, 30.0);
  audio.loopMusic(tone);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  listener.startCountingDropouts();
  // tools/audio_latency.sh counts the server's underruns between these lines.
  std::printf("Counting dropouts for %.0f s\n", seconds);
  std::fflush(stdout);
  const auto start = Listener::Clock::now();
  for (int second = 0; second < static_cast<int>(seconds); ++second) {
    audio.playCue(kKnock);
    std::this_thread::sleep_until(start + std::chrono::seconds(second + 1));
  }
  const int dropouts = listener.stopCountingDropouts();
  std::printf("Steady music for %.0f s with a cue every second: %d dropouts\n", seconds, dropouts);
  std::fflush(stdout);
  audio.stopAll();
  std::filesystem::remove(tone);
  return 0;
}

// Needs a capture device that hears the output: a PulseAudio monitor source.
int measureHeard(int cues, double musicSeconds) {
  vozi::SdlAudio audio;
  if (!audio.hasDevice()) {
    std::printf("No sound device.\n");
    return 1;
  }
  Listener listener;
  if (!listener.isOpen()) {
    std::printf("No capture device to listen with: %s\n", SDL_GetError());
    return 1;
  }
  std::printf("Cue buffer: %d frames at %d Hz = %.2f ms; listening in %d-frame buffers\n",
              audio.bufferFrames(), audio.sampleRate(),
              1000.0 * audio.bufferFrames() / audio.sampleRate(), listener.bufferFrames());
  if (cues > 0 && measureCueLatency(audio, listener, cues) != 0) return 1;
  if (musicSeconds > 0 && measureDropouts(audio, listener, musicSeconds) != 0) return 1;
  std::printf("Music buffer: %d frames\n", audio.musicBufferFrames());
  return 0;
}

}  // namespace

// vozi-bench-audio --heard [cues] [seconds of music]: measures what the player
// hears instead of running the benchmarks (see tools/audio_latency.sh); either
// count may be 0 to leave that part out.
int main(int argc, char** argv) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::error_code error;
  std::filesystem::current_path(VOZI_RUNTIME_DIR, error);
  if (argc >= 2 && std::string(argv[1]) == "--heard") {
    const int cues = argc >= 3 ? std::atoi(argv[2]) : 200;
    const double seconds = argc >= 4 ? std::atof(argv[3]) : 20.0;
    return measureHeard(std::max(cues, 0), std::max(seconds, 0.0));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  printOutputLatency();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
