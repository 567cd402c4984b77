/*
 * Stands in for the platform in tests: each call updates fields that tests read back (option
 * lines, text box, menu marks, stored files) or answers from queued replies, and while listening()
 * it also logs a Call. The log is filtered by kind through cues, music, messages and callsOf.
 * Message and input boxes count down closeAtBox to simulate the window closing mid-dialog. Sealed
 * files live in maps, and stored decides a path's status for both reading and changing.
 */
#include "tests/support/recording_platform.h"

#include <algorithm>

#include "view/sound.h"

namespace vozi {

RecordingPlatform::RecordingPlatform(std::uint64_t seed) : random_(Random::seeded(seed)) {}

// onCall sees each call even when keepLog is off, and sees it before it enters the log.
void RecordingPlatform::record(Call call) {
  if (onCall) onCall(call);
  if (keepLog) calls.push_back(std::move(call));
}

std::vector<std::string> RecordingPlatform::cues() const {
  std::vector<std::string> names;
  for (const Call& call : calls)
    if (call.kind == CallKind::PlayWav) names.push_back(soundName(call.text));
  return names;
}

std::vector<std::string> RecordingPlatform::music() const {
  std::vector<std::string> names;
  for (const Call& call : calls)
    if (call.kind == CallKind::LoopMp3) names.push_back(soundName(call.text));
  return names;
}

std::vector<std::string> RecordingPlatform::messages() const {
  std::vector<std::string> texts;
  for (const Call& call : calls)
    if (call.kind == CallKind::Message) texts.push_back(call.text);
  return texts;
}

std::vector<const Call*> RecordingPlatform::callsOf(CallKind kind) const {
  std::vector<const Call*> found;
  for (const Call& call : calls)
    if (call.kind == kind) found.push_back(&call);
  return found;
}

// An item never set counts as enabled, while isChecked treats an unset item as unchecked.
bool RecordingPlatform::isEnabled(MenuItem item) const {
  const auto it = enabled.find(item);
  return it == enabled.end() || it->second;
}

void RecordingPlatform::setCaption(const std::string& caption) {
  if (listening()) record({CallKind::Caption, caption, {}, 0, {}});
}

void RecordingPlatform::destroyWindow() {
  windowDestroyed = true;
  if (listening()) record({CallKind::DestroyWindow, {}, {}, 0, {}});
}

void RecordingPlatform::clearOptionList() {
  optionLines.clear();
  selectedLine = -1;
  if (listening()) record({CallKind::ClearList, {}, {}, 0, {}});
}

void RecordingPlatform::appendOptionLine(const std::string& line) {
  optionLines.push_back(line);
  if (listening()) record({CallKind::AppendLine, line, {}, 0, {}});
}

void RecordingPlatform::selectOptionLine(int index) {
  selectedLine = std::min(index, static_cast<int>(optionLines.size()) - 1);
  if (listening()) record({CallKind::SelectLine, {}, {}, index, {}});
}

void RecordingPlatform::focusOptionList() {
  optionListFocused = true;
  if (listening()) record({CallKind::FocusList, {}, {}, 0, {}});
}

void RecordingPlatform::enableOptionList(bool enabledFlag) {
  optionListEnabled = enabledFlag;
  if (listening()) record({CallKind::EnableList, {}, {}, enabledFlag ? 1 : 0, {}});
}

void RecordingPlatform::setText(const std::string& newText) {
  textBoxText = newText;
  if (listening()) record({CallKind::SetText, newText, {}, 0, {}});
}

void RecordingPlatform::focusTextBox() {
  optionListFocused = false;
  if (listening()) record({CallKind::FocusText, {}, {}, 0, {}});
}

bool RecordingPlatform::isChecked(MenuItem item) const {
  const auto it = checked.find(item);
  return it != checked.end() && it->second;
}

void RecordingPlatform::setChecked(MenuItem item, bool checkedFlag) {
  checked[item] = checkedFlag;
  // Item and flag share one number, item * 2 + flag: item 3 checked logs 7, so value / 2 is the
  // item and value % 2 the flag.
  if (listening())
    record({CallKind::SetChecked, {}, {}, static_cast<int>(item) * 2 + (checkedFlag ? 1 : 0), {}});
}

void RecordingPlatform::enableMenuItem(MenuItem item, bool enabledFlag) {
  enabled[item] = enabledFlag;
  if (listening())
    record({CallKind::EnableMenu, {}, {}, static_cast<int>(item) * 2 + (enabledFlag ? 1 : 0), {}});
}

// 0 never closes; otherwise the box at which the count reaches 1 throws. With closeAtBox 2, the
// first box leaves 1 and the second throws.
void RecordingPlatform::closeIfDue() {
  if (closeAtBox == 0) return;
  if (closeAtBox == 1) {
    windowDestroyed = true;
    throw WindowClosed{};
  }
  --closeAtBox;
}

// A queued answer is consumed even by an Ok box, which still returns true whatever was queued.
bool RecordingPlatform::showMessage(const std::string& message, Buttons buttons) {
  bool ok = true;
  if (!messageAnswers.empty()) {
    ok = messageAnswers.front();
    messageAnswers.pop_front();
  }
  if (buttons == Buttons::Ok) ok = true;
  // Logged before closeIfDue, so a box that closes the window still appears in the log.
  if (listening())
    record(
        {CallKind::Message, message, buttons == Buttons::Ok ? "ok" : "okcancel", ok ? 1 : 0, {}});
  closeIfDue();
  return ok;
}

bool RecordingPlatform::askText(const std::string& prompt, const std::string& title,
                                std::string& text) {
  // With no queued answer defaultInput decides; an empty optional means the box was cancelled, and
  // text is then left untouched.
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

bool RecordingPlatform::openWithDefaultHandler(const std::string& pathOrAddress) {
  if (listening()) record({CallKind::Open, pathOrAddress, {}, failOpens ? 0 : 1, {}});
  return !failOpens;
}

void RecordingPlatform::playWav(const std::string& path) {
  if (listening()) record({CallKind::PlayWav, path, {}, 0, {}});
}

void RecordingPlatform::loopMp3(const std::string& path) {
  if (listening()) record({CallKind::LoopMp3, path, {}, 0, {}});
}

SealedText RecordingPlatform::readSealed(const std::string& path, const std::string& /*password*/) {
  if (listening()) record({CallKind::ReadSealed, path, {}, 0, {}});
  return stored(path);
}

// The checks run in this order, so a path both unread and damaged reports NotRead.
SealedText RecordingPlatform::stored(const std::string& path) const {
  if (filesNotRead.count(path) > 0) return {SealedText::Status::NotRead, {}};
  if (damagedFiles.count(path) > 0) return {SealedText::Status::Damaged, {}};
  const auto file = files.find(path);
  if (file == files.end()) return {SealedText::Status::Missing, {}};
  return {SealedText::Status::Opened, file->second};
}

SealedChange RecordingPlatform::changeSealed(const std::string& path,
                                             const std::string& /*password*/,
                                             const SealedEdit& edit) {
  // Only NotRead stops here: the edit also sees Missing and Damaged results, and a nullopt from it
  // leaves everything unchanged and unlogged.
  const SealedText found = stored(path);
  if (found.status == SealedText::Status::NotRead) return SealedChange::NotRead;
  const std::optional<std::string> text = edit(found);
  if (!text) return SealedChange::Unchanged;
  if (listening()) record({CallKind::WriteSealed, path, *text, failSealedWrites ? 0 : 1, {}});
  // A failed write is logged with 0 but leaves the file and its damage mark as they were.
  if (failSealedWrites) return SealedChange::NotWritten;
  // A successful write over a damaged file clears the damage and notes the path in setAside.
  if (damagedFiles.erase(path) > 0) setAside.push_back(path);
  files[path] = *text;
  return SealedChange::Written;
}

void RecordingPlatform::stopAllAudio() {
  if (listening()) record({CallKind::StopAll, {}, {}, 0, {}});
}

}  // namespace vozi
