/*
 * Fakes the desktop platform in memory: each call the game makes is turned into a Call and,
 * through record, handed to onCall and appended to the log, but only while listening() says
 * someone wants it. Window state is kept in public fields a test can read, message and input boxes
 * take their answers from the scripted queues, and protected files come from the in-memory maps
 * unless keepFilesIn has switched them to a folder on the disk. Boxes count down closeAtBox, which
 * can end the run with WindowClosing.
 */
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

// One overrun as it crosses the pipe: the core's index among the usable CPUs, then the due wake-up
// and its delay, both in steady-clock nanoseconds.
struct Record {
  std::int64_t core;
  std::int64_t startNanos;
  std::int64_t lengthNanos;
};

using Stall = StallWatcher::Stall;

std::vector<Stall> inOrder(std::vector<Stall> stalls) {
  std::sort(stalls.begin(), stalls.end(),
            [](const Stall& a, const Stall& b) { return a.start < b.start; });
  return stalls;
}

// The stretches when any core stood still, overlapping ones as one.
std::vector<Stall> standingAnywhere(const std::vector<std::vector<Stall>>& perCore) {
  std::vector<Stall> all;
  for (const auto& core : perCore) all.insert(all.end(), core.begin(), core.end());
  std::vector<Stall> merged;
  for (const Stall& stall : inOrder(std::move(all))) {
    // A stall that starts at or before the current run's end joins it, so touching stalls merge
    // too: [10,15) then [12,20) become [10,20).
    if (!merged.empty() && stall.start <= merged.back().start + merged.back().length) {
      const auto end =
          std::max(merged.back().start + merged.back().length, stall.start + stall.length);
      merged.back().length = end - merged.back().start;
    } else {
      merged.push_back(stall);
    }
  }
  return merged;
}

// The stretches when every core stood still: the whole machine did.
std::vector<Stall> standingTogether(const std::vector<std::vector<Stall>>& perCore) {
  if (perCore.empty()) return {};
  std::vector<Stall> together = perCore.front();
  // Each pass keeps only the parts that also overlap some stall of the next core. Core 0 at [0,10)
  // and core 1 at [5,15) leave [5,10), and a core with no stalls leaves nothing at all.
  for (std::size_t core = 1; core < perCore.size(); ++core) {
    std::vector<Stall> overlaps;
    for (const Stall& mine : together) {
      for (const Stall& theirs : perCore[core]) {
        const auto start = std::max(mine.start, theirs.start);
        const auto end = std::min(mine.start + mine.length, theirs.start + theirs.length);
        if (start < end) overlaps.push_back({start, end - start});
      }
    }
    together = std::move(overlaps);
  }
  return inOrder(std::move(together));
}

std::int64_t nanosOf(StallWatcher::Clock::duration duration) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count();
}

// One core's watch: sleeps a millisecond at a time, forever, and writes down
// every wake-up later than `threshold`.
void watchCore(int core, int cpu, std::chrono::milliseconds threshold, int output) {
  cpu_set_t only{};
  CPU_ZERO(&only);
  CPU_SET(cpu, &only);
  pthread_setaffinity_np(pthread_self(), sizeof only, &only);
  constexpr auto kNap = std::chrono::milliseconds(1);
  while (true) {
    const auto before = StallWatcher::Clock::now();
    std::this_thread::sleep_for(kNap);
    // Time beyond the nap itself: a nap that took 35 ms gives 34 ms late, recorded as starting
    // when the wake-up was due.
    const auto late = StallWatcher::Clock::now() - before - kNap;
    if (late > threshold) {
      const Record record{core, nanosOf((before + kNap).time_since_epoch()), nanosOf(late)};
      // A record is far smaller than a pipe's atomic write; a full pipe drops it.
      (void)!write(output, &record, sizeof record);
    }
  }
}

cpu_set_t usableCpus() {
  cpu_set_t cpus{};
  sched_getaffinity(0, sizeof cpus, &cpus);
  return cpus;
}

[[noreturn]] void runWatcher(std::chrono::milliseconds threshold, int output) {
  // The watcher is killed when its parent dies, so it cannot outlive the benchmark.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const cpu_set_t cpus = usableCpus();
  // Numbers the usable CPUs densely, so affinity {2, 5} gives cores 0 and 1, matching the count
  // the constructor stores in cores_.
  int core = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &cpus)) std::thread(watchCore, core++, cpu, threshold, output).detach();
  }
  while (true) pause();
}

}  // namespace

StallWatcher::StallWatcher(std::chrono::milliseconds threshold) {
  const cpu_set_t cpus = usableCpus();
  cores_ = CPU_COUNT(&cpus);
  std::array<int, 2> ends{};
  if (pipe2(ends.data(), O_CLOEXEC) != 0) return;
  // Watcher threads never block on a full pipe; their records are dropped instead.
  fcntl(ends[1], F_SETFL, O_NONBLOCK);
  pid_ = fork();
  if (pid_ == 0) {
    close(ends[0]);
    runWatcher(threshold, ends[1]);
  }
  // The parent must not hold the write end, or the drain in stop would never reach end-of-file
  // after the watcher dies.
  close(ends[1]);
  if (pid_ < 0) {
    close(ends[0]);
    return;
  }
  pipe_ = ends[0];
}

StallWatcher::Stalls StallWatcher::stop() {
  // Covers a watcher that never started and one already stopped, so the destructor's call after
  // stop does nothing.
  if (pid_ <= 0) return {};
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  std::vector<std::vector<Stall>> perCore(static_cast<std::size_t>(cores_));
  Record record{};
  while (read(pipe_, &record, sizeof record) == static_cast<ssize_t>(sizeof record)) {
    perCore[static_cast<std::size_t>(record.core)].push_back(
        {Clock::time_point(std::chrono::nanoseconds(record.startNanos)),
         std::chrono::nanoseconds(record.lengthNanos)});
  }
  close(pipe_);
  pipe_ = -1;
  return {standingAnywhere(perCore), standingTogether(perCore)};
}

StallWatcher::~StallWatcher() {
  stop();
}

}  // namespace vozi::bench
