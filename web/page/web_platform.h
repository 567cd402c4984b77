// The game's desktop in a browser page. Each call is handed to the page's
// script (web/site/page.js), which owns the elements: the card list is a
// listbox, the status text a read-only text area, the menu bar a menubar,
// boxes are dialogs. A modal box suspends the game's chain of calls
// (Asyncify) until the player answers it; the page runs one chain at a time.
//
// The card list holds the whole hand, one option per card, the card under
// the cursor the active one: a screen reader then follows one option that
// stays while the player moves, chooses and plays, where a list rewritten
// line by line would take the reader's focus away at every key.
//
// The settings the game reads back (check marks) are kept here, so that
// reading them never crosses into the page. Sealed files live in the page's
// storage in exactly the desktop's format: they are sealed and opened by the
// desktop's own code, on a file in memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/game_state.h"
#include "game/platform.h"
#include "game/random.h"
#include "input/menu.h"

namespace vozi::web {

class WebPlatform final : public Platform {
 public:
  WebPlatform();

  // Chance from a seed the page keeps, in place of the clock's.
  void seedWith(std::uint64_t seed) { random_ = Random::seeded(seed); }

  // The game whose hand the card list shows.
  void listHandOf(const GameState& state) { listed_ = &state; }

  // The page is going away: boxes are no longer shown (each answers as if
  // closed with Escape) and nothing moves the focus.
  void beginClosing() { closing_ = true; }
  [[nodiscard]] bool isClosing() const { return closing_; }
  // The game asked for the window to be destroyed (退出(&X)).
  [[nodiscard]] bool wantsToClose() const { return wantsToClose_; }

  void setCaption(const std::string& caption) override;
  // The page's own texts follow the game's into the language chosen.
  void languageChanged() override;
  void destroyWindow() override { wantsToClose_ = true; }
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
  [[nodiscard]] std::string keyName(const std::string& desktopKey) const override;
  void announce(const std::string& text) override;
  bool openWithDefaultHandler(const std::string& pathOrAddress) override;
  void playWav(const std::string& path) override;
  void loopMp3(const std::string& path) override;
  void stopAllAudio() override;
  void setVolume(SoundKind sound, int level) override;
  [[nodiscard]] SealedText readSealed(const std::string& path,
                                      const std::string& password) override;
  // A page runs one chain of the game at a time, so no other chain of this
  // page comes between a change's read and its write; another tab's change
  // is kept out by the browser's lock of the site's storage (Web Locks),
  // waited for inside the chain as a box is.
  SealedChange changeSealed(const std::string& path, const std::string& password,
                            const SealedEdit& edit) override;
  [[nodiscard]] Settings savedSettings() override;
  void saveSettings(const Settings& settings) override;
  [[nodiscard]] Random& random() override { return random_; }
  // The site's own folder: help files are opened relative to the page.
  [[nodiscard]] std::string programDirectory() const override { return "."; }

 private:
  const GameState* listed_ = nullptr;
  std::string activeLine_;  // the line the game wrote, for the card under the cursor
  Random random_;
  std::string text_;
  std::array<bool, kMenuItemCount> checked_{};  // by MenuItem
  bool closing_ = false;
  bool wantsToClose_ = false;
};

// Whether the bytes are a sealed file that opens with the password: a file
// the player brings in is checked before it takes the ranking's place.
[[nodiscard]] bool opensWith(const std::string& sealedBytes, const std::string& password);

}  // namespace vozi::web
