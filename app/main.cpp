// vozi: Hearts for players who follow the table by ear. Starts the window and
// runs it until it closes.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>

#include "app/folders.h"
#include "app/main_window.h"
#include "app/qt_platform.h"
#include "app/termination_signals.h"
#include "game/game.h"
#include "game/language.h"

namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Without a display Qt aborts with a message about platform plugins that
// tells a player nothing.
bool hasDisplay() {
  return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM");
}

// Runs a step once, when the window's first paint is done, so that the
// screen shows the window before anything that can wait; at the latest after
// half a second, for a window that is not painted at once (started minimised).
class AfterFirstPaint final : public QObject {
 public:
  explicit AfterFirstPaint(std::function<void()> step) : step_(std::move(step)) {
    qApp->installEventFilter(this);
    QTimer::singleShot(500, this, &AfterFirstPaint::run);
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    // Queued, so that the whole of the paint is done first.
    if (event->type() == QEvent::Paint)
      QMetaObject::invokeMethod(this, &AfterFirstPaint::run, Qt::QueuedConnection);
    return false;
  }

 private:
  void run() {
    if (!step_) return;
    qApp->removeEventFilter(this);
    std::exchange(step_, nullptr)();
  }

  std::function<void()> step_;
};

// What follows --lang among the arguments: nullopt when there is none, an
// empty text when it has no value.
std::optional<std::string> languageArgument(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--lang"));
  if (at < 0) return std::nullopt;
  return at + 1 < arguments.size() ? arguments.at(at + 1).toStdString() : std::string();
}

// The language of the whole run: --lang, else the one the player chose in the
// menu, else the system's.
std::optional<vozi::Language> startingLanguage(const QStringList& arguments,
                                               vozi::QtPlatform& platform) {
  if (const std::optional<std::string> given = languageArgument(arguments))
    return vozi::languageNamed(*given);
  if (const std::optional<vozi::Language> chosen = platform.savedSettings().language) return chosen;
  return vozi::languageOfLocale([](const char* name) { return std::getenv(name); });
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!hasDisplay()) {
    std::fputs(
        "vozi needs a graphical desktop (X11 or Wayland) to open its window, and none was found.\n"
        "vozi 需要图形桌面才能打开窗口，但没有找到显示器。\n"
        "To run it without a screen, start it under a virtual display: xvfb-run -a vozi\n",
        stderr);
    return EXIT_FAILURE;
  }
  QApplication application(argc, argv);
  // The game names its sounds and music relative to the current folder and
  // its help files from the program's folder: both are the data folder,
  // wherever the game was started from.
  const vozi::Folders folders =
      vozi::findFolders(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
  QDir::setCurrent(QFile::decodeName(folders.data.c_str()));

  vozi::QtPlatform platform(folders.data, folders.installed);
  const std::optional<vozi::Language> language =
      startingLanguage(QCoreApplication::arguments(), platform);
  if (!language) {
    std::fputs("vozi: --lang takes en (English) or zh (Chinese)\n", stderr);
    return 2;
  }
  vozi::setLanguage(*language);
  vozi::Game game(platform);
  vozi::MainWindow window(game, platform);
  vozi::TerminationSignals terminationSignals;
  QObject::connect(&terminationSignals, &vozi::TerminationSignals::received, &window,
                   &vozi::MainWindow::requestClose);

  window.start();
  window.show();
  // Nothing the window shows needs the sound: it opens right after, and the
  // music "begin" the created handler asked for starts as soon as it is open.
  const AfterFirstPaint openSound([&platform] { platform.startSound(); });
  const int exitCode = application.exec();
  // The loop can also end without the window closing (a quit from outside).
  window.finishRun();
  // The ranking and the settings are on the disk and nothing more is to be
  // heard. SDL closes a sound device only two of its buffers after the last
  // sound (370 ms for the music's on PulseAudio), and Qt takes its time to
  // take the window down: the program falls silent and ends here, leaving
  // the rest to the system.
  platform.stopAllAudio();
  std::fflush(nullptr);
  std::quick_exit(exitCode);
}
