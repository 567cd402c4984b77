#include "app/spoken_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRegularExpression>

#include "game/language.h"

namespace vozi {
namespace {

// Screen readers speak a notification the moment it is shown.
QAccessibleInterface* describeNotice(const QString& className, QObject* object) {
  if (className != QLatin1String("vozi::SpokenNotice")) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

}  // namespace

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
  QAccessible::installFactory(describeNotice);
  setFixedSize(0, 0);
  hide();
}

void SpokenNotice::announce(const QString& caption, bool switchedOn) {
  // "游戏音乐(&M)" in Chinese, "&Music" in English.
  static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)$|&"));
  QString setting = caption;
  setting.remove(accessKey);
  const std::string spoken =
      vozi::tr(switchedOn ? N_("{1}已打开") : N_("{1}已关闭"), {setting.toStdString()});
  say(QString::fromStdString(spoken));
}

void SpokenNotice::say(const QString& text) {
  setAccessibleName(text);
  // Shown again each time, so that the same text twice is spoken twice.
  hide();
  show();
}

}  // namespace vozi
