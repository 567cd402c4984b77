// The yardstick of tools/bench_startup.sh: a bare Qt 6 Widgets window with
// the game's widgets and nothing else. A menu bar with the game's three menus
// and their items, a one-line list and a read-only text box, 600 × 300 at
// (50, 50), the same caption; no game, no sound, no ranking, no screen-reader
// extras. How much later the game's window appears than this one is what the
// game itself adds to a start.
#include <QApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace {

struct Item {
  const char* caption;
  const char* shortcut;
  bool checkable;
};

void addMenu(QMainWindow& window, const char* title, std::initializer_list<Item> items) {
  QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
  for (const Item& item : items) {
    QAction* action = menu->addAction(QString::fromUtf8(item.caption));
    action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
    action->setCheckable(item.checkable);
    action->setChecked(item.checkable);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QMainWindow window;
  addMenu(window, "文件(&F)", {{"开始牌局(&B)", "Ctrl+B", false}, {"退出(&X)", "", false}});
  addMenu(window, "操作(&O)",
          {{"游戏音乐(&M)", "Ctrl+M", true},
           {"显示牌家姓名(&N)", "Ctrl+N", true},
           {"查看分数表(&V)", "Ctrl+V", false},
           {"排行榜(&R)", "Ctrl+R", false}});
  addMenu(window, "帮助(&H)",
          {{"红心大战规则(&W)", "", false},
           {"游戏说明(&I)", "", false},
           {"游戏技巧(&S)", "", false},
           {"关于(&A)", "", false}});

  auto* client = new QWidget(&window);
  window.setCentralWidget(client);
  auto* list = new QListWidget(client);
  list->setGeometry(50, 50, 200, 20);
  list->setEnabled(false);
  auto* text = new QPlainTextEdit(client);
  text->setGeometry(25, 99, 550, 100);
  text->setReadOnly(true);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  window.setWindowTitle(QStringLiteral("vozi(1.11)"));
  window.resize(600, 300);
  window.move(50, 50);
  window.show();
  return application.exec();
}
