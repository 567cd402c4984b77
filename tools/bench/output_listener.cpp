#include "tools/bench/output_listener.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace vozi::bench {

namespace {

// What the listening process tells the benchmark, one record per write.
struct Report {
  enum Kind : std::int32_t { Opened, Failed, Onset, Dropout, HeardUntil };
  Kind kind;
  std::int32_t frames;  // Opened: frames per capture pass
  std::int64_t nanos;   // on the steady clock
};

std::int64_t nanosOf(OutputListener::Clock::time_point when) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
}

OutputListener::Clock::time_point timeOf(std::int64_t nanos) {
  return OutputListener::Clock::time_point(std::chrono::nanoseconds(nanos));
}

// The listening process's side.
class Ear {
 public:
  explicit Ear(int output) : output_(output) {}

  [[noreturn]] void listen() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A monitor of the output is a PulseAudio source; PipeWire offers it too.
    ::setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "vozi-bench-listener");
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    // Small, so that the moment a buffer arrives says when its samples were made.
    want.samples = 64;
    want.callback = &Ear::onCapture;
    want.userdata = this;
    SDL_AudioDeviceID device = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      device = SDL_OpenAudioDevice(nullptr, 1, &want, &spec_, 0);
    }
    if (device == 0) {
      send({Report::Failed, 0, 0});
      _exit(1);
    }
    send({Report::Opened, spec_.samples, 0});
    SDL_PauseAudioDevice(device, 0);
    while (true) pause();
  }

 private:
  static void SDLCALL onCapture(void* self, Uint8* stream, int bytes) {
    const auto arrived = OutputListener::Clock::now();
    const auto* samples = reinterpret_cast<const float*>(stream);
    static_cast<Ear*>(self)->hear(samples, bytes / static_cast<int>(sizeof(float)), arrived);
  }

  void hear(const float* samples, int frames, OutputListener::Clock::time_point arrived) {
    constexpr float kLoud = 0.01F;  // -40 dBFS: well above the silence of a null sink
    const int quietBeforeOnset = spec_.freq / 10;
    const int dropoutFrames = spec_.freq / 1000;
    for (int i = 0; i < frames; ++i) {
      // The last sample of the buffer was made just now; count back to this one.
      const auto madeAt = [&] {
        return nanosOf(arrived) -
               static_cast<std::int64_t>(frames - i) * 1'000'000'000 / spec_.freq;
      };
      const float sample = samples[i];
      if (std::fabs(sample) > kLoud) {
        if (quietFrames_ >= quietBeforeOnset) send({Report::Onset, 0, madeAt()});
        quietFrames_ = 0;
        soundFlowing_ = true;
      } else {
        ++quietFrames_;
      }
      if (sample != 0.0F) {
        silentRun_ = 0;
        continue;
      }
      if (++silentRun_ == dropoutFrames && soundFlowing_) send({Report::Dropout, 0, madeAt()});
      // A tenth of a second of silence is the end of the sound, not a dropout in it.
      if (silentRun_ >= quietBeforeOnset) soundFlowing_ = false;
    }
    send({Report::HeardUntil, 0, nanosOf(arrived)});
  }

  void send(const Report& report) const {
    // Far smaller than a pipe's atomic write; the benchmark reads all the time.
    (void)!write(output_, &report, sizeof report);
  }

  int output_;
  SDL_AudioSpec spec_{};
  int quietFrames_ = 0;
  int silentRun_ = 0;
  bool soundFlowing_ = false;
};

}  // namespace

OutputListener::OutputListener() {
  std::array<int, 2> ends{};
  if (pipe2(ends.data(), O_CLOEXEC) != 0) {
    state_ = State::Failed;
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(ends[0]);
    Ear(ends[1]).listen();
  }
  close(ends[1]);
  pipe_ = ends[0];
  if (pid_ < 0) state_ = State::Failed;
}

OutputListener::~OutputListener() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (pipe_ >= 0) close(pipe_);
}

void OutputListener::collect(Clock::duration limit) {
  const auto deadline = Clock::now() + limit;
  pollfd readable{pipe_, POLLIN, 0};
  do {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (poll(&readable, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0) return;
    Report report{};
    if (read(pipe_, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) {
      state_ = State::Failed;
      return;
    }
    switch (report.kind) {
      case Report::Opened:
        state_ = State::Open;
        bufferFrames_ = report.frames;
        return;
      case Report::Failed: state_ = State::Failed; return;
      case Report::Onset: onsets_.push_back(timeOf(report.nanos)); return;
      case Report::Dropout: dropouts_.push_back(timeOf(report.nanos)); break;
      case Report::HeardUntil: heardUntil_ = timeOf(report.nanos); break;
    }
  } while (Clock::now() < deadline);
}

void OutputListener::listenUntil(Clock::time_point until) {
  while (Clock::now() < until) collect(until - Clock::now());
}

bool OutputListener::isOpen() {
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (state_ == State::Starting && Clock::now() < deadline) collect(std::chrono::seconds(1));
  return state_ == State::Open;
}

std::optional<OutputListener::Clock::time_point> OutputListener::onsetAfter(Clock::time_point after,
                                                                            Clock::duration limit) {
  const auto deadline = Clock::now() + limit;
  while (true) {
    const auto found = std::find_if(onsets_.begin(), onsets_.end(),
                                    [&](Clock::time_point onset) { return onset > after; });
    if (found != onsets_.end()) return *found;
    if (state_ == State::Failed || Clock::now() >= deadline) return std::nullopt;
    collect(deadline - Clock::now());
  }
}

std::vector<OutputListener::Clock::time_point> OutputListener::dropoutsBetween(
    Clock::time_point from, Clock::time_point to) {
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (heardUntil_ < to && state_ != State::Failed && Clock::now() < deadline) {
    collect(std::chrono::milliseconds(100));
  }
  std::vector<Clock::time_point> between;
  std::copy_if(dropouts_.begin(), dropouts_.end(), std::back_inserter(between),
               [&](Clock::time_point dropout) { return dropout >= from && dropout <= to; });
  return between;
}

}  // namespace vozi::bench
