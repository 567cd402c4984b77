#include "app/spoken_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRegularExpression>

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
  static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)$"));
  QString setting = caption;
  setting.remove(accessKey);
  say(setting + (switchedOn ? QStringLiteral("已打开") : QStringLiteral("已关闭")));
}

void SpokenNotice::say(const QString& text) {
  setAccessibleName(text);
  // Shown again each time, so that the same text twice is spoken twice.
  hide();
  show();
}

}  // namespace vozi
