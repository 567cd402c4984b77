// Notes every moment the machine itself stood still. A process of its own
// keeps one thread per core asleep a millisecond at a time and reports each
// wake-up that came far too late. A dropout heard during such a stall says
// nothing about the game's sound: the sound server, and every other program,
// stood still as well (a virtual machine whose host is busy does this).
#pragma once

#include <chrono>
#include <vector>

namespace vozi::bench {

class StallWatcher {
 public:
  using Clock = std::chrono::steady_clock;
  struct Stall {
    Clock::time_point start;
    Clock::duration length;
  };

  // Starts watching. Call it before any thread of the program starts: the
  // watcher is forked from it.
  explicit StallWatcher(std::chrono::milliseconds threshold);
  ~StallWatcher();
  StallWatcher(const StallWatcher&) = delete;
  StallWatcher& operator=(const StallWatcher&) = delete;

  // Stops watching; the stalls seen, in order. Empty when the watcher could
  // not be started.
  std::vector<Stall> stop();

 private:
  int pid_ = -1;
  int pipe_ = -1;
};

}  // namespace vozi::bench
