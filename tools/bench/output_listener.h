// Listens to what reaches the sound output, from a process of its own: it
// records the output's monitor (the default source, which
// tools/audio_latency.sh sets up) through PulseAudio's client library, which
// a PipeWire desktop answers too. Being another process, it shares nothing
// with the streams it listens to, as a player's ears would not; and it dates
// each sample by the server's own account of when it was captured.
//
// It notes two kinds of moment, on the steady clock:
//  - an onset: the first loud sample after a tenth of a second of quiet;
//  - a dropout: a millisecond of digital silence straight after sound, which
//    steady music never has and a starved output always does.
#pragma once

#include <chrono>
#include <vector>

namespace vozi::bench {

class OutputListener {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts listening. Call it before any thread of the program starts: the
  // listener is forked from it.
  OutputListener();
  ~OutputListener();
  OutputListener(const OutputListener&) = delete;
  OutputListener& operator=(const OutputListener&) = delete;

  // Whether the listener is capturing; waits for it to open its device.
  [[nodiscard]] bool isOpen();
  // Frames the listener captures per pass: how finely it dates a sound.
  [[nodiscard]] int bufferFrames() const { return bufferFrames_; }

  // Keeps listening until `until`: call it in place of sleeping.
  void listenUntil(Clock::time_point until);
  // The onsets and the dropouts heard from `from` to `to`, in order; each
  // waits until the listener has heard as far as `to`.
  std::vector<Clock::time_point> onsetsBetween(Clock::time_point from, Clock::time_point to);
  std::vector<Clock::time_point> dropoutsBetween(Clock::time_point from, Clock::time_point to);

 private:
  // Reads what the listener has reported, waiting up to `limit` for more.
  void collect(Clock::duration limit);
  void hearAsFarAs(Clock::time_point until);

  int pid_ = -1;
  int pipe_ = -1;
  enum class State { Starting, Open, Failed };
  State state_ = State::Starting;
  int bufferFrames_ = 0;
  Clock::time_point heardUntil_{};
  std::vector<Clock::time_point> onsets_;
  std::vector<Clock::time_point> dropouts_;
};

}  // namespace vozi::bench
