// Keeps a box from being closed by the key that led to it. A key held down
// repeats, and a key pressed twice in quick succession (a bounce, a double
// tap) lands in the box that the first press opened: without a guard that
// second press closes the box before the screen reader has said a word of it,
// and the player never learns who took the trick.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <chrono>

class QDialog;

namespace vozi {

class BoxKeyGuard final : public QObject {
 public:
  // A double tap or a bouncing key presses again within 50 to 250 ms; the
  // screen reader starts the box 100 to 350 ms after the key that opened it,
  // so a player who has heard its first words is past the guard and closes
  // it at once.
  static constexpr std::chrono::milliseconds kGuardTime{300};

  // Guards the box from now on, for as long as this object lives.
  explicit BoxKeyGuard(QDialog& box);
  ~BoxKeyGuard() override;
  BoxKeyGuard(const BoxKeyGuard&) = delete;
  BoxKeyGuard& operator=(const BoxKeyGuard&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  [[nodiscard]] bool isInBox(QObject* receiver) const;

  QDialog& box_;
  QElapsedTimer openFor_;
};

}  // namespace vozi
