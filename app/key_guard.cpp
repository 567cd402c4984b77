#include "app/key_guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <algorithm>

namespace vozi {
namespace {

// The keys that answer a box; every other key (typing a name, moving between
// the buttons) works at once.
bool answersABox(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
         key == Qt::Key_Space;
}

// The keys that do something in the card list other than moving the cursor:
// play, choose, take back, give; Return answers the box that may follow.
bool actsInTheCardList(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Up || key == Qt::Key_Down ||
         key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The keys that may play the card under the cursor.
bool playsACard(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Up || key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isWithin(qint64 since, qint64 now, std::chrono::milliseconds time) {
  return since >= 0 && now - since < time.count();
}

}  // namespace

bool KeyHolds::press(int key, bool markedAsRepeat, qint64 now) {
  Key& held = keys_[key];
  const qint64 since = now - held.lastEventAt;
  const bool continues = markedAsRepeat || (held.down && since < kSlowestRepeatInterval.count()) ||
                         (!held.down && held.seen && since < kRepeatPairGap.count());
  held = {true, true, now};
  return !continues;
}

void KeyHolds::release(int key, qint64 now) {
  keys_[key] = {true, false, now};
}

KeyGuard::KeyGuard(QObject* parent) : QObject(parent) {
  clock_.start();
}

void KeyGuard::watchControl(QWidget& control) {
  // A filter on the control itself, not on the application: it sees a key
  // as the control gets it, after a screen reader's bridge has held it back
  // and sent it on again, so in the order the controls get them.
  control.installEventFilter(this);
}

void KeyGuard::watchCardList(QWidget& cardList) {
  cardList_ = &cardList;
  watchControl(cardList);
}

void KeyGuard::openBox(QDialog& box) {
  // Every part of the box: a key that lands in it while it opens or closes
  // must be counted, or a key let go there would seem held for good.
  watchControl(box);
  for (QWidget* part : box.findChildren<QWidget*>()) watchControl(*part);
  // The game shows the same boxes again and again: a button left down by a
  // key that reached it after its box had closed would be clicked by the
  // first key let go in the next box, closing it unseen.
  for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) button->setDown(false);
  boxes_.emplace_back(&box);
  boxOpenedAt_ = now();
}

void KeyGuard::closeBox() {
  if (!boxes_.empty()) boxes_.pop_back();
  boxClosedAt_ = now();
}

void KeyGuard::cardAccepted() {
  cardAcceptedAt_ = now();
}

bool KeyGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto& key = *static_cast<QKeyEvent*>(event);
  // A key that a control leaves goes on to its parent, watched too: it was
  // counted, and let through, where it first arrived.
  if (isPassedOn(key)) return false;
  if (event->type() == QEvent::KeyRelease) {
    holds_.release(key.key(), now());
    return isInAClosedBox(watched);
  }
  const bool startsAHold = holds_.press(key.key(), key.isAutoRepeat(), now());
  if (!isInAClosedBox(watched) && letsThrough(watched, key, startsAHold)) return false;
  // Swallowed whole: a Space that never went down is not clicked on release.
  event->accept();
  return true;
}

bool KeyGuard::isPassedOn(const QKeyEvent& key) {
  const Sighting sighting{&key, key.type(), key.key(), now()};
  const bool again = sighting.event == lastSighting_.event && sighting.type == lastSighting_.type &&
                     sighting.key == lastSighting_.key &&
                     sighting.at - lastSighting_.at <= kPassedOnWithinMs;
  lastSighting_ = sighting;
  return again;
}

bool KeyGuard::isInAClosedBox(const QObject* receiver) const {
  // A key sent to a box that has just closed (it was on its way, or a screen
  // reader sends it on late) is for nothing: the box is gone.
  const auto* widget = qobject_cast<const QWidget*>(receiver);
  if (widget == nullptr) return false;
  const auto* box = qobject_cast<const QDialog*>(widget->window());
  return box != nullptr && std::find(boxes_.begin(), boxes_.end(), box) == boxes_.end();
}

bool KeyGuard::letsThrough(const QObject* receiver, const QKeyEvent& key, bool startsAHold) const {
  if (receiver == cardList_) return cardListTakes(key, startsAHold);
  const auto* widget = qobject_cast<const QWidget*>(receiver);
  if (widget != nullptr && !boxes_.empty() && widget->window() == boxes_.back())
    return boxTakes(key, startsAHold);
  return true;
}

bool KeyGuard::boxTakes(const QKeyEvent& key, bool startsAHold) const {
  if (!answersABox(key.key())) return true;
  return startsAHold && now() - boxOpenedAt_ >= kBoxGuardTime.count();
}

bool KeyGuard::cardListTakes(const QKeyEvent& key, bool startsAHold) const {
  // A key sent on to the list late, while a box is open, belongs to the box.
  if (!boxes_.empty()) return false;
  if (!actsInTheCardList(key.key())) return true;
  const bool boxJustClosed = isWithin(boxClosedAt_, now(), kCardListGuardTime);
  const bool cardJustPlayed =
      playsACard(key.key()) && isWithin(cardAcceptedAt_, now(), kPlayGuardTime);
  return startsAHold && !boxJustClosed && !cardJustPlayed;
}

}  // namespace vozi
