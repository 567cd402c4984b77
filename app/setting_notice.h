// Tells the player the new state of a setting switched by its shortcut
// (Ctrl+M, Ctrl+N), without a box to close: a notice that a screen reader
// speaks as it appears, while the keyboard stays in the card list. Nothing
// of it is drawn.
#pragma once

#include <QWidget>

namespace vozi {

class SettingNotice final : public QWidget {
  Q_OBJECT

 public:
  explicit SettingNotice(QWidget* parent);

  // "游戏音乐已打开", "显示牌家姓名已关闭": the caption without its access key.
  void announce(const QString& caption, bool switchedOn);
  // Any short text, spoken the same way.
  void say(const QString& text);
};

}  // namespace vozi
