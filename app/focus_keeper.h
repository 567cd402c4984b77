// Brings the keyboard back to the control the player was in, the card list
// during a hand or the status text, whenever a menu or a box lets it go.
// Qt leaves it on the menu bar after some ways out of a menu (a menu opened
// again from the bar, or Escape pressed twice), and on the menu bar again
// after a box opened from a menu: the keys of the card list then reach
// nothing, and the screen reader says nothing.
#pragma once

#include <QObject>
#include <QPointer>

class QMainWindow;
class QMenuBar;
class QWidget;

namespace vozi {

class FocusKeeper final : public QObject {
 public:
  // Watches the window, its menu bar and the menus already in it.
  FocusKeeper(QMainWindow& window, QWidget& cardList, QWidget& statusText);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Waits for the event loop: Qt finishes closing a menu or a box, and
  // hands the focus where it will, only after the event that started it.
  void giveFocusBackSoon();
  void giveFocusBack();
  [[nodiscard]] bool playerIsElsewhere() const;
  [[nodiscard]] QWidget& home() const;

  QMainWindow& window_;
  QMenuBar* menuBar_;
  QWidget& cardList_;
  QWidget& statusText_;
  QPointer<QWidget> lastControl_;
};

}  // namespace vozi
