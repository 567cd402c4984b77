// Everything the game needs from the desktop, in one interface: the window and
// its two controls, the menu items, modal boxes, audio, random numbers, the
// program's directory, password-protected files. The game never reaches the desktop any other way,
// so it runs the same in the Qt window, in tests and in the headless simulator.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/settings.h"

namespace vozi {

class Random;

enum class MenuItem {
  StartMatch,    // 开始牌局(&B)
  Exit,          // 退出(&X)
  Music,         // 游戏音乐(&M)
  ShowNames,     // 显示牌家姓名(&N)
  QuickPlay,     // 快速出牌(&K)
  MusicQuieter,  // 音乐音量减小(&-)
  MusicLouder,   // 音乐音量增大(&=)
  CuesQuieter,   // 音效音量减小(&[)
  CuesLouder,    // 音效音量增大(&])
  ScoreTable,    // 查看分数表(&V)
  Ranking,       // 排行榜(&R)
  WebPage,       // the web-page entry of 帮助(&H)
  Readme,        // 游戏说明(&I)
  Instructions,  // 游戏技巧(&S)
  About,         // 关于(&A)
  Language,      // 语言：中文(&L), the last of 操作(&O)
};

enum class Buttons { Ok, OkCancel };

// The two sounds the player sets apart: the music, and the cues.
enum class SoundKind { Music, Cues };

// Thrown out of a modal box when the window closes while the box is open (or
// when a box is asked for while the window is closing), so that the game's
// chain of calls unwinds back to the window's handler that started it; see
// showMessage below.
struct WindowClosing {};

// The plain text of a password-protected file, as the desktop found it.
struct SealedText {
  enum class Status {
    Opened,
    Missing,
    // There, but never a file of ours: read whole and damaged or sealed with
    // another password, or too large, or not a plain file at all.
    Damaged,
    // There, perhaps good, but not readable now (an I/O or permission error,
    // too many open files): nothing may be built on it, and it is never
    // set aside or written over.
    NotRead,
  };
  Status status = Status::Missing;
  std::string text;  // UTF-8, when opened
};

// What became of a change to a password-protected file.
enum class SealedChange {
  Written,
  Unchanged,   // the change asked for no write
  NotRead,     // the file did not read now: nothing was built on it or written
  NotWritten,  // the lock or the write failed: the file is as it was
};

// Given the file as it is found, the text to put in its place; nothing to
// leave it as it is.
using SealedEdit = std::function<std::optional<std::string>(const SealedText& found)>;

// Virtual-key codes of the card list, as the desktop reports them.
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyF1 = 112;
inline constexpr int kKeyEquals = 187;
inline constexpr int kKeyMinus = 189;
inline constexpr int kKeyOpenBracket = 219;
inline constexpr int kKeyCloseBracket = 221;
// Digits and letters of the main keyboard come as their ASCII codes: '1', 'T'.

// Modifier mask of a key press: the sum of the keys held.
inline constexpr int kModCtrl = 1;
inline constexpr int kModShift = 2;
inline constexpr int kModAlt = 4;

class Platform {
 public:
  virtual ~Platform() = default;

  // Window.
  virtual void setCaption(const std::string& caption) = 0;
  // The language has just changed (see game/language.h): the desktop names
  // its menus, its controls and its buttons anew. The game rewrites its own
  // texts on the screen itself.
  virtual void languageChanged() {}
  virtual void destroyWindow() = 0;

  // The one-line card list `optionList`.
  virtual void clearOptionList() = 0;
  virtual void appendOptionLine(const std::string& line) = 0;
  virtual void selectOptionLine(int index) = 0;  // 0-based; past the end selects the last
  virtual void focusOptionList() = 0;
  virtual void enableOptionList(bool enabled) = 0;

  // The read-only text box `textBox`.
  virtual void setText(const std::string& text) = 0;
  [[nodiscard]] virtual std::string text() const = 0;
  virtual void focusTextBox() = 0;

  // Menu items.
  [[nodiscard]] virtual bool isChecked(MenuItem item) const = 0;
  virtual void setChecked(MenuItem item, bool checked) = 0;
  virtual void enableMenuItem(MenuItem item, bool enabled) = 0;

  // Modal boxes. showMessage returns true for OK, false for Cancel. askText
  // stores the entered text into `text` on OK and leaves it alone on Cancel.
  //
  // A modal call may never return: when the window is closed under a box,
  // the desktop unwinds the game's whole chain of calls from inside it by
  // throwing WindowClosing, which the window's handlers catch, and
  // then runs the window-destroyed handler, which saves the ranking. So the
  // game leaves its state whole before every box (a ranking entry complete in
  // its slot, a card either in the hand or in the trick), never half changed.
  virtual bool showMessage(const std::string& message, Buttons buttons) = 0;
  virtual bool askText(const std::string& prompt, const std::string& title, std::string& text) = 0;

  // How this edition names a key for the player: the desktop's own name
  // ("Ctrl+N"; "Alt", the key of the menu bar), or the key that stands in for
  // it where that one belongs to someone else (a browser keeps Ctrl+N).
  [[nodiscard]] virtual std::string keyName(const std::string& desktopKey) const = 0;

  // Speaks a short text at once, without a box and without moving the
  // keyboard focus; where the desktop can, a newer notice cuts an older one
  // short rather than waiting behind it.
  virtual void announce(const std::string& text) = 0;

  // Opens a file or a web address in the program the desktop chooses for it.
  // False when the desktop reports that it could not; a file that does not
  // exist may still open (an empty document) or fail later, unreported.
  virtual bool openWithDefaultHandler(const std::string& pathOrAddress) = 0;

  // Audio: paths are relative to the current directory. A missing or broken
  // file plays nothing. None of these waits for a sound to end.
  virtual void playWav(const std::string& path) = 0;
  virtual void loopMp3(const std::string& path) = 0;
  virtual void stopAllAudio() = 0;
  // How loud the music or the cues play from now on, what is playing
  // included: a level from 0 (silent) to kLoudestVolume (as recorded), in
  // steps of equal loudness (volumeGain in view/sound.h).
  virtual void setVolume(SoundKind sound, int level) = 0;

  // Password-protected files, read and written whole (see
  // records/protected_file.h). changeSealed is the one way to write: under a
  // lock that every copy of the game takes on the file, it reads the file
  // afresh, hands it to `edit`, and puts the text that comes back in its place
  // all at once or not at all; so two windows never write over each other's
  // results. A file that does not read now is not handed on, nor written; a
  // damaged one is kept under another name before it is replaced.
  [[nodiscard]] virtual SealedText readSealed(const std::string& path,
                                              const std::string& password) = 0;
  virtual SealedChange changeSealed(const std::string& path, const std::string& password,
                                    const SealedEdit& edit) = 0;

  // The player's settings as they were last kept, or the defaults when none
  // were kept or what was kept does not read (the desktop says why, on the
  // side, and the game goes on). saveSettings keeps them for the next run; a
  // failure is the desktop's to report, never the game's to stop for.
  [[nodiscard]] virtual Settings savedSettings() = 0;
  virtual void saveSettings(const Settings& settings) = 0;

  [[nodiscard]] virtual Random& random() = 0;
  [[nodiscard]] virtual std::string programDirectory() const = 0;
};

}  // namespace vozi
