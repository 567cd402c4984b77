#include "app/box_key_guard.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

namespace vozi {
namespace {

// The keys that answer a box; every other key (typing a name, moving between
// the buttons) works at once.
bool answersABox(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
         key == Qt::Key_Space;
}

}  // namespace

BoxKeyGuard::BoxKeyGuard(QDialog& box) : box_(box) {
  openFor_.start();
  // The key goes to the box's focused button or text field, not to the box
  // itself, so the guard listens before any of them.
  qApp->installEventFilter(this);
}

BoxKeyGuard::~BoxKeyGuard() {
  qApp->removeEventFilter(this);
}

bool BoxKeyGuard::isInBox(QObject* receiver) const {
  auto* widget = qobject_cast<QWidget*>(receiver);
  return widget != nullptr && widget->window() == &box_;
}

bool BoxKeyGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !isInBox(watched)) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (!answersABox(key->key())) return false;
  // Swallowed whole: a Space that never went down is not clicked on release.
  return key->isAutoRepeat() || openFor_.elapsed() < kGuardTime.count();
}

}  // namespace vozi
