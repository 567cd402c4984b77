// Keeps a key from acting where the player did not mean it. A key held down
// repeats, and a key pressed twice in quick succession (a bounce, a double
// tap) lands wherever the first press led: in the box it opened, which would
// close before the screen reader has said a word of it, or in the card list
// the moment a box it closed is gone, where it would play the card under the
// cursor, unheard and for good.
//
// So a box answers only a fresh press once it has been open a moment, and the
// card list plays, chooses or gives cards only on a fresh press, with no box
// open, once a box that closed has been gone a moment. A fresh press is one
// that starts a hold: never a repeat, whether or not the toolkit marked it as
// one (it often does not). Moves in the hand (Left, Right, PageUp, PageDown)
// are never held back: they are harmless, and a player who has heard the box
// moves at once.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <unordered_map>
#include <vector>

#include "flow/telling.h"

class QDialog;
class QKeyEvent;
class QWidget;

namespace vozi {

// Which presses start a hold and which continue one, from the presses and
// releases of each key. Times are in milliseconds from any fixed start.
class KeyHolds {
 public:
  // X sends each repeat of a held key as a release and a press together, and
  // Qt marks most of them as repeats, but not all (nor does a screen reader's
  // bridge, which sends keys on again later). A finger needs more than this
  // to lift and strike again.
  static constexpr std::chrono::milliseconds kRepeatPairGap{50};
  // A press while the key is still down repeats it when it comes within the
  // interval of the slowest repeat rate; later, its release was lost (a box
  // closed on the press and went away with it) and the press is a new one.
  static constexpr std::chrono::milliseconds kSlowestRepeatInterval{100};

  // Counts a press; true when it starts a hold.
  bool press(int key, bool markedAsRepeat, qint64 now);
  void release(int key, qint64 now);

 private:
  struct Key {
    bool seen = false;
    bool down = false;
    qint64 lastEventAt = 0;
  };
  std::unordered_map<int, Key> keys_;
};

class KeyGuard final : public QObject {
 public:
  // A double tap or a bouncing key presses again within 50 to 250 ms; the
  // screen reader starts a box 100 to 350 ms after the key that opened it,
  // so a player who has heard its first words is past the guard.
  static constexpr std::chrono::milliseconds kBoxGuardTime{300};
  // The same length serves the card list after a box: the second press of a
  // double tap comes within it, while a player presses only once he has heard
  // the card under the cursor, which Orca starts to name 100 to 900 ms
  // (mostly about 400 ms) after the key that closed the box; with the time to
  // hear the name and react, no press he means is held back.
  static constexpr std::chrono::milliseconds kCardListGuardTime{300};
  // In quick play, after a card went into the trick (flow/telling.h).
  static constexpr std::chrono::milliseconds kPlayGuardTime = kQuickPlayGuardTime;

  explicit KeyGuard(QObject* parent = nullptr);

  // Counts the keys that reach a control (the window, its menus, the status
  // text), so that a key let go anywhere is known to be up again.
  void watchControl(QWidget& control);
  // Counts and guards the keys of the card list.
  void watchCardList(QWidget& cardList);
  // The box is open from now until closeBox; its buttons and fields are
  // watched and guarded. Boxes may nest; closeBox closes the innermost.
  void openBox(QDialog& box);
  void closeBox();
  // The player's card went into the trick, with no box to follow it: the keys
  // that play are held back for a moment.
  void cardAccepted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A key event passed on from a control to its parent is the same object,
  // seen again at once (within this time, however busy the machine); a new
  // one may take its place in memory, but not as the same press or release
  // of the same key so soon: a key's presses and releases take turns.
  static constexpr qint64 kPassedOnWithinMs = 10;
  struct Sighting {
    const QKeyEvent* event = nullptr;
    int type = 0;
    int key = 0;
    qint64 at = -1;
  };

  [[nodiscard]] qint64 now() const { return clock_.elapsed(); }
  bool isPassedOn(const QKeyEvent& key);
  [[nodiscard]] bool isInAClosedBox(const QObject* receiver) const;
  [[nodiscard]] bool letsThrough(const QObject* receiver, const QKeyEvent& key,
                                 bool startsAHold) const;
  [[nodiscard]] bool boxTakes(const QKeyEvent& key, bool startsAHold) const;
  [[nodiscard]] bool cardListTakes(const QKeyEvent& key, bool startsAHold) const;

  QElapsedTimer clock_;
  KeyHolds holds_;
  QPointer<QWidget> cardList_;
  std::vector<QPointer<QDialog>> boxes_;  // open now, the innermost last
  qint64 boxOpenedAt_ = 0;
  qint64 boxClosedAt_ = -1;
  qint64 cardAcceptedAt_ = -1;
  Sighting lastSighting_;
};

}  // namespace vozi
