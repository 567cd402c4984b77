#include "tools/bench/stall_watcher.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>

namespace vozi::bench {

namespace {

struct Record {
  std::int64_t startNanos;
  std::int64_t lengthNanos;
};

std::int64_t nanosOf(StallWatcher::Clock::duration duration) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count();
}

// One core's watch: sleeps a millisecond at a time, forever, and writes down
// every wake-up later than `threshold`.
void watchCore(int core, std::chrono::milliseconds threshold, int output) {
  cpu_set_t only{};
  CPU_ZERO(&only);
  CPU_SET(core, &only);
  pthread_setaffinity_np(pthread_self(), sizeof only, &only);
  constexpr auto kNap = std::chrono::milliseconds(1);
  while (true) {
    const auto before = StallWatcher::Clock::now();
    std::this_thread::sleep_for(kNap);
    const auto late = StallWatcher::Clock::now() - before - kNap;
    if (late > threshold) {
      const Record record{nanosOf((before + kNap).time_since_epoch()), nanosOf(late)};
      // A record is far smaller than a pipe's atomic write; a full pipe drops it.
      (void)!write(output, &record, sizeof record);
    }
  }
}

[[noreturn]] void runWatcher(std::chrono::milliseconds threshold, int output) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  cpu_set_t cores{};
  sched_getaffinity(0, sizeof cores, &cores);
  for (int core = 0; core < CPU_SETSIZE; ++core) {
    if (CPU_ISSET(core, &cores)) std::thread(watchCore, core, threshold, output).detach();
  }
  while (true) pause();
}

}  // namespace

StallWatcher::StallWatcher(std::chrono::milliseconds threshold) {
  std::array<int, 2> ends{};
  if (pipe2(ends.data(), O_CLOEXEC) != 0) return;
  fcntl(ends[1], F_SETFL, O_NONBLOCK);
  pid_ = fork();
  if (pid_ == 0) {
    close(ends[0]);
    runWatcher(threshold, ends[1]);
  }
  close(ends[1]);
  if (pid_ < 0) {
    close(ends[0]);
    return;
  }
  pipe_ = ends[0];
}

std::vector<StallWatcher::Stall> StallWatcher::stop() {
  std::vector<Stall> stalls;
  if (pid_ <= 0) return stalls;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  Record record{};
  while (read(pipe_, &record, sizeof record) == static_cast<ssize_t>(sizeof record)) {
    stalls.push_back({Clock::time_point(std::chrono::nanoseconds(record.startNanos)),
                      std::chrono::nanoseconds(record.lengthNanos)});
  }
  close(pipe_);
  pipe_ = -1;
  std::sort(stalls.begin(), stalls.end(),
            [](const Stall& a, const Stall& b) { return a.start < b.start; });
  return stalls;
}

StallWatcher::~StallWatcher() {
  stop();
}

}  // namespace vozi::bench
