#include "app/focus_keeper.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace vozi {

FocusKeeper::FocusKeeper(QMainWindow& window, QWidget& cardList, QWidget& statusText)
    : QObject(&window),
      window_(window),
      menuBar_(window.menuBar()),
      cardList_(cardList),
      statusText_(statusText) {
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now == &cardList_ || now == &statusText_) lastControl_ = now;
  });
  window_.installEventFilter(this);
  menuBar_->installEventFilter(this);
  for (QMenu* menu : menuBar_->findChildren<QMenu*>()) menu->installEventFilter(this);
}

bool FocusKeeper::eventFilter(QObject* watched, QEvent* event) {
  bool letGo = false;
  switch (event->type()) {
    case QEvent::WindowActivate:  // back from a box
      letGo = watched == &window_;
      break;
    case QEvent::Hide:  // a menu closed
      letGo = qobject_cast<QMenu*>(watched) != nullptr;
      break;
    case QEvent::KeyPress:
      // Escape on the menu bar ends its navigation. Alt on it starts a
      // shortcut such as Alt+O, which must find the bar as it is.
      letGo = watched == menuBar_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
      break;
    default: break;
  }
  if (letGo) giveFocusBackSoon();
  return false;
}

void FocusKeeper::giveFocusBackSoon() {
  QTimer::singleShot(0, this, &FocusKeeper::giveFocusBack);
}

void FocusKeeper::giveFocusBack() {
  if (playerIsElsewhere()) return;
  QWidget* focused = QApplication::focusWidget();
  if (focused == &cardList_ || focused == &statusText_) return;
  // Focusing the card list names the card under the cursor again.
  home().setFocus(Qt::OtherFocusReason);
}

bool FocusKeeper::playerIsElsewhere() const {
  // Still walking a menu or the menu bar, answering a box, or in another
  // program: the focus is where the player put it.
  return QApplication::activePopupWidget() != nullptr ||
         QApplication::activeModalWidget() != nullptr || menuBar_->activeAction() != nullptr ||
         !window_.isActiveWindow();
}

QWidget& FocusKeeper::home() const {
  if (lastControl_ && lastControl_->isEnabled()) return *lastControl_;
  return cardList_.isEnabled() ? cardList_ : statusText_;
}

}  // namespace vozi
