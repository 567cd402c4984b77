// The desktop without a screen, for the tests and the simulator: every call
// the game makes is logged in order and handed to a listener as it happens,
// what the window would show is kept, and message and input boxes are
// answered from a script. Protected files live in memory, where a test can
// break them, or in a folder on the disk as the desktop keeps them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/platform.h"
#include "game/random.h"

namespace vozi {

class SealedFiles;

enum class CallKind {
  Caption,
  DestroyWindow,
  ClearList,
  AppendLine,
  SelectLine,
  FocusList,
  EnableList,
  SetText,
  FocusText,
  SetChecked,
  EnableMenu,
  Message,
  Input,
  Announce,
  Open,
  PlayWav,
  LoopMp3,
  StopAll,
  Volume,
  ReadSealed,
  WriteSealed,
};

struct Call {
  CallKind kind;
  std::string text;    // caption, line, text, message, prompt, path
  std::string detail;  // input title; "ok" / "okcancel" for messages
  int number = 0;      // selection; enabled, checked or opened flag; menu item; message answer
  std::string answer;  // what an input box gave back
};

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(std::uint64_t seed = 1);
  ~HeadlessPlatform() override;

  // From now on the protected files are read from and written to this folder
  // on the disk, as the desktop does it, instead of memory.
  void keepFilesIn(const std::string& folder);

  // Script: answers for the boxes that offer Cancel (true = OK) and for input
  // boxes (nullopt = Cancel), used in order. A box with OK alone is always
  // answered OK. When a script runs out, boxes answer OK and input boxes
  // answer `defaultInput`.
  std::deque<bool> messageAnswers;
  std::deque<std::optional<std::string>> inputAnswers;
  std::string defaultInput = "玩家";

  // The log; switched off for long runs, where `onCall` listens instead.
  std::vector<Call> calls;
  bool keepLog = true;
  std::function<void(const Call&)> onCall;

  // What the window would show now.
  std::vector<std::string> optionLines;
  int selectedLine = -1;
  bool optionListEnabled = true;
  bool optionListFocused = false;
  std::string textBoxText;
  std::map<MenuItem, bool> checked;
  std::map<MenuItem, bool> enabled;
  bool windowDestroyed = false;
  // How this edition names a key, where it differs from the desktop.
  std::map<std::string, std::string> keyNames;

  // Names of the cues and music started, in order ("sounds/x.wav" gives "x").
  [[nodiscard]] std::vector<std::string> cues() const;
  [[nodiscard]] std::vector<std::string> music() const;
  [[nodiscard]] std::vector<std::string> messages() const;
  [[nodiscard]] std::vector<const Call*> callsOf(CallKind kind) const;
  void clearLog() { calls.clear(); }
  [[nodiscard]] bool isEnabled(MenuItem item) const;

  void setCaption(const std::string& caption) override;
  void destroyWindow() override;
  void clearOptionList() override;
  void appendOptionLine(const std::string& line) override;
  void selectOptionLine(int index) override;
  void focusOptionList() override;
  void enableOptionList(bool enabledFlag) override;
  void setText(const std::string& newText) override;
  [[nodiscard]] std::string text() const override { return textBoxText; }
  void focusTextBox() override;
  [[nodiscard]] bool isChecked(MenuItem item) const override;
  void setChecked(MenuItem item, bool checkedFlag) override;
  void enableMenuItem(MenuItem item, bool enabledFlag) override;
  bool showMessage(const std::string& message, Buttons buttons) override;
  bool askText(const std::string& prompt, const std::string& title, std::string& text) override;
  [[nodiscard]] std::string keyName(const std::string& desktopKey) const override;
  void announce(const std::string& text) override;
  [[nodiscard]] std::vector<std::string> notices() const;
  bool openWithDefaultHandler(const std::string& pathOrAddress) override;
  void playWav(const std::string& path) override;
  void loopMp3(const std::string& path) override;
  void stopAllAudio() override;
  // Logged as "music" or "cues", the level as its number.
  void setVolume(SoundKind sound, int level) override;
  [[nodiscard]] SealedText readSealed(const std::string& path,
                                      const std::string& password) override;
  SealedChange changeSealed(const std::string& path, const std::string& password,
                            const SealedEdit& edit) override;
  [[nodiscard]] Settings savedSettings() override { return keptSettings; }
  void saveSettings(const Settings& settings) override { keptSettings = settings; }
  [[nodiscard]] Random& random() override { return random_; }
  [[nodiscard]] std::string programDirectory() const override { return directory; }

  // The settings kept between runs, in memory.
  Settings keptSettings;

  std::string directory = "/vozi";

  // Protected files in memory, as their plain text. A path in
  // `damagedFiles` is there but does not open; writing it keeps the old file
  // aside (listed in `setAside`) as the desktop does. A path in `filesNotRead`
  // cannot be read now (an I/O error) and is never written. A test can make
  // writes fail.
  std::map<std::string, std::string> files;
  std::set<std::string> damagedFiles;
  std::set<std::string> filesNotRead;
  std::vector<std::string> setAside;
  bool failSealedWrites = false;

  // The desktop finds no program for the files and addresses handed to it.
  bool failOpens = false;

  // Closes the window under the n-th box from now (1 = the next one): that box
  // and every later one throw WindowClosing.
  int closeAtBox = 0;

 private:
  [[nodiscard]] bool listening() const { return keepLog || onCall != nullptr; }
  void closeIfDue();
  [[nodiscard]] SealedText stored(const std::string& path) const;
  void record(Call call);
  Random random_;
  std::unique_ptr<SealedFiles> diskFiles_;
};

}  // namespace vozi
