// Space pressed, held and let go at set times, as a keyboard sends it, to
// whatever control has the keyboard then: for the tests of the guards that
// keep a key from acting where the player did not mean it.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>

namespace vozi {

// An X server's keyboard: the first repeat after 660 ms, then 25 a second.
inline constexpr int kRepeatDelay = 660;
inline constexpr int kRepeatInterval = 40;
inline constexpr int kHoldTime = 1500;

// X sends each repeat as a release and a press; Qt marks most as repeats,
// some not, and a screen reader's bridge may lose the mark.
enum class Repeats { Marked, Unmarked };

// The control the window system gives a key to: the open box's focused
// button, or the focused control of the window.
inline QWidget* keyboardOwner() {
  if (QWidget* box = QApplication::activeModalWidget())
    return box->focusWidget() != nullptr ? box->focusWidget() : box;
  return QApplication::focusWidget();
}

class KeyTrain {
 public:
  void at(int ms, QEvent::Type type, bool markedAsRepeat = false, QWidget* target = nullptr) {
    QTimer::singleShot(ms, &context_, [type, markedAsRepeat, target] {
      QWidget* receiver = target != nullptr ? target : keyboardOwner();
      if (receiver == nullptr) return;
      QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), markedAsRepeat);
      QApplication::sendEvent(receiver, &event);
    });
    end_ = std::max(end_, ms);
  }

  void tap(int ms, QWidget* target = nullptr) {
    at(ms, QEvent::KeyPress, false, target);
    at(ms + 20, QEvent::KeyRelease, false, target);
  }

  // Space goes down at `start`, repeats for the hold, and comes up.
  void hold(int start, Repeats repeats) {
    at(start, QEvent::KeyPress);
    for (int t = start + kRepeatDelay; t < start + kHoldTime; t += kRepeatInterval) {
      at(t, QEvent::KeyRelease, repeats == Repeats::Marked);
      at(t, QEvent::KeyPress, repeats == Repeats::Marked);
    }
    at(start + kHoldTime, QEvent::KeyRelease);
  }

  [[nodiscard]] int end() const { return end_; }

 private:
  QObject context_;  // keys not yet sent go with the train
  int end_ = 0;
};

}  // namespace vozi
