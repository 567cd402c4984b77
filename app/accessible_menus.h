// How a screen reader meets the menus of the menu bar. Qt's own description
// of a menu item leaves out what the player most needs to hear there: it
// hands over the item's shortcut in a form that Orca takes for its access key
// and never speaks, and it shows a check mark only when it is set, so that a
// setting switched off sounds like an item that has no check mark at all.
//
// Here each item gives its access key, its path from the menu bar and its
// shortcut the way AT-SPI readers expect them ("b;<Alt>f:b;<Control>b"), and
// an item that carries a check mark has the role of a check box, whose state
// a screen reader always speaks, "checked" or "not checked". Its menu is
// described here too, since Qt's own menu does not count a check box among
// its items.
#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <QStringList>

class QAction;
class QKeySequence;
class QMenu;

namespace vozi {

// Makes Qt describe every popup menu and its items this way; the titles on
// the menu bar keep Qt's own description.
void describeMenusForScreenReaders();

class AccessibleMenu final : public QAccessibleWidget {
 public:
  explicit AccessibleMenu(QMenu& menu);

  [[nodiscard]] int childCount() const override;
  [[nodiscard]] QAccessibleInterface* child(int index) const override;
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
  [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
  [[nodiscard]] QAccessibleInterface* parent() const override;
  [[nodiscard]] QString text(QAccessible::Text kind) const override;

 private:
  [[nodiscard]] QMenu& menu() const;
};

class AccessibleMenuItem final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  AccessibleMenuItem(QMenu& menu, QAction& action);

  [[nodiscard]] bool isValid() const override;
  [[nodiscard]] QObject* object() const override;
  [[nodiscard]] QWindow* window() const override;
  [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
  [[nodiscard]] QAccessibleInterface* parent() const override;
  [[nodiscard]] QAccessibleInterface* child(int index) const override;
  [[nodiscard]] int childCount() const override;
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
  [[nodiscard]] QString text(QAccessible::Text kind) const override;
  void setText(QAccessible::Text kind, const QString& text) override;
  [[nodiscard]] QRect rect() const override;
  [[nodiscard]] QAccessible::Role role() const override;
  [[nodiscard]] QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  [[nodiscard]] QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  [[nodiscard]] QStringList keyBindingsForAction(const QString& actionName) const override;

 private:
  QPointer<QMenu> menu_;
  QPointer<QAction> action_;
};

// The access key of a caption ("开始牌局(&B)" gives "b"), "" without one.
[[nodiscard]] QString accessKeyOf(const QString& caption);
// A shortcut as GTK and AT-SPI readers write it: Ctrl+B gives "<Control>b".
[[nodiscard]] QString atSpiKeyName(const QKeySequence& shortcut);

}  // namespace vozi
