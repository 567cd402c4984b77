#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <algorithm>
#include <cassert>

#include "app/accessible_menus.h"
#include "app/focus_keeper.h"
#include "app/key_guard.h"
#include "app/option_list.h"
#include "app/qt_platform.h"
#include "app/spoken_notice.h"
#include "app/window_manager_close.h"
#include "flow/match_flow.h"
#include "flow/telling.h"
#include "game/language.h"
#include "game/platform.h"
#include "input/keys.h"
#include "input/menu.h"

namespace vozi {
namespace {

std::size_t indexOf(MenuItem item) {
  return static_cast<std::size_t>(item);
}

}  // namespace

// In quick play no box follows the player's card: the key guard learns when
// one went into the trick, to hold back a bounce of the key that played it.
class PlayedCardGuard final : public GameEvents {
 public:
  PlayedCardGuard(Game& game, KeyGuard& keyGuard) : game_(game), keyGuard_(keyGuard) {
    game_.events.add(*this);
  }
  ~PlayedCardGuard() override { game_.events.remove(*this); }
  PlayedCardGuard(const PlayedCardGuard&) = delete;
  PlayedCardGuard& operator=(const PlayedCardGuard&) = delete;

  void cardPlayed(int seat, const Card& /*card*/, std::optional<int> /*turnFactor*/,
                  bool /*drawnAtRandom*/) override {
    if (seat == kHumanSeat && quickPlayOn(game_)) keyGuard_.cardAccepted();
  }

 private:
  Game& game_;
  KeyGuard& keyGuard_;
};

MainWindow::MainWindow(Game& game, QtPlatform& platform) : game_(game), platform_(platform) {
  assert(&game.platform == &platform && "the game talks to this window's platform");
  describeMenusForScreenReaders();
  buildControls();
  buildMenuBar();
  new FocusKeeper(*this, *optionList_, *textBox_);
  resize(600, 300);
  move(50, 50);
  platform_.attach(*this);
  // A quit asked of the application (the session ending) closes the window
  // the same way, also when a modal box is open.
  qApp->installEventFilter(this);
  windowManagerClose_ = std::make_unique<WindowManagerClose>(*this, platform_);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);

  optionList_ = new OptionList(client);
  optionList_->setGeometry(50, 50, 200, 20);
  connect(optionList_, &OptionList::keyPressed, this, [this](int keyCode, int mask) {
    enterGame([this, keyCode, mask] { onOptionListKey(game_, keyCode, mask); });
  });
  connect(optionList_, &OptionList::focusGained, this,
          [this] { enterGame([this] { onOptionListFocus(game_); }); });

  textBox_ = new QPlainTextEdit(client);
  textBox_->setGeometry(25, 99, 550, 100);
  nameControls(false);
  textBox_->setReadOnly(true);
  // A caret the player can move line by line, so the screen reader reads the
  // status text a line at a time.
  textBox_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  textBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  textBox_->setTabChangesFocus(true);

  setTabOrder(optionList_, textBox_);
  notice_ = new SpokenNotice(client);
  keyGuard_ = new KeyGuard(this);
  for (QWidget* control : {static_cast<QWidget*>(this), client, static_cast<QWidget*>(textBox_)})
    keyGuard_->watchControl(*control);
  keyGuard_->watchCardList(*optionList_);
  playedCardGuard_ = std::make_unique<PlayedCardGuard>(game_, *keyGuard_);
}

void MainWindow::buildMenuBar() {
  for (const MenuColumn& column : menuTable()) {
    QMenu* menu = menuBar()->addMenu(QString::fromStdString(menuTitle(column)));
    menus_.push_back(menu);
    for (const MenuEntry& entry : column.entries) {
      QAction* action = menu->addAction(QString::fromStdString(menuCaption(entry.item)));
      action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
      action->setCheckable(entry.checkable);
      connect(action, &QAction::triggered, this,
              [this, item = entry.item] { chooseMenuItem(item); });
      actions_.at(indexOf(entry.item)) = action;
    }
  }
  assert(std::find(actions_.begin(), actions_.end(), nullptr) == actions_.end() &&
         "every menu item has its action");
  keyGuard_->watchControl(*menuBar());
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) keyGuard_->watchControl(*menu);
  // 查看分数表 is on exactly while a match is.
  connect(&action(MenuItem::ScoreTable), &QAction::enabledChanged, this,
          &MainWindow::describeStatusText);
}

void MainWindow::nameControls(bool matchOn) {
  optionList_->setAccessibleName(QString::fromStdString(vozi::tr("手牌")));
  textBox_->setAccessibleName(QString::fromStdString(vozi::tr("牌局状态")));
  describeStatusText(matchOn);
}

void MainWindow::retellTexts() {
  const std::span<const MenuColumn> columns = menuTable();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    menus_.at(i)->setTitle(QString::fromStdString(menuTitle(columns[i])));
    for (const MenuEntry& entry : columns[i].entries)
      action(entry.item).setText(QString::fromStdString(menuCaption(entry.item)));
  }
  // 查看分数表 is on exactly while a match is.
  nameControls(action(MenuItem::ScoreTable).isEnabled());
}

void MainWindow::describeStatusText(bool matchOn) {
  // The text box has the focus while no match is on, at start and after a
  // match: the player hears here how to begin. During a match Ctrl+B would
  // throw the match away, and the hint would only repeat itself at every Tab.
  textBox_->setAccessibleDescription(
      matchOn ? QString()
              : QString::fromStdString(vozi::tr("按 Ctrl+B 开始牌局，按 Alt 键进入菜单。")));
}

QAction& MainWindow::action(MenuItem item) const {
  return *actions_.at(indexOf(item));
}

void MainWindow::chooseMenuItem(MenuItem item) {
  QAction& chosen = action(item);
  // Qt has already flipped a checkable item's mark; the game's command flips
  // it itself, from the mark as it was.
  if (chosen.isCheckable()) chosen.setChecked(!chosen.isChecked());
  enterGame([this, item] { onMenuCommand(game_, item); });
  // A setting switched by its shortcut changes nothing the player hears.
  if (chosen.isCheckable()) notice_->announce(chosen.text(), chosen.isChecked());
}

template <typename Step>
void MainWindow::enterGame(Step step) {
  if (finished_ || platform_.isClosing()) return;
  ++depth_;
  try {
    step();
  } catch (const WindowClosing&) {
    // The window closed under a modal box: the rest of this chain is dropped.
  }
  --depth_;
  if (depth_ == 0 && platform_.isClosing()) close();
}

void MainWindow::start() {
  enterGame([this] { onWindowCreated(game_); });
}

void MainWindow::requestClose() {
  if (finished_) return;
  platform_.beginClosing();
  if (depth_ == 0) close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!finished_) {
    platform_.beginClosing();
    if (depth_ > 0) {
      // A box was open: it has been told to close, and the window closes
      // when the chain that opened it has unwound.
      event->ignore();
      return;
    }
    finishRun();
  }
  event->accept();
}

void MainWindow::finishRun() {
  if (finished_) return;
  finished_ = true;
  platform_.beginClosing();
  try {
    onWindowDestroyed(game_);
  } catch (const WindowClosing&) {
    // A box asked for while closing is refused; the handler ends there.
  }
  emit runFinished();
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qApp && event->type() == QEvent::Quit) requestClose();
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace vozi
