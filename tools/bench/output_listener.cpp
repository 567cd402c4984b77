/*
 * Records the sound output's monitor in a forked child process, which judges each sample and
 * writes fixed-size Report records down a pipe to the OutputListener in the parent. The
 * constructor forks the child; isOpen waits for its first record, Opened or Failed. listenUntil
 * and the two queries drive collect, which drains records into onsets_, dropouts_ and heardUntil_.
 * Before filtering, a query waits until the child reports it has heard as far as the end of the
 * range, or five seconds pass. Both processes date moments on the steady clock.
 */
#include "tools/bench/output_listener.h"

#include <fcntl.h>
#include <poll.h>
#include <pulse/simple.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace vozi::bench {

namespace {

// What the listening process tells the benchmark, one record per write.
struct Report {
  // The fixed 32-bit kind keeps the record's layout the same on both ends of the pipe.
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
    // If the benchmark dies, the kernel kills the listener too, so no orphan stays recording.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, kRate, 1};
    // Small pieces, so that each one is dated closely; the rest as the server likes.
    pa_buffer_attr buffering{};
    buffering.maxlength = static_cast<std::uint32_t>(-1);
    // 64 mono float frames make 256-byte fragments, about 1.45 ms of sound at 44100 Hz.
    buffering.fragsize = kFrames * sizeof(float);
    int error = 0;
    pa_simple* monitor = pa_simple_new(nullptr, "vozi-bench-listener", PA_STREAM_RECORD, nullptr,
                                       "listener", &format, nullptr, &buffering, &error);
    if (monitor == nullptr) {
      send({Report::Failed, 0, 0});
      _exit(1);
    }
    send({Report::Opened, kFrames, 0});
    std::array<float, kFrames> samples{};
    // Each read fills all 64 frames. When a read fails, the child exits; the parent's next read
    // then comes up short and marks the listener Failed.
    while (pa_simple_read(monitor, samples.data(), sizeof samples, &error) == 0) {
      // How long ago the sample after these was captured: after a stall the
      // reads come in a burst, and the time of reading says nothing.
      const pa_usec_t behind = pa_simple_get_latency(monitor, &error);
      const auto nextMadeAt = OutputListener::Clock::now() - std::chrono::microseconds(behind);
      hear(samples, nextMadeAt);
    }
    _exit(1);
  }

 private:
  static constexpr std::uint32_t kRate = 44100;
  static constexpr int kFrames = 64;

  void hear(const std::array<float, kFrames>& samples,
            OutputListener::Clock::time_point nextMadeAt) {
    constexpr float kLoud = 0.01F;  // -40 dBFS: well above the silence of a null sink
    // 4410 frames is 100 ms of quiet before an onset counts; 44 frames is the one-millisecond
    // dropout.
    constexpr int kQuietBeforeOnset = kRate / 10;
    constexpr int kDropoutFrames = kRate / 1000;
    for (int i = 0; i < kFrames; ++i) {
      // Sample i lies (64 − i) frames before nextMadeAt: 1,451,247 ns back for i = 0, 22,675 ns
      // for i = 63.
      const auto madeAt = [&] {
        return nanosOf(nextMadeAt) - static_cast<std::int64_t>(kFrames - i) * 1'000'000'000 / kRate;
      };
      const float sample = samples[static_cast<std::size_t>(i)];
      if (std::fabs(sample) > kLoud) {
        if (quietFrames_ >= kQuietBeforeOnset) send({Report::Onset, 0, madeAt()});
        quietFrames_ = 0;
        soundFlowing_ = true;
      } else {
        ++quietFrames_;
      }
      // Quiet means below kLoud, but a dropout needs exact zeros: any nonzero sample, however
      // faint, resets the run.
      if (sample != 0.0F) {
        silentRun_ = 0;
        continue;
      }
      // The equality fires once per run, at its 44th zero, so a long gap gives one dropout and not
      // one per sample.
      if (++silentRun_ == kDropoutFrames && soundFlowing_) send({Report::Dropout, 0, madeAt()});
      // A tenth of a second of silence is the end of the sound, not a dropout in it.
      if (silentRun_ >= kQuietBeforeOnset) soundFlowing_ = false;
    }
    // Sent after every pass, even a quiet one, so the parent knows how far it has heard.
    send({Report::HeardUntil, 0, nanosOf(nextMadeAt)});
  }

  void send(const Report& report) const {
    // Far smaller than a pipe's atomic write; the benchmark reads all the time.
    (void)!write(output_, &report, sizeof report);
  }

  int output_;
  int quietFrames_ = 0;
  int silentRun_ = 0;
  bool soundFlowing_ = false;
};

}  // namespace

OutputListener::OutputListener() {
  std::array<int, 2> ends{};
  // With O_CLOEXEC, programs the benchmark later starts do not inherit the pipe's ends.
  if (pipe2(ends.data(), O_CLOEXEC) != 0) {
    state_ = State::Failed;
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(ends[0]);
    Ear(ends[1]).listen();
  }
  // The parent drops the write end, so the child's exit reads as end of file.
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

// The poll's wait is whole milliseconds, clamped at zero. An Opened, Failed or Onset record ends
// the call; after a Dropout or HeardUntil record it reads on until the deadline.
void OutputListener::collect(Clock::duration limit) {
  const auto deadline = Clock::now() + limit;
  pollfd readable{pipe_, POLLIN, 0};
  do {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (poll(&readable, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0) return;
    Report report{};
    // A short read, including end of file when the child has exited, marks the listener Failed.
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

void OutputListener::hearAsFarAs(Clock::time_point until) {
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  // Gives up at once on Failed, or after five seconds, and the queries then filter what has
  // arrived.
  while (heardUntil_ < until && state_ != State::Failed && Clock::now() < deadline) {
    collect(std::chrono::milliseconds(100));
  }
}

namespace {

// Both ends are inclusive; moments keep the order the child reported them.
std::vector<OutputListener::Clock::time_point> between(
    const std::vector<OutputListener::Clock::time_point>& moments,
    OutputListener::Clock::time_point from, OutputListener::Clock::time_point to) {
  std::vector<OutputListener::Clock::time_point> found;
  std::copy_if(
      moments.begin(), moments.end(), std::back_inserter(found),
      [&](OutputListener::Clock::time_point moment) { return moment >= from && moment <= to; });
  return found;
}

}  // namespace

std::vector<OutputListener::Clock::time_point> OutputListener::onsetsBetween(Clock::time_point from,
                                                                             Clock::time_point to) {
  hearAsFarAs(to);
  return between(onsets_, from, to);
}

std::vector<OutputListener::Clock::time_point> OutputListener::dropoutsBetween(
    Clock::time_point from, Clock::time_point to) {
  hearAsFarAs(to);
  return between(dropouts_, from, to);
}

}  // namespace vozi::bench
