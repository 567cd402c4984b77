// The game's desktop on Qt 6 Widgets: the main window's controls and menu,
// modal boxes, SDL sound, clock-seeded chance and the program's folder.
#pragma once

#include <QPointer>
#include <optional>
#include <string>
#include <vector>

#include "app/audio/sdl_audio.h"
#include "files/sealed_files.h"
#include "game/platform.h"
#include "game/random.h"

class QDialog;
class QInputDialog;
class QMessageBox;

namespace vozi {

class MainWindow;

class QtPlatform final : public Platform {
 public:
  // The sound plays the cues of "sounds/" in the current directory, which
  // must already be the program's folder. An installed game keeps its
  // ranking in the user's data folder instead of beside itself.
  explicit QtPlatform(std::string programDirectory, bool installed = false);
  ~QtPlatform() override;
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  // The window whose controls the game drives; it attaches itself.
  void attach(MainWindow& window);
  // Opens the sound device and decodes the cues on a thread of their own,
  // once the window is on the screen; music asked for before then starts
  // the moment the device is open, and a cue waits for it.
  void startSound() { audio_.openInBackground(); }

  // The window is going away: the open boxes close, and from now on every
  // box throws WindowClosing instead of showing.
  void beginClosing();
  [[nodiscard]] bool isClosing() const { return closing_; }
  [[nodiscard]] bool hasOpenBox() const { return !openBoxes_.empty(); }

  void setCaption(const std::string& caption) override;
  void languageChanged() override;
  void destroyWindow() override;

  void clearOptionList() override;
  void appendOptionLine(const std::string& line) override;
  void selectOptionLine(int index) override;
  void focusOptionList() override;
  void enableOptionList(bool enabled) override;

  void setText(const std::string& text) override;
  [[nodiscard]] std::string text() const override { return text_; }
  void focusTextBox() override;

  [[nodiscard]] bool isChecked(MenuItem item) const override;
  void setChecked(MenuItem item, bool checked) override;
  void enableMenuItem(MenuItem item, bool enabled) override;

  bool showMessage(const std::string& message, Buttons buttons) override;
  bool askText(const std::string& prompt, const std::string& title, std::string& text) override;
  [[nodiscard]] std::string keyName(const std::string& desktopKey) const override {
    return desktopKey;
  }
  void announce(const std::string& text) override;

  bool openWithDefaultHandler(const std::string& pathOrAddress) override;

  void playWav(const std::string& path) override;
  void loopMp3(const std::string& path) override;
  void stopAllAudio() override;
  void setVolume(SoundKind sound, int level) override;

  [[nodiscard]] SealedText readSealed(const std::string& path,
                                      const std::string& password) override;
  SealedChange changeSealed(const std::string& path, const std::string& password,
                            const SealedEdit& edit) override;

  // In the user's configuration folder ($XDG_CONFIG_HOME/vozi/settings.ini).
  [[nodiscard]] Settings savedSettings() override;
  void saveSettings(const Settings& settings) override;

  [[nodiscard]] Random& random() override { return random_; }
  [[nodiscard]] std::string programDirectory() const override { return programDirectory_; }

 private:
  [[nodiscard]] MainWindow& window() const;
  // Runs the box modally; throws WindowClosing when the window closes first.
  int runModal(QDialog& box);
  void giveKeyboardBackSoon();
  // The boxes live as long as the window and are shown again and again: a
  // screen reader still asking about a box just closed must find it there.
  QMessageBox& messageBox(Buttons buttons);
  QInputDialog& inputBox();

  std::string programDirectory_;
  SealedFiles files_;
  SdlAudio audio_;
  Random random_;
  MainWindow* window_ = nullptr;
  std::string text_;
  // The text box's text changed since the player last heard it.
  bool textUnheard_ = false;
  bool closing_ = false;
  std::vector<QPointer<QDialog>> openBoxes_;
  QPointer<QMessageBox> okBox_;
  QPointer<QMessageBox> okCancelBox_;
  QPointer<QInputDialog> inputBox_;
  std::optional<Settings> settings_;  // as last read or kept
};

}  // namespace vozi
