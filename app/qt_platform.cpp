#include "app/qt_platform.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cassert>
#include <utility>

#include "app/key_guard.h"
#include "app/main_window.h"
#include "app/option_list.h"
#include "app/spoken_notice.h"
#include "files/settings_file.h"
#include "game/language.h"
#include "game/platform.h"
#include "view/sound.h"

namespace vozi {
namespace {

QString fromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

// Boxes carry no caption of their own; this is the one every box shows. The
// buttons are named by the game, in its language, not by Qt's translations.
QString boxTitle() {
  return fromUtf8(tr("信息："));
}
QString okText() {
  return fromUtf8(tr("确定"));
}
QString cancelText() {
  return fromUtf8(tr("取消"));
}

// The game ends its lines with CR LF; a Qt text shows a plain line feed.
QString displayText(const std::string& text) {
  return fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// New text moves the caret of the status text, which tells a player who is not
// in it nothing, and misleads a screen reader that reads its events late (as
// Orca does): finding the status text focused by then, it takes the caret's
// move for the focus arriving, and says nothing when the focus does arrive.
// The score table or the ranking asked for from the card list went unheard.
class CaretMovesUnreported {
 public:
  CaretMovesUnreported() : previous_(QAccessible::installUpdateHandler(&report)) {}
  ~CaretMovesUnreported() { QAccessible::installUpdateHandler(previous_); }
  CaretMovesUnreported(const CaretMovesUnreported&) = delete;
  CaretMovesUnreported& operator=(const CaretMovesUnreported&) = delete;

 private:
  static void report(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextCaretMoved) return;
    // Everything else goes to the screen reader as it would have.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
  }

  QAccessible::UpdateHandler previous_;
};

// The window's name is news once, not each time a box closes. Qt's bridge to
// the screen reader announces the window as activated whenever the window
// system hands it the keyboard back, and Orca then says the window's name,
// the list's name and its size before the card: four utterances where the
// card alone is news. This hides that one activation from the bridge (an
// application filter installed now runs before the bridge's, installed at
// start) and hands it to the window's own controls unchanged.
class QuietReturn final : public QObject {
 public:
  // Gives up if no activation comes within this time (the keyboard went to
  // another program, or a box follows at once).
  static constexpr int kWaitMs = 1500;

  explicit QuietReturn(QWidget& window) : QObject(&window), window_(&window) {
    qApp->installEventFilter(this);
    QTimer::singleShot(kWaitMs, this, &QObject::deleteLater);
  }
  ~QuietReturn() override { qApp->removeEventFilter(this); }
  QuietReturn(const QuietReturn&) = delete;
  QuietReturn& operator=(const QuietReturn&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::WindowActivate || !event->spontaneous() || watched != window_ ||
        done_)
      return false;
    done_ = true;
    // Sent on as the program's own event, which the bridge leaves alone.
    QEvent activated(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window_, &activated);
    deleteLater();
    return true;
  }

 private:
  QPointer<QWidget> window_;
  bool done_ = false;
};

}  // namespace

QtPlatform::QtPlatform(std::string programDirectory, bool installed)
    : programDirectory_(std::move(programDirectory)),
      files_({programDirectory_, userDataFolder(), !installed}),
      random_(Random::fromClock()) {}

QtPlatform::~QtPlatform() = default;

void QtPlatform::attach(MainWindow& window) {
  window_ = &window;
}

MainWindow& QtPlatform::window() const {
  assert(window_ != nullptr && "the window attaches itself before the game runs");
  return *window_;
}

void QtPlatform::beginClosing() {
  closing_ = true;
  // Innermost first: each box's exec returns and throws in its own frame.
  for (auto box = openBoxes_.rbegin(); box != openBoxes_.rend(); ++box)
    if (*box) (*box)->reject();
}

int QtPlatform::runModal(QDialog& box) {
  if (closing_) throw WindowClosing{};
  openBoxes_.push_back(&box);
  KeyGuard& keyGuard = window().keyGuard();
  keyGuard.openBox(box);
  const int result = box.exec();
  keyGuard.closeBox();
  openBoxes_.pop_back();
  if (closing_) throw WindowClosing{};
  giveKeyboardBackSoon();
  return result;
}

void QtPlatform::giveKeyboardBackSoon() {
  new QuietReturn(window());
  // A window manager hands the keyboard back to the window when a box
  // closes; without one it would be left nowhere. Waiting for the event loop
  // lets a box that follows at once keep it.
  QTimer::singleShot(0, &window(), [main = &window()] {
    if (QApplication::activeModalWidget() == nullptr && main->isVisible() &&
        !main->isActiveWindow())
      main->activateWindow();
  });
}

void QtPlatform::languageChanged() {
  window().retellTexts();
}

void QtPlatform::setCaption(const std::string& caption) {
  window().setWindowTitle(fromUtf8(caption));
}

void QtPlatform::destroyWindow() {
  window().requestClose();
}

void QtPlatform::clearOptionList() {
  window().optionList().clear();
}

void QtPlatform::appendOptionLine(const std::string& line) {
  window().optionList().addItem(fromUtf8(line));
}

void QtPlatform::selectOptionLine(int index) {
  OptionList& list = window().optionList();
  if (list.count() == 0) return;
  list.setCurrentRow(std::clamp(index, 0, list.count() - 1));
}

void QtPlatform::focusOptionList() {
  window().optionList().setFocus(Qt::OtherFocusReason);
}

void QtPlatform::enableOptionList(bool enabled) {
  window().optionList().setEnabled(enabled);
}

void QtPlatform::setText(const std::string& text) {
  text_ = text;
  QPlainTextEdit& textBox = window().textBox();
  // The caret of the text the player is reading moves with it, unless the
  // text is only cleared (a new match), which a screen reader would read out
  // as "blank" before the box that follows.
  if (textBox.hasFocus() && !text.empty()) {
    textBox.setPlainText(displayText(text));
  } else {
    const CaretMovesUnreported quietCaret;
    textBox.setPlainText(displayText(text));
  }
  textUnheard_ = true;
}

void QtPlatform::focusTextBox() {
  QPlainTextEdit& textBox = window().textBox();
  // A screen reader reads a control as it gains the focus, but keeps silent
  // about new text in the control that already has it (the ranking asked for
  // while the player reads the status text): then the first line, where the
  // caret now stands, is spoken as a notice, once.
  if (textBox.hasFocus()) {
    if (textUnheard_) window().notice().say(textBox.document()->firstBlock().text());
  } else {
    textBox.setFocus(Qt::OtherFocusReason);
  }
  textUnheard_ = false;
}

bool QtPlatform::isChecked(MenuItem item) const {
  return window().action(item).isChecked();
}

void QtPlatform::setChecked(MenuItem item, bool checked) {
  // setChecked only emits toggled, never triggered, so the command does not run again.
  window().action(item).setChecked(checked);
}

void QtPlatform::enableMenuItem(MenuItem item, bool enabled) {
  window().action(item).setEnabled(enabled);
}

QMessageBox& QtPlatform::messageBox(Buttons buttons) {
  const bool offersCancel = buttons == Buttons::OkCancel;
  QPointer<QMessageBox>& box = offersCancel ? okCancelBox_ : okBox_;
  if (!box) {
    box = new QMessageBox(&window());
    box->setTextFormat(Qt::PlainText);
    box->setStandardButtons(offersCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
  }
  // Named at every box: the language may have changed since the last.
  box->setWindowTitle(boxTitle());
  box->button(QMessageBox::Ok)->setText(okText());
  if (offersCancel) box->button(QMessageBox::Cancel)->setText(cancelText());
  box->setEscapeButton(offersCancel ? QMessageBox::Cancel : QMessageBox::Ok);
  // The text labels the focused button (see showMessage), so it is not read
  // a second time as a loose label of the box.
  if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
    label->setBuddy(box->button(offersCancel ? QMessageBox::Cancel : QMessageBox::Ok));
  return *box;
}

QInputDialog& QtPlatform::inputBox() {
  if (!inputBox_) {
    inputBox_ = new QInputDialog(&window());
    inputBox_->setInputMode(QInputDialog::TextInput);
  }
  inputBox_->setOkButtonText(okText());
  inputBox_->setCancelButtonText(cancelText());
  return *inputBox_;
}

bool QtPlatform::showMessage(const std::string& message, Buttons buttons) {
  if (closing_) throw WindowClosing{};
  QMessageBox& box = messageBox(buttons);
  const QString text = displayText(message);
  // A label with a buddy reads "&" as a mnemonic; "&&" shows one "&".
  box.setText(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
  // A question offering Cancel can throw something away (a match half
  // played): a reflexive Return keeps it.
  const QMessageBox::StandardButton defaultAnswer =
      buttons == Buttons::OkCancel ? QMessageBox::Cancel : QMessageBox::Ok;
  QAbstractButton* focused = box.button(defaultAnswer);
  // The screen reader hears the message with the button that has the focus.
  // Announcing the box itself is not enough: Orca skips that announcement when
  // the key that closed the previous box is released at the wrong moment.
  focused->setAccessibleName(text + QLatin1Char('\n') + focused->text());
  box.setDefaultButton(defaultAnswer);
  focused->setFocus();
  runModal(box);
  return box.clickedButton() == box.button(QMessageBox::Ok);
}

bool QtPlatform::askText(const std::string& prompt, const std::string& title, std::string& text) {
  if (closing_) throw WindowClosing{};
  QInputDialog& box = inputBox();
  box.setWindowTitle(fromUtf8(title));
  box.setLabelText(displayText(prompt));
  box.setTextValue(fromUtf8(text));
  if (runModal(box) != QDialog::Accepted) return false;
  text = box.textValue().toStdString();
  return true;
}

void QtPlatform::announce(const std::string& text) {
  window().notice().say(fromUtf8(text));
}

bool QtPlatform::openWithDefaultHandler(const std::string& pathOrAddress) {
  const QString target = fromUtf8(pathOrAddress);
  const bool isAddress = target.contains(QStringLiteral("://"));
  // False when no opener could be started (no xdg-open, no browser found); an
  // opener that starts and then fails is not reported back.
  return QDesktopServices::openUrl(isAddress ? QUrl(target) : QUrl::fromLocalFile(target));
}

void QtPlatform::playWav(const std::string& path) {
  audio_.playCue(path);
}

void QtPlatform::loopMp3(const std::string& path) {
  audio_.loopMusic(path);
}

void QtPlatform::stopAllAudio() {
  audio_.stopAll();
}

void QtPlatform::setVolume(SoundKind sound, int level) {
  if (sound == SoundKind::Music) {
    audio_.setMusicGain(volumeGain(level));
  } else {
    audio_.setCueGain(volumeGain(level));
  }
}

SealedText QtPlatform::readSealed(const std::string& path, const std::string& password) {
  return files_.read(path, password);
}

SealedChange QtPlatform::changeSealed(const std::string& path, const std::string& password,
                                      const SealedEdit& edit) {
  return files_.change(path, password, edit);
}

Settings QtPlatform::savedSettings() {
  // Read once: the language is chosen from them before the window is built,
  // and a file that does not read is said once.
  if (!settings_) settings_ = readSettingsFile(settingsFilePath());
  return *settings_;
}

void QtPlatform::saveSettings(const Settings& settings) {
  settings_ = settings;
  writeSettingsFile(settingsFilePath(), settings);
}

}  // namespace vozi
