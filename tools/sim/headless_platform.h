// The desktop of a headless run: no window and no sound, but the game's own
// files on the disk, in a folder of the run's own. Boxes are answered OK,
// unless the player has set the answer of the next box that offers Cancel;
// the name box is answered "玩家". A listener hears what a player would see
// and hear, in order.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/files/sealed_files.h"
#include "game/platform.h"
#include "game/random.h"

namespace vozi::sim {

class DesktopListener {
 public:
  virtual ~DesktopListener() = default;
  // `answeredOk` is the button pressed; only a box with Cancel has a choice.
  virtual void message(const std::string& text, Buttons buttons, bool answeredOk) = 0;
  virtual void input(const std::string& prompt, const std::string& title,
                     const std::string& answer) = 0;
  virtual void cue(const std::string& name) = 0;
  virtual void music(const std::string& name) = 0;
  virtual void stop() = 0;
  virtual void listLine(const std::string& line) = 0;
  virtual void text(const std::string& text) = 0;
};

class HeadlessPlatform final : public Platform {
 public:
  HeadlessPlatform(std::uint64_t seed, const std::string& folder);

  DesktopListener* listener = nullptr;
  // The answer to the next box with OK and Cancel; OK when not set.
  std::optional<bool> nextOkCancelAnswer;

  [[nodiscard]] bool isEnabled(MenuItem item) const;

  void setCaption(const std::string&) override {}
  void destroyWindow() override {}
  void clearOptionList() override {}
  void appendOptionLine(const std::string& line) override;
  void selectOptionLine(int) override {}
  void focusOptionList() override {}
  void enableOptionList(bool) override {}
  void setText(const std::string& newText) override;
  [[nodiscard]] std::string text() const override { return text_; }
  void focusTextBox() override {}
  [[nodiscard]] bool isChecked(MenuItem item) const override;
  void setChecked(MenuItem item, bool checked) override { checked_[item] = checked; }
  void enableMenuItem(MenuItem item, bool enabled) override { enabled_[item] = enabled; }
  bool showMessage(const std::string& message, Buttons buttons) override;
  bool askText(const std::string& prompt, const std::string& title, std::string& text) override;
  bool openWithDefaultHandler(const std::string&) override { return true; }
  void playWav(const std::string& path) override;
  void loopMp3(const std::string& path) override;
  void stopAllAudio() override;
  [[nodiscard]] SealedText readSealed(const std::string& path,
                                      const std::string& password) override;
  SealedChange changeSealed(const std::string& path, const std::string& password,
                            const SealedEdit& edit) override;
  [[nodiscard]] Random& random() override { return random_; }
  [[nodiscard]] std::string programDirectory() const override { return folder_; }

 private:
  std::string folder_;
  SealedFiles files_;
  Random random_;
  std::string text_;
  std::map<MenuItem, bool> checked_;
  std::map<MenuItem, bool> enabled_;
};

}  // namespace vozi::sim
