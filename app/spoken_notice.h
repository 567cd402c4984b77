// Tells the player something without a box to close and without moving the
// keyboard: the new state of a setting switched by its shortcut (Ctrl+M,
// Ctrl+N), or new text in the status text that already has the focus. A
// screen reader speaks the notice as it appears; nothing of it is drawn.
#pragma once

#include <QWidget>

namespace vozi {

class SpokenNotice final : public QWidget {
  Q_OBJECT

 public:
  explicit SpokenNotice(QWidget* parent);

  // "游戏音乐已打开", "显示牌家姓名已关闭": the caption without its access key.
  void announce(const QString& caption, bool switchedOn);
  // Any short text, spoken the same way.
  void say(const QString& text);
};

}  // namespace vozi
