/*
 * Carries out the game's desktop calls with no window: text, list lines, boxes, the name box and
 * sounds are passed on to the listener when one is set, menu check and enable states are kept in
 * two maps, and sealed files go through a SealedFiles built from the run's folder, with random
 * numbers from a generator seeded by the run's seed.
 */
#include "tools/sim/headless_platform.h"

#include "view/sound.h"

namespace vozi::sim {

HeadlessPlatform::HeadlessPlatform(std::uint64_t seed, const std::string& folder)
    : folder_(folder), files_({folder, folder, true}), random_(Random::seeded(seed)) {}

bool HeadlessPlatform::isEnabled(MenuItem item) const {
  // An item never passed to enableMenuItem counts as enabled.
  const auto it = enabled_.find(item);
  return it == enabled_.end() || it->second;
}

void HeadlessPlatform::appendOptionLine(const std::string& line) {
  if (listener) listener->listLine(line);
}

void HeadlessPlatform::setText(const std::string& newText) {
  text_ = newText;
  if (listener) listener->text(newText);
}

bool HeadlessPlatform::isChecked(MenuItem item) const {
  // An item never passed to setChecked counts as unchecked.
  const auto it = checked_.find(item);
  return it != checked_.end() && it->second;
}

bool HeadlessPlatform::showMessage(const std::string& message, Buttons buttons) {
  bool ok = true;
  // A set answer is used by one OK/Cancel box only; it is cleared after every such box, so the
  // next one is answered OK again.
  if (buttons == Buttons::OkCancel && nextOkCancelAnswer) ok = *nextOkCancelAnswer;
  if (buttons == Buttons::OkCancel) nextOkCancelAnswer.reset();
  if (listener) listener->message(message, buttons, ok);
  return ok;
}

bool HeadlessPlatform::askText(const std::string& prompt, const std::string& title,
                               std::string& text) {
  // Whatever the caller put in `text` is replaced, and the box always counts as answered.
  text = "玩家";
  if (listener) listener->input(prompt, title, text);
  return true;
}

void HeadlessPlatform::playWav(const std::string& path) {
  if (listener) listener->cue(soundName(path));
}

void HeadlessPlatform::loopMp3(const std::string& path) {
  if (listener) listener->music(soundName(path));
}

void HeadlessPlatform::stopAllAudio() {
  if (listener) listener->stop();
}

SealedText HeadlessPlatform::readSealed(const std::string& path, const std::string& password) {
  return files_.read(path, password);
}

SealedChange HeadlessPlatform::changeSealed(const std::string& path, const std::string& password,
                                            const SealedEdit& edit) {
  return files_.change(path, password, edit);
}

}  // namespace vozi::sim
