/*
 * Gives Qt's accessibility layer its own description of popup menus and their items.
 * describeMenuPart is installed as a factory and hands Qt an AccessibleMenu for each QMenu and an
 * AccessibleMenuItem for each command action shown in one. For anything else it returns null, so
 * Qt's default applies. The menu lists its actions as children and hangs under its bar title. Each
 * item answers for one action through QPointers that go null when the menu or action is destroyed,
 * and reports keys built by accessKeyOf and atSpiKeyName.
 */
#include "app/accessible_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace vozi {
namespace {

// Qt calls this with the class name of each object it needs described; nullptr leaves the object
// to Qt's own interfaces.
QAccessibleInterface* describeMenuPart(const QString& className, QObject* object) {
  if (className == QLatin1String("QMenu")) return new AccessibleMenu(*static_cast<QMenu*>(object));
  if (className != QLatin1String("QAction")) return nullptr;
  auto* action = static_cast<QAction*>(object);
  // A menu's own title, on the bar or in the bar's overflow menu, opens the
  // menu rather than running a command.
  if (action->menu() != nullptr) return nullptr;
  // The item is tied to the first QMenu among the widgets the action appears in; an action shown
  // in no menu keeps Qt's description.
  for (QObject* shownIn : action->associatedObjects())
    if (auto* menu = qobject_cast<QMenu*>(shownIn)) return new AccessibleMenuItem(*menu, *action);
  return nullptr;
}

// The caption as shown, without the "&" that marks its access key.
QString shownCaption(const QString& caption) {
  // A doubled "&&" stands for a literal ampersand: it is parked as \x01 while single marks are
  // removed, so "Save && Quit" reads "Save & Quit" and "开始牌局(&B)" reads "开始牌局(B)".
  QString shown = caption;
  return shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
      .remove(QLatin1Char('&'))
      .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

}  // namespace

QString accessKeyOf(const QString& caption) {
  // Each "&&" pair is stepped over whole (at + 2), so only a single "&" before a character marks
  // the key: "A&&B&c" gives "c", and a trailing "&" gives nothing.
  for (qsizetype at = caption.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < caption.size();
       at = caption.indexOf(QLatin1Char('&'), at + 2)) {
    if (caption.at(at + 1) != QLatin1Char('&')) return caption.at(at + 1).toLower();
  }
  return {};
}

QString atSpiKeyName(const QKeySequence& shortcut) {
  if (shortcut.isEmpty()) return {};
  // Only the first key combination of a longer sequence is named; modifiers come in a fixed order,
  // so Ctrl+Shift+S gives "<Control><Shift>s".
  const QKeyCombination keys = shortcut[0];
  QString name;
  const Qt::KeyboardModifiers held = keys.keyboardModifiers();
  if (held.testFlag(Qt::ControlModifier)) name += QStringLiteral("<Control>");
  if (held.testFlag(Qt::ShiftModifier)) name += QStringLiteral("<Shift>");
  if (held.testFlag(Qt::AltModifier)) name += QStringLiteral("<Alt>");
  if (held.testFlag(Qt::MetaModifier)) name += QStringLiteral("<Super>");
  return name + QKeySequence(keys.key()).toString(QKeySequence::PortableText).toLower();
}

void describeMenusForScreenReaders() {
  QAccessible::installFactory(describeMenuPart);
}

AccessibleMenu::AccessibleMenu(QMenu& menu) : QAccessibleWidget(&menu, QAccessible::PopupMenu) {}

QMenu& AccessibleMenu::menu() const {
  return *static_cast<QMenu*>(widget());
}

int AccessibleMenu::childCount() const {
  return static_cast<int>(menu().actions().size());
}

QAccessibleInterface* AccessibleMenu::child(int index) const {
  return QAccessible::queryAccessibleInterface(menu().actions().value(index));
}

int AccessibleMenu::indexOfChild(const QAccessibleInterface* child) const {
  auto* action = qobject_cast<QAction*>(child->object());
  return action == nullptr ? -1 : static_cast<int>(menu().actions().indexOf(action));
}

QAccessibleInterface* AccessibleMenu::childAt(int x, int y) const {
  QAction* action = menu().actionAt(menu().mapFromGlobal(QPoint(x, y)));
  return action == nullptr ? nullptr : QAccessible::queryAccessibleInterface(action);
}

QAccessibleInterface* AccessibleMenu::parent() const {
  // A menu opened from the bar belongs to its title there.
  QAction* title = menu().menuAction();
  // A submenu's title lives in another menu, not on a bar, so it falls back to the widget parent.
  for (QObject* shownIn : title->associatedObjects())
    if (qobject_cast<QMenuBar*>(shownIn) != nullptr)
      return QAccessible::queryAccessibleInterface(title);
  return QAccessibleWidget::parent();
}

QString AccessibleMenu::text(QAccessible::Text kind) const {
  const QString text = QAccessibleWidget::text(kind);
  return text.isEmpty() && kind == QAccessible::Name ? menu().windowTitle() : text;
}

AccessibleMenuItem::AccessibleMenuItem(QMenu& menu, QAction& action)
    : menu_(&menu), action_(&action) {}

// QPointer goes null when the menu or action is destroyed, so each method that reaches them checks
// this first.
bool AccessibleMenuItem::isValid() const {
  return menu_ && action_;
}

QObject* AccessibleMenuItem::object() const {
  return action_;
}

QWindow* AccessibleMenuItem::window() const {
  return menu_ ? menu_->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleMenuItem::childAt(int, int) const {
  return nullptr;
}

QAccessibleInterface* AccessibleMenuItem::parent() const {
  return QAccessible::queryAccessibleInterface(menu_);
}

QAccessibleInterface* AccessibleMenuItem::child(int) const {
  return nullptr;
}

int AccessibleMenuItem::childCount() const {
  return 0;
}

int AccessibleMenuItem::indexOfChild(const QAccessibleInterface*) const {
  return -1;
}

QString AccessibleMenuItem::text(QAccessible::Text kind) const {
  if (!isValid() || kind != QAccessible::Name) return {};
  return shownCaption(action_->text());
}

void AccessibleMenuItem::setText(QAccessible::Text, const QString&) {}

QRect AccessibleMenuItem::rect() const {
  // actionGeometry is relative to the menu, so its top-left corner is mapped to the screen; a
  // hidden menu gives an empty rectangle.
  if (!isValid() || !menu_->isVisible()) return {};
  const QRect inMenu = menu_->actionGeometry(action_);
  return {menu_->mapToGlobal(inMenu.topLeft()), inMenu.size()};
}

QAccessible::Role AccessibleMenuItem::role() const {
  return isValid() && action_->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
}

QAccessible::State AccessibleMenuItem::state() const {
  QAccessible::State state;
  if (!isValid()) {
    state.invalid = true;
    return state;
  }
  // focused follows the menu's highlighted action; checkable and checked are set for every item,
  // whatever its role.
  state.invisible = !menu_->isVisible() || !action_->isVisible();
  state.focused = menu_->activeAction() == action_;
  state.disabled = !action_->isEnabled();
  state.checkable = action_->isCheckable();
  state.checked = action_->isChecked();
  return state;
}

void* AccessibleMenuItem::interface_cast(QAccessible::InterfaceType type) {
  return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                              : nullptr;
}

QStringList AccessibleMenuItem::actionNames() const {
  return {pressAction()};
}

void AccessibleMenuItem::doAction(const QString& actionName) {
  if (!isValid() || actionName != pressAction() || !action_->isEnabled()) return;
  // As a click would: the menu closes, then the item's command runs.
  menu_->hide();
  action_->trigger();
}

QStringList AccessibleMenuItem::keyBindingsForAction(const QString& actionName) const {
  if (!isValid() || actionName != pressAction()) return {};
  // Joined with ";" on the bus: access key; the keys from the window
  // through the menu bar ("<Alt>f:b"); the shortcut.
  const QString key = accessKeyOf(action_->text());
  const QString menuKey = accessKeyOf(menu_->title());
  // The path needs both the menu's and the item's access key; without either it is an empty
  // string, which keeps the three slots in place.
  const QString path = menuKey.isEmpty() || key.isEmpty()
                           ? QString()
                           : QStringLiteral("<Alt>") + menuKey + QLatin1Char(':') + key;
  return {key, path, atSpiKeyName(action_->shortcut())};
}

}  // namespace vozi
