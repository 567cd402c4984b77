#include "tools/headless/headless_platform.h"

#include <algorithm>

#include "files/sealed_files.h"
#include "view/sound.h"

namespace vozi {

// The same seed gives the same Random sequence, so runs repeat exactly.
HeadlessPlatform::HeadlessPlatform(std::uint64_t seed) : random_(Random::seeded(seed)) {}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::keepFilesIn(const std::string& folder) {
  // Sets the program directory too, and from now on readSealed and changeSealed ignore files,
  // damagedFiles and filesNotRead.
  directory = folder;
  diskFiles_ = std::make_unique<SealedFiles>(SealedFiles::Folders{folder, folder, true});
}

void HeadlessPlatform::record(Call call) {
  // The listener sees each call before it is moved into the log.
  if (onCall) onCall(call);
  if (keepLog) calls.push_back(std::move(call));
}

std::vector<std::string> HeadlessPlatform::cues() const {
  std::vector<std::string> names;
  // These readers scan the log only, so they come back empty when keepLog is off or after
  // clearLog.
  for (const Call& call : calls)
    if (call.kind == CallKind::PlayWav) names.push_back(soundName(call.text));
  return names;
}

std::vector<std::string> HeadlessPlatform::music() const {
  std::vector<std::string> names;
  for (const Call& call : calls)
    if (call.kind == CallKind::LoopMp3) names.push_back(soundName(call.text));
  return names;
}

std::vector<std::string> HeadlessPlatform::messages() const {
  std::vector<std::string> texts;
  for (const Call& call : calls)
    if (call.kind == CallKind::Message) texts.push_back(call.text);
  return texts;
}

std::vector<std::string> HeadlessPlatform::notices() const {
  std::vector<std::string> texts;
  for (const Call& call : calls)
    if (call.kind == CallKind::Announce) texts.push_back(call.text);
  return texts;
}

std::vector<const Call*> HeadlessPlatform::callsOf(CallKind kind) const {
  std::vector<const Call*> found;
  for (const Call& call : calls)
    if (call.kind == kind) found.push_back(&call);
  return found;
}

bool HeadlessPlatform::isEnabled(MenuItem item) const {
  const auto it = enabled.find(item);
  // An item never set counts as enabled, while isChecked treats one never set as unchecked.
  return it == enabled.end() || it->second;
}

void HeadlessPlatform::setCaption(const std::string& caption) {
  if (listening()) record({CallKind::Caption, caption, {}, 0, {}});
}

void HeadlessPlatform::destroyWindow() {
  windowDestroyed = true;
  if (listening()) record({CallKind::DestroyWindow, {}, {}, 0, {}});
}

void HeadlessPlatform::clearOptionList() {
  optionLines.clear();
  selectedLine = -1;
  if (listening()) record({CallKind::ClearList, {}, {}, 0, {}});
}

void HeadlessPlatform::appendOptionLine(const std::string& line) {
  optionLines.push_back(line);
  if (listening()) record({CallKind::AppendLine, line, {}, 0, {}});
}

void HeadlessPlatform::selectOptionLine(int index) {
  // Clamps only from above: with 3 lines, selecting 7 leaves 2 while the log keeps 7. An empty
  // list gives -1.
  selectedLine = std::min(index, static_cast<int>(optionLines.size()) - 1);
  if (listening()) record({CallKind::SelectLine, {}, {}, index, {}});
}

void HeadlessPlatform::focusOptionList() {
  optionListFocused = true;
  if (listening()) record({CallKind::FocusList, {}, {}, 0, {}});
}

void HeadlessPlatform::enableOptionList(bool enabledFlag) {
  optionListEnabled = enabledFlag;
  if (listening()) record({CallKind::EnableList, {}, {}, enabledFlag ? 1 : 0, {}});
}

void HeadlessPlatform::setText(const std::string& newText) {
  textBoxText = newText;
  if (listening()) record({CallKind::SetText, newText, {}, 0, {}});
}

void HeadlessPlatform::focusTextBox() {
  optionListFocused = false;
  if (listening()) record({CallKind::FocusText, {}, {}, 0, {}});
}

bool HeadlessPlatform::isChecked(MenuItem item) const {
  const auto it = checked.find(item);
  return it != checked.end() && it->second;
}

void HeadlessPlatform::setChecked(MenuItem item, bool checkedFlag) {
  checked[item] = checkedFlag;
  // Packs item and flag into one number: item 3 checked gives 7, so number / 2 is the item and
  // number % 2 the flag.
  if (listening())
    record({CallKind::SetChecked, {}, {}, static_cast<int>(item) * 2 + (checkedFlag ? 1 : 0), {}});
}

void HeadlessPlatform::enableMenuItem(MenuItem item, bool enabledFlag) {
  enabled[item] = enabledFlag;
  if (listening())
    record({CallKind::EnableMenu, {}, {}, static_cast<int>(item) * 2 + (enabledFlag ? 1 : 0), {}});
}

void HeadlessPlatform::closeIfDue() {
  // Zero means never close. The count drops with each box until it reaches 1, which throws and
  // stays there, so every later box throws too. With 2, the next box passes and the one after
  // throws.
  if (closeAtBox == 0) return;
  if (closeAtBox == 1) {
    windowDestroyed = true;
    throw WindowClosing{};
  }
  --closeAtBox;
}

bool HeadlessPlatform::showMessage(const std::string& message, Buttons buttons) {
  bool ok = true;
  // Only boxes with Cancel use up the script; an OK-only box answers true and leaves the queue
  // untouched.
  if (buttons == Buttons::OkCancel && !messageAnswers.empty()) {
    ok = messageAnswers.front();
    messageAnswers.pop_front();
  }
  // Logged before closeIfDue, so the box that closes the window still appears in the log.
  if (listening())
    record(
        {CallKind::Message, message, buttons == Buttons::Ok ? "ok" : "okcancel", ok ? 1 : 0, {}});
  closeIfDue();
  return ok;
}

bool HeadlessPlatform::askText(const std::string& prompt, const std::string& title,
                               std::string& text) {
  // The script takes precedence over defaultInput. A cancelled box logs 0 with an empty answer and
  // leaves `text` as it was.
  std::optional<std::string> answer = defaultInput;
  if (!inputAnswers.empty()) {
    answer = inputAnswers.front();
    inputAnswers.pop_front();
  }
  if (listening()) record({CallKind::Input, prompt, title, answer ? 1 : 0, answer.value_or("")});
  closeIfDue();
  if (answer) text = *answer;
  return answer.has_value();
}

std::string HeadlessPlatform::keyName(const std::string& desktopKey) const {
  const auto it = keyNames.find(desktopKey);
  // A key with no edition name keeps its desktop name.
  return it == keyNames.end() ? desktopKey : it->second;
}

void HeadlessPlatform::announce(const std::string& text) {
  if (listening()) record({CallKind::Announce, text, {}, 0, {}});
}

bool HeadlessPlatform::openWithDefaultHandler(const std::string& pathOrAddress) {
  if (listening()) record({CallKind::Open, pathOrAddress, {}, failOpens ? 0 : 1, {}});
  return !failOpens;
}

void HeadlessPlatform::playWav(const std::string& path) {
  if (listening()) record({CallKind::PlayWav, path, {}, 0, {}});
}

void HeadlessPlatform::loopMp3(const std::string& path) {
  if (listening()) record({CallKind::LoopMp3, path, {}, 0, {}});
}

SealedText HeadlessPlatform::readSealed(const std::string& path, const std::string& password) {
  if (listening()) record({CallKind::ReadSealed, path, {}, 0, {}});
  // The password is only passed to the disk files; the memory store ignores it.
  if (diskFiles_) return diskFiles_->read(path, password);
  return stored(path);
}

SealedText HeadlessPlatform::stored(const std::string& path) const {
  // NotRead outranks Damaged, which outranks Missing, so a path that is both in files and
  // damagedFiles reads as Damaged.
  if (filesNotRead.count(path) > 0) return {SealedText::Status::NotRead, {}};
  if (damagedFiles.count(path) > 0) return {SealedText::Status::Damaged, {}};
  const auto file = files.find(path);
  if (file == files.end()) return {SealedText::Status::Missing, {}};
  return {SealedText::Status::Opened, file->second};
}

SealedChange HeadlessPlatform::changeSealed(const std::string& path, const std::string& password,
                                            const SealedEdit& edit) {
  if (diskFiles_) {
    std::optional<std::string> written;
    // Captures what the edit returned, so a write is logged only when the edit produced text, with
    // 1 only if the disk reports Written.
    const SealedChange change = diskFiles_->change(path, password, [&](const SealedText& found) {
      written = edit(found);
      return written;
    });
    if (written && listening()) {
      record({CallKind::WriteSealed, path, *written, change == SealedChange::Written ? 1 : 0, {}});
    }
    return change;
  }
  const SealedText found = stored(path);
  // An unreadable file never reaches the edit. Damaged and Missing files do, so an edit can
  // rebuild them.
  if (found.status == SealedText::Status::NotRead) return SealedChange::NotRead;
  const std::optional<std::string> text = edit(found);
  // An edit that declines changes nothing and logs nothing.
  if (!text) return SealedChange::Unchanged;
  if (listening()) record({CallKind::WriteSealed, path, *text, failSealedWrites ? 0 : 1, {}});
  // A failed write is logged with 0 and leaves memory, damagedFiles and setAside untouched.
  if (failSealedWrites) return SealedChange::NotWritten;
  // Writing over a damaged file repairs it and lists the path in setAside.
  if (damagedFiles.erase(path) > 0) setAside.push_back(path);
  files[path] = *text;
  return SealedChange::Written;
}

void HeadlessPlatform::stopAllAudio() {
  if (listening()) record({CallKind::StopAll, {}, {}, 0, {}});
}

void HeadlessPlatform::setVolume(SoundKind sound, int level) {
  if (listening())
    record({CallKind::Volume, sound == SoundKind::Music ? "music" : "cues", {}, level, {}});
}

}  // namespace vozi
