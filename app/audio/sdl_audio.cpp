#include "app/audio/sdl_audio.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "app/audio/sdl_library.h"

namespace vozi {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
// A cue should follow its key within 10 ms, near where a sound stops seeming
// to follow the action and seems part of it (tools/audio_latency.sh measures
// it). PulseAudio keeps about two buffers queued ahead of a cue: 192 frames
// (4.4 ms) bring it there, where 256 left one cue in ten a little later.
constexpr int kCueBufferFrames = 192;
// PipeWire runs every stream of the desktop, the music's included, at the
// shortest period any of them asks for, and queues about three ahead of a
// cue. 256 frames (5.8 ms) cost a cue some 18 ms, but a shorter period gave
// the music far more dropouts on a busy machine than it saved the cues.
constexpr int kPipeWireCueBufferFrames = 256;
// The music may start or stop a fifth of a second late but must never break
// off: 8192 frames (186 ms) is what the sound server keeps queued for it, time
// enough for a machine that stood still to come back to the mixer. Against
// 4096 frames it cut the dropouts about fourfold on a machine whose cores
// stand still for 50 to 200 ms at a time (tools/audio_latency.sh).
constexpr int kMusicBufferFrames = 8192;
// Far more than the game ever sounds together, so a burst of cues never has
// to cut one short to make room.
constexpr int kCueVoices = 32;

// SDL has one audio subsystem for the whole program. The first object takes
// it; another made while it lives stays silent, so it can neither sound over
// the first nor close the device under it.
std::atomic<bool> deviceTaken{false};

// SDL's volume, 0 to 128, of an amplitude from 0 to 1.
int mixerVolume(double gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * SDL_MIX_MAXVOLUME));
}

std::string withoutTrailingSlash(std::string directory) {
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  return directory;
}

}  // namespace

struct SdlAudio::Impl {
  // One cue sounding.
  struct Voice {
    const Mix_Chunk* cue = nullptr;  // null: the voice is free
    Uint32 playedBytes = 0;
  };

  const SdlLibrary* sdl = nullptr;
  bool ownsMixer = false;
  bool audioSubsystem = false;
  bool mixerInitialised = false;
  bool musicStream = false;
  SDL_AudioDeviceID cueStream = 0;  // 0: the cues are mixed into the music's stream
  int cueBufferFrames = kCueBufferFrames;
  bool device = false;  // the sound is open
  int rate = 0;
  int channels = 0;
  SDL_AudioFormat format = 0;
  int bytesPerFrame = 0;
  std::unordered_map<std::string, Mix_Chunk*> cues;
  // A piece once opened stays open: asking for it again costs no file work.
  std::unordered_map<std::string, Mix_Music*> music;
  std::string musicPlayingPath;
  Mix_Music* musicPlaying = nullptr;
  // The cues sounding, read and written by the mixing thread too.
  std::mutex voicesLock;
  std::atomic<int> cueVolume{SDL_MIX_MAXVOLUME};
  std::array<Voice, kCueVoices> voices{};
  // Written by SDL's threads after every mixing pass.
  std::atomic<int> lastCuePassFrames{0};
  std::atomic<int> lastMusicPassFrames{0};
  std::atomic<long long> totalFrames{0};

  // Opening, on its own thread or at the first call that needs it. A music
  // request or a stop that comes first waits in `pendingMusic` (nullopt:
  // silence) until `opened`.
  std::string soundsFolder;
  std::thread opener;
  std::mutex requests;
  bool opened = false;
  std::optional<std::string> pendingMusic;
  int musicVolume = MIX_MAX_VOLUME;

  static void SDLCALL fillCueStream(void* self, Uint8* stream, int bytes);
  static void SDLCALL noteMusicPass(void* self, Uint8* stream, int bytes);
  static void SDLCALL addCuesToMusic(void* self, Uint8* stream, int bytes);
  void mixCues(Uint8* stream, int bytes);
  void open();
  bool openDevices();
  bool openStreams();
  bool openMusicStream(int bufferFrames);
  bool openCueStream();
  void closeStreams();
  void loadCues();
  Mix_Music* openMusic(const std::string& path);
  void playMusic(const std::string& path);
  void haltMusic();
  void closeDevices();
};

void SDLCALL SdlAudio::Impl::fillCueStream(void* self, Uint8* stream, int bytes) {
  std::memset(stream, 0, static_cast<std::size_t>(bytes));  // signed samples: 0 is silence
  static_cast<Impl*>(self)->mixCues(stream, bytes);
}

void SDLCALL SdlAudio::Impl::noteMusicPass(void* self, Uint8* /*stream*/, int bytes) {
  auto& impl = *static_cast<Impl*>(self);
  impl.lastMusicPassFrames.store(bytes / impl.bytesPerFrame, std::memory_order_relaxed);
}

void SDLCALL SdlAudio::Impl::addCuesToMusic(void* self, Uint8* stream, int bytes) {
  noteMusicPass(self, stream, bytes);
  static_cast<Impl*>(self)->mixCues(stream, bytes);
}

void SdlAudio::Impl::mixCues(Uint8* stream, int bytes) {
  {
    const std::lock_guard lock(voicesLock);
    for (Voice& voice : voices) {
      if (voice.cue == nullptr) continue;
      const Uint32 now = std::min(voice.cue->alen - voice.playedBytes, static_cast<Uint32>(bytes));
      sdl->SDL_MixAudioFormat(stream, voice.cue->abuf + voice.playedBytes, format, now,
                              cueVolume.load(std::memory_order_relaxed));
      voice.playedBytes += now;
      if (voice.playedBytes >= voice.cue->alen) voice.cue = nullptr;
    }
  }
  const int frames = bytes / bytesPerFrame;
  lastCuePassFrames.store(frames, std::memory_order_relaxed);
  totalFrames.fetch_add(frames, std::memory_order_relaxed);
}

void SdlAudio::Impl::open() {
  sdl = SdlLibrary::load();
  if (sdl != nullptr && openDevices()) {
    loadCues();
  } else {
    // No sound device (a server, CI) or no SDL: the game goes on in silence.
    closeDevices();
  }
  const std::lock_guard lock(requests);
  opened = true;
  if (device) sdl->Mix_VolumeMusic(musicVolume);
  if (pendingMusic) playMusic(*pendingMusic);
}

bool SdlAudio::Impl::openDevices() {
  // The window belongs to Qt: SDL may not install signal handlers or start
  // its video side, only the audio subsystem.
  sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl->SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "vozi");
  sdl->SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "game");
  // SDL's mixing threads run in real time where the desktop allows it
  // (through rtkit): a busy machine then delays them least.
  sdl->SDL_SetHint(SDL_HINT_THREAD_FORCE_REALTIME_TIME_CRITICAL, "1");
  sdl->Mix_Init(MIX_INIT_MP3);  // without MP3 support the music is silent, cues still play
  mixerInitialised = true;
  // SDL 2.26 tries its PulseAudio backend first, which a PipeWire desktop
  // answers through pipewire-pulse. That is also the steadier way there:
  // side by side on one server (tools/audio_latency.sh --side-by-side), the
  // music through SDL's PipeWire backend, whose mixing thread runs at ordinary
  // priority, broke off some ten times a minute, through pipewire-pulse about
  // once, as often as paplay's; its cues come some 8 ms later.
  return openStreams();
}

bool SdlAudio::Impl::openStreams() {
  if (!audioSubsystem && sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  audioSubsystem = true;
  const char* driver = sdl->SDL_GetCurrentAudioDriver();
  cueBufferFrames = driver != nullptr && std::string_view(driver) == "pipewire"
                        ? kPipeWireCueBufferFrames
                        : kCueBufferFrames;
  if (openMusicStream(kMusicBufferFrames) && openCueStream()) {
    sdl->Mix_SetPostMix(&Impl::noteMusicPass, this);
    device = true;
    return true;
  }
  // A driver with a single stream (SDL's dummy driver): the cues are mixed
  // into the music's stream, which then needs the cues' short buffer.
  closeStreams();
  if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  audioSubsystem = true;
  if (!openMusicStream(cueBufferFrames)) return false;
  sdl->Mix_SetPostMix(&Impl::addCuesToMusic, this);
  device = true;
  return true;
}

bool SdlAudio::Impl::openMusicStream(int bufferFrames) {
  sdl->SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "音乐");
  // The device may choose its own rate and channel count (SDL converts at
  // load time), but not its buffer size: that is the queue asked of the server.
  constexpr int kAllowedChanges =
      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
  if (sdl->Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels, bufferFrames, nullptr,
                               kAllowedChanges) != 0) {
    return false;
  }
  musicStream = true;
  if (sdl->Mix_QuerySpec(&rate, &format, &channels) == 0) return false;
  bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  assert(bytesPerFrame > 0);
  return true;
}

bool SdlAudio::Impl::openCueStream() {
  sdl->SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "提示音");
  // The music's format exactly, which the cues were converted to when decoded;
  // SDL converts for the device if it wants another.
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = format;
  wanted.channels = static_cast<Uint8>(channels);
  wanted.samples = static_cast<Uint16>(cueBufferFrames);
  wanted.callback = &Impl::fillCueStream;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  cueStream = sdl->SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (cueStream == 0) return false;
  sdl->SDL_PauseAudioDevice(cueStream, 0);
  return true;
}

// Both streams closed, the audio subsystem with them; the decoded cues stay.
void SdlAudio::Impl::closeStreams() {
  if (cueStream != 0) sdl->SDL_CloseAudioDevice(cueStream);
  cueStream = 0;
  if (musicStream) {
    sdl->Mix_HaltMusic();
    sdl->Mix_SetPostMix(nullptr, nullptr);
    sdl->Mix_CloseAudio();
  }
  musicStream = false;
  if (audioSubsystem) sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioSubsystem = false;
  device = false;
}

void SdlAudio::Impl::loadCues() {
  const std::string directory = withoutTrailingSlash(soundsFolder);
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(directory, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::filesystem::path& file = it->path();
    if (file.extension() != ".wav" || !it->is_regular_file(error)) continue;
    const std::string key = directory + "/" + file.filename().string();
    // Decoded and converted to the device's format now, so playing is a copy.
    if (Mix_Chunk* chunk = sdl->Mix_LoadWAV(file.c_str())) cues[key] = chunk;
  }
}

Mix_Music* SdlAudio::Impl::openMusic(const std::string& path) {
  if (const auto found = music.find(path); found != music.end()) return found->second;
  // A missing file is not remembered, so a piece put in place later still plays.
  Mix_Music* piece = sdl->Mix_LoadMUS(path.c_str());
  if (piece != nullptr) music.emplace(path, piece);
  return piece;
}

void SdlAudio::Impl::playMusic(const std::string& path) {
  if (!device) return;
  Mix_Music* piece = openMusic(path);
  // The request replaces what was playing even when its file is missing:
  // music that no longer fits the moment is worse than silence.
  if (piece == nullptr || sdl->Mix_PlayMusic(piece, -1) != 0) {
    haltMusic();
    return;
  }
  musicPlaying = piece;
  musicPlayingPath = path;
}

void SdlAudio::Impl::haltMusic() {
  if (device) sdl->Mix_HaltMusic();
  musicPlaying = nullptr;
  musicPlayingPath.clear();
}

void SdlAudio::Impl::closeDevices() {
  // The streams first: their threads read the decoded cues.
  if (sdl == nullptr) return;
  closeStreams();
  for (auto& [path, chunk] : cues) sdl->Mix_FreeChunk(chunk);
  for (auto& [path, piece] : music) sdl->Mix_FreeMusic(piece);
  cues.clear();
  music.clear();
  if (mixerInitialised) sdl->Mix_Quit();
  mixerInitialised = false;
}

SdlAudio::SdlAudio(const std::string& soundsDirectory) : impl_(std::make_unique<Impl>()) {
  impl_->soundsFolder = soundsDirectory;
  impl_->ownsMixer = !deviceTaken.exchange(true);
  // Without the device there is nothing to open.
  impl_->opened = !impl_->ownsMixer;
}

void SdlAudio::openInBackground() {
  const std::lock_guard lock(impl_->requests);
  if (impl_->opened || impl_->opener.joinable()) return;
  impl_->opener = std::thread([impl = impl_.get()] {
    impl->open();
    // SDL keeps what it noted for this thread (its last error) until told.
    if (impl->sdl != nullptr) impl->sdl->SDL_TLSCleanup();
  });
}

SdlAudio::~SdlAudio() {
  if (!impl_->ownsMixer) return;
  if (impl_->opener.joinable()) impl_->opener.join();
  impl_->closeDevices();
  deviceTaken.store(false);
}

SdlAudio::Impl& SdlAudio::ready() const {
  Impl& impl = *impl_;
  if (impl.opener.joinable()) {
    impl.opener.join();
  } else if (!impl.opened) {
    impl.open();
  }
  return impl;
}

void SdlAudio::playCue(const std::string& path) {
  Impl& impl = ready();
  if (!impl.device) return;
  const auto found = impl.cues.find(path);
  if (found == impl.cues.end()) return;
  const std::lock_guard lock(impl.voicesLock);
  // The first free voice; with every voice busy the new cue is dropped
  // rather than cutting off one that is sounding.
  const auto free = std::find_if(impl.voices.begin(), impl.voices.end(),
                                 [](const Impl::Voice& voice) { return voice.cue == nullptr; });
  if (free != impl.voices.end()) *free = {found->second, 0};
}

void SdlAudio::loopMusic(const std::string& path) {
  {
    const std::lock_guard lock(impl_->requests);
    if (!impl_->opened) {
      impl_->pendingMusic = path;
      return;
    }
  }
  ready().playMusic(path);
}

void SdlAudio::stopAll() {
  {
    const std::lock_guard lock(impl_->requests);
    if (!impl_->opened) {
      impl_->pendingMusic.reset();  // no cue can sound before the device is open
      return;
    }
  }
  Impl& impl = ready();
  impl.haltMusic();
  const std::lock_guard lock(impl.voicesLock);
  impl.voices.fill({});
}

void SdlAudio::setMusicGain(double gain) {
  const int volume = mixerVolume(gain);
  {
    const std::lock_guard lock(impl_->requests);
    impl_->musicVolume = volume;
    if (!impl_->opened) return;  // set when the device opens
  }
  Impl& impl = ready();
  if (impl.device) impl.sdl->Mix_VolumeMusic(volume);
}

void SdlAudio::setCueGain(double gain) {
  impl_->cueVolume.store(mixerVolume(gain), std::memory_order_relaxed);
}

bool SdlAudio::hasDevice() const {
  return ready().device;
}

std::string SdlAudio::driverName() const {
  const Impl& impl = ready();
  const char* driver = impl.device ? impl.sdl->SDL_GetCurrentAudioDriver() : nullptr;
  return driver != nullptr ? driver : "";
}

int SdlAudio::bufferFrames() const {
  const Impl& impl = ready();
  if (!impl.device) return 0;
  const int measured = impl.lastCuePassFrames.load(std::memory_order_relaxed);
  return measured > 0 ? measured : impl.cueBufferFrames;
}

int SdlAudio::musicBufferFrames() const {
  const Impl& impl = ready();
  return impl.device ? impl.lastMusicPassFrames.load(std::memory_order_relaxed) : 0;
}

int SdlAudio::sampleRate() const {
  const Impl& impl = ready();
  return impl.device ? impl.rate : 0;
}

int SdlAudio::loadedCueCount() const {
  return static_cast<int>(ready().cues.size());
}

bool SdlAudio::isMusicPlaying() const {
  const Impl& impl = ready();
  return impl.device && impl.sdl->Mix_PlayingMusic() != 0;
}

int SdlAudio::playingCueCount() const {
  Impl& impl = ready();
  const std::lock_guard lock(impl.voicesLock);
  return static_cast<int>(
      std::count_if(impl.voices.begin(), impl.voices.end(),
                    [](const Impl::Voice& voice) { return voice.cue != nullptr; }));
}

bool SdlAudio::hasCue(const std::string& path) const {
  return ready().cues.contains(path);
}

double SdlAudio::cueSeconds(const std::string& path) const {
  const Impl& impl = ready();
  const auto found = impl.cues.find(path);
  if (found == impl.cues.end()) return 0.0;
  const double frames = static_cast<double>(found->second->alen) / impl.bytesPerFrame;
  return frames / impl.rate;
}

std::string SdlAudio::musicPath() const {
  return isMusicPlaying() ? impl_->musicPlayingPath : std::string();
}

double SdlAudio::musicPositionSeconds() const {
  if (!isMusicPlaying() || impl_->musicPlaying == nullptr) return 0.0;
  const double position = impl_->sdl->Mix_GetMusicPosition(impl_->musicPlaying);
  return position > 0.0 ? position : 0.0;
}

double SdlAudio::musicSeconds() const {
  if (!isMusicPlaying() || impl_->musicPlaying == nullptr) return 0.0;
  const double length = impl_->sdl->Mix_MusicDuration(impl_->musicPlaying);
  return length > 0.0 ? length : 0.0;
}

long long SdlAudio::mixedFrames() const {
  return ready().totalFrames.load(std::memory_order_relaxed);
}

}  // namespace vozi
