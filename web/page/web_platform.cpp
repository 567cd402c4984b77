#include "web/page/web_platform.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "files/sealed_files.h"
#include "files/settings_file.h"
#include "game/language.h"
#include "view/sound.h"
#include "view/table_text.h"

namespace vozi::web {
namespace {

// The page's side of every call: globalThis.voziPage, from web/site/page.js.
// Texts cross as UTF-8; the game ends its lines with CR LF, which the page
// shows as line breaks.
// clang-format off
EM_JS(void, pageSetCaption, (const char* caption), {
  voziPage.setCaption(UTF8ToString(caption));
});
// The hand, card by card in hand order, then the one under the cursor.
EM_JS(void, pageLanguageChanged, (int english), { voziPage.languageChanged(!!english); });
EM_JS(void, pageListCard, (int id, const char* line), {
  voziPage.listCard(id, UTF8ToString(line));
});
EM_JS(void, pageShowHand, (int active), { voziPage.showHand(active); });
EM_JS(void, pageFocusOptionList, (), { voziPage.focusOptionList(); });
EM_JS(void, pageEnableOptionList, (int enabled), { voziPage.enableOptionList(!!enabled); });
EM_JS(void, pageSetText, (const char* text), { voziPage.setText(UTF8ToString(text)); });
EM_JS(void, pageFocusTextBox, (), { voziPage.focusTextBox(); });
EM_JS(void, pageSetChecked, (int item, int checked), { voziPage.setChecked(item, !!checked); });
EM_JS(void, pageEnableMenuItem, (int item, int enabled), {
  voziPage.enableMenuItem(item, !!enabled);
});
EM_ASYNC_JS(int, pageShowMessage, (const char* message, int offersCancel), {
  return (await voziPage.showMessage(UTF8ToString(message), !!offersCancel)) ? 1 : 0;
});
// The entered text, in memory the game frees; 0 for Cancel.
EM_ASYNC_JS(char*, pageAskText, (const char* prompt, const char* title, const char* text), {
  const entered = await voziPage.askText(UTF8ToString(prompt), UTF8ToString(title),
                                         UTF8ToString(text));
  if (entered === null) return 0;
  const size = lengthBytesUTF8(entered) + 1;
  const copy = _malloc(size);
  stringToUTF8(entered, copy, size);
  return copy;
});
// The key's name as the page's keyboard has it, in memory the game frees.
EM_JS(char*, pageKeyName, (const char* desktopKey), {
  const name = voziPage.keyName(UTF8ToString(desktopKey));
  const size = lengthBytesUTF8(name) + 1;
  const copy = _malloc(size);
  stringToUTF8(name, copy, size);
  return copy;
});
EM_JS(void, pageAnnounce, (const char* text), { voziPage.announce(UTF8ToString(text)); });
EM_JS(int, pageOpen, (const char* pathOrAddress), {
  return voziPage.open(UTF8ToString(pathOrAddress)) ? 1 : 0;
});
EM_JS(void, pagePlayCue, (const char* path), { voziPage.audio.playCue(UTF8ToString(path)); });
EM_JS(void, pageLoopMusic, (const char* path), { voziPage.audio.loopMusic(UTF8ToString(path)); });
EM_JS(void, pageStopAudio, (), { voziPage.audio.stopAll(); });
EM_JS(void, pageSetVolume, (int music, double gain), {
  voziPage.audio.setVolume(music ? 'music' : 'cues', gain);
});
// A stored file's bytes as [length, bytes...] in memory the caller frees; 0
// when there is none.
EM_JS(std::uint8_t*, pageReadStored, (const char* name), {
  const bytes = voziPage.storage.read(UTF8ToString(name));
  if (bytes === null) return 0;
  const copy = _malloc(bytes.length + 4);
  HEAPU32[copy >> 2] = bytes.length;
  HEAPU8.set(bytes, copy + 4);
  return copy;
});
EM_JS(int, pageWriteStored, (const char* name, const std::uint8_t* bytes, int size), {
  return voziPage.storage.write(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});
EM_JS(int, pageSetStoredAside, (const char* name), {
  return voziPage.storage.setAside(UTF8ToString(name)) ? 1 : 0;
});
// Another tab of the site may change the same file at the same moment: a
// change is made under the browser's lock of the site's storage, which the
// page takes (waiting for it) within a chain of the game's calls, or holds
// already, or cannot wait for (the page going away).
EM_JS(int, pageStorageLockNeeded, (), { return voziPage.storage.lockNeeded() ? 1 : 0; });
EM_ASYNC_JS(void, pageLockStorage, (), { await voziPage.storage.lock(); });
EM_JS(void, pageUnlockStorage, (), { voziPage.storage.unlock(); });
// clang-format on

// The storage's lock for one change, given back however the change ends.
class StorageLock {
 public:
  StorageLock() : taken_(pageStorageLockNeeded() != 0) {
    if (taken_) pageLockStorage();
  }
  ~StorageLock() {
    if (taken_) pageUnlockStorage();
  }
  StorageLock(const StorageLock&) = delete;
  StorageLock& operator=(const StorageLock&) = delete;

 private:
  bool taken_;
};

constexpr const char* kMemoryFolder = "/sealed";
constexpr const char* kSettingsName = "settings.ini";

int indexOf(MenuItem item) {
  return static_cast<int>(item);
}

std::string nameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string inMemory(const std::string& path) {
  return std::string(kMemoryFolder) + "/" + nameOf(path);
}

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeWhole(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

// The sealed bytes kept under the file's name, or nothing.
std::optional<std::string> storedBytes(const std::string& path) {
  std::uint8_t* stored = pageReadStored(nameOf(path).c_str());
  if (stored == nullptr) return std::nullopt;
  std::uint32_t size = 0;
  std::copy(stored, stored + 4, reinterpret_cast<std::uint8_t*>(&size));
  std::string bytes(reinterpret_cast<const char*>(stored + 4), size);
  std::free(stored);
  return bytes;
}

// Opens sealed bytes with the desktop's own code, through a file in memory.
SealedText unsealed(const std::string& path, const std::string& bytes,
                    const std::string& password) {
  const std::string file = inMemory(path);
  // The file in memory could not be made: nothing is known of the stored one.
  if (!writeWhole(file, bytes)) return {SealedText::Status::NotRead, {}};
  SealedText opened = readSealedFile(file, password);
  std::remove(file.c_str());
  return opened;
}

}  // namespace

WebPlatform::WebPlatform() : random_(Random::fromClock()) {
  ::mkdir(kMemoryFolder, 0700);
}

void WebPlatform::setCaption(const std::string& caption) {
  pageSetCaption(caption.c_str());
}

void WebPlatform::languageChanged() {
  pageLanguageChanged(currentLanguage() == Language::English ? 1 : 0);
}

// The game writes the one line of the card under the cursor, and selects it;
// the page then lists the whole hand, each card named as the game names it
// in that line.
void WebPlatform::clearOptionList() {
  activeLine_.clear();
}

void WebPlatform::appendOptionLine(const std::string& line) {
  activeLine_ = line;
}

void WebPlatform::selectOptionLine(int /*index*/) {
  assert(listed_ != nullptr);
  const GameState& state = *listed_;
  const std::vector<Card>& cards = state.human().hand.cards;
  const int active = std::clamp(state.cursor, 1, static_cast<int>(cards.size())) - 1;
  for (int position = 0; position < static_cast<int>(cards.size()); ++position) {
    const Card& card = cards.at(static_cast<std::size_t>(position));
    const std::string line = position == active ? activeLine_ : optionLineFor(state, card);
    pageListCard(card.id, line.c_str());
  }
  pageShowHand(active);
}

void WebPlatform::focusOptionList() {
  if (!closing_) pageFocusOptionList();
}

void WebPlatform::enableOptionList(bool enabled) {
  pageEnableOptionList(enabled ? 1 : 0);
}

void WebPlatform::setText(const std::string& text) {
  text_ = text;
  pageSetText(text.c_str());
}

void WebPlatform::focusTextBox() {
  if (!closing_) pageFocusTextBox();
}

bool WebPlatform::isChecked(MenuItem item) const {
  return checked_.at(static_cast<std::size_t>(indexOf(item)));
}

void WebPlatform::setChecked(MenuItem item, bool checked) {
  checked_.at(static_cast<std::size_t>(indexOf(item))) = checked;
  pageSetChecked(indexOf(item), checked ? 1 : 0);
}

void WebPlatform::enableMenuItem(MenuItem item, bool enabled) {
  pageEnableMenuItem(indexOf(item), enabled ? 1 : 0);
}

bool WebPlatform::showMessage(const std::string& message, Buttons buttons) {
  // A page that is going away shows nothing more; the box counts as closed
  // with Escape, as a box closed with its window does on the desktop.
  if (closing_) return buttons == Buttons::Ok;
  return pageShowMessage(message.c_str(), buttons == Buttons::OkCancel ? 1 : 0) != 0;
}

bool WebPlatform::askText(const std::string& prompt, const std::string& title, std::string& text) {
  if (closing_) return false;
  char* entered = pageAskText(prompt.c_str(), title.c_str(), text.c_str());
  if (entered == nullptr) return false;
  text = entered;
  std::free(entered);
  return true;
}

std::string WebPlatform::keyName(const std::string& desktopKey) const {
  char* name = pageKeyName(desktopKey.c_str());
  std::string named = name;
  std::free(name);
  return named;
}

void WebPlatform::announce(const std::string& text) {
  pageAnnounce(text.c_str());
}

bool WebPlatform::openWithDefaultHandler(const std::string& pathOrAddress) {
  return pageOpen(pathOrAddress.c_str()) != 0;
}

void WebPlatform::playWav(const std::string& path) {
  pagePlayCue(path.c_str());
}

void WebPlatform::loopMp3(const std::string& path) {
  pageLoopMusic(path.c_str());
}

void WebPlatform::stopAllAudio() {
  pageStopAudio();
}

void WebPlatform::setVolume(SoundKind sound, int level) {
  pageSetVolume(sound == SoundKind::Music ? 1 : 0, volumeGain(level));
}

SealedText WebPlatform::readSealed(const std::string& path, const std::string& password) {
  const std::optional<std::string> bytes = storedBytes(path);
  if (!bytes) return {SealedText::Status::Missing, {}};
  return unsealed(path, *bytes, password);
}

SealedChange WebPlatform::changeSealed(const std::string& path, const std::string& password,
                                       const SealedEdit& edit) {
  const StorageLock lock;
  const SealedText found = readSealed(path, password);
  if (found.status == SealedText::Status::NotRead) return SealedChange::NotRead;
  const std::optional<std::string> text = edit(found);
  if (!text) return SealedChange::Unchanged;
  // One that does not open is kept under another name, never overwritten.
  if (found.status == SealedText::Status::Damaged &&
      pageSetStoredAside(nameOf(path).c_str()) == 0) {
    return SealedChange::NotWritten;
  }
  const std::string file = inMemory(path);
  if (!writeSealedFile(file, password, *text)) return SealedChange::NotWritten;
  const std::string sealed = readWhole(file);
  std::remove(file.c_str());
  const bool stored =
      !sealed.empty() &&
      pageWriteStored(nameOf(path).c_str(), reinterpret_cast<const std::uint8_t*>(sealed.data()),
                      static_cast<int>(sealed.size())) != 0;
  return stored ? SealedChange::Written : SealedChange::NotWritten;
}

// The settings live in the page's storage as the same INI text the desktop
// keeps in its file.
Settings WebPlatform::savedSettings() {
  const std::optional<std::string> text = storedBytes(kSettingsName);
  if (!text) return {};
  const SettingsRead read = settingsFromText(*text);
  for (const std::string& problem : read.problems) complainAbout(kSettingsName, problem);
  return read.settings;
}

void WebPlatform::saveSettings(const Settings& settings) {
  const std::string text = textWithSettings(storedBytes(kSettingsName).value_or(""), settings);
  if (pageWriteStored(kSettingsName, reinterpret_cast<const std::uint8_t*>(text.data()),
                      static_cast<int>(text.size())) == 0) {
    complainAbout(kSettingsName, "cannot be stored");
  }
}

bool opensWith(const std::string& sealedBytes, const std::string& password) {
  return unsealed("check", sealedBytes, password).status == SealedText::Status::Opened;
}

}  // namespace vozi::web
