// Notes every moment the machine stood still, as a virtual machine does when
// its host is busy. A process of its own keeps one thread per core asleep a
// millisecond at a time and notes each wake-up that came far too late. When
// one core stood still, whatever ran there did (the sound server, perhaps);
// when every core did at once, the whole machine did. A dropout heard then
// says nothing about the game's sound.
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
  struct Stalls {
    std::vector<Stall> anyCore;    // a thread there, the sound server's perhaps, stood still
    std::vector<Stall> everyCore;  // the whole machine stood still
  };

  // Starts watching. Call it before any thread of the program starts: the
  // watcher is forked from it.
  explicit StallWatcher(std::chrono::milliseconds threshold);
  ~StallWatcher();
  StallWatcher(const StallWatcher&) = delete;
  StallWatcher& operator=(const StallWatcher&) = delete;

  // Stops watching; the stalls seen, in order. None when the watcher could
  // not be started.
  Stalls stop();

 private:
  int cores_ = 0;
  int pid_ = -1;
  int pipe_ = -1;
};

}  // namespace vozi::bench
