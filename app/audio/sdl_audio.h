// Sound output over SDL2_mixer: short cues decoded once at start and mixed
// over each other, and one piece of music streamed from its MP3 file in an
// endless loop. Without a sound device everything here is silent and nothing
// fails.
//
// Music and cues reach the sound server as two streams. The music's has a
// long queue, so that a busy machine does not starve it into dropouts; the
// cues' has a short one, so that a cue follows its key within 10 ms. The
// desktop's volume control shows them apart ("音乐", "提示音").
//
// The device opens and the cues are decoded on a thread of their own once
// openInBackground() is called (the program calls it when its window is on
// the screen), or else at the first call that needs them. Every call waits
// for the opening to finish, except a music request or a stop, which is kept
// and carried out the moment the device is open: nothing is lost or
// reordered, and the music asked for before then starts at once.
#pragma once

#include <memory>
#include <string>

namespace vozi {

class SdlAudio {
 public:
  // Opens the output device and decodes every "*.wav" in `soundsDirectory`
  // (relative to the current directory), keyed by the path the game plays it
  // by: "sounds/<name>.wav", or "<soundsDirectory>/<name>.wav".
  // The first object owns SDL's audio subsystem while it lives; one made
  // while another lives has no device and is silent.
  explicit SdlAudio(const std::string& soundsDirectory = "sounds");
  // Starts opening the device on a thread of its own; once only.
  void openInBackground();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts a cue and returns at once; a cue that was not decoded plays nothing.
  void playCue(const std::string& path);
  // Replaces the music playing with this file, from its beginning, looping.
  // A file that cannot be opened leaves the music stopped.
  void loopMusic(const std::string& path);
  // Silences the music and every cue.
  void stopAll();
  // How loud the music and the cues play, what is playing included: 1 as
  // recorded, 0 silent. Kept when asked for before the device is open.
  void setMusicGain(double gain);
  void setCueGain(double gain);

  [[nodiscard]] bool hasDevice() const;
  // SDL's name for the sound server's driver ("pulseaudio", "pipewire",
  // "dummy", ...); "" without a device.
  [[nodiscard]] std::string driverName() const;
  // Frames the cue mixer fills per pass: as measured once it has run, before
  // that the size it was opened with; 0 without a device.
  [[nodiscard]] int bufferFrames() const;
  // The same for the music's stream; 0 until the music's mixer has run.
  [[nodiscard]] int musicBufferFrames() const;
  [[nodiscard]] int sampleRate() const;
  [[nodiscard]] int loadedCueCount() const;
  [[nodiscard]] bool isMusicPlaying() const;
  [[nodiscard]] int playingCueCount() const;

  [[nodiscard]] bool hasCue(const std::string& path) const;
  // Length of a decoded cue, 0 for one that was not decoded.
  [[nodiscard]] double cueSeconds(const std::string& path) const;
  // The file of the music playing, "" when none is.
  [[nodiscard]] std::string musicPath() const;
  // Position in, and length of, the music playing; 0 when none is.
  [[nodiscard]] double musicPositionSeconds() const;
  [[nodiscard]] double musicSeconds() const;
  // Frames of cues mixed and sent to the device since it was opened.
  [[nodiscard]] long long mixedFrames() const;

 private:
  struct Impl;
  // Waits until the device is open and the cues decoded.
  Impl& ready() const;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vozi
