/*
 * Paints a fixed-size picture in code, shows it in a frameless window with the version text on
 * top, and closes on a timer, a click or a key. CreateControls builds the window and its controls,
 * and Form_Load then fills in the text, installs the event filter and centres the window. The
 * three ways of closing meet in CloseSplash, which unloads the form, runs OnClose and then brings
 * the main window forward.
 */
#include "frontend/shell/splash.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <iterator>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/timer.h"
#include "platform/ui/twips.h"

namespace tolvar::shell {
namespace {

constexpr int kWidth = 520;   // pixels
constexpr int kHeight = 300;

// The picture: the program's name over a few columns of a bar chart.
QPixmap SplashPicture() {
  QPixmap pixmap(kWidth, kHeight);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, kHeight);
  sky.setColorAt(0, QColor(18, 52, 96));
  sky.setColorAt(1, QColor(32, 118, 140));
  p.fillRect(pixmap.rect(), sky);

  const int bars[] = {38, 62, 50, 84, 70, 104, 92, 128};
  const int barWidth = 22;
  // Eight bars of 22 pixels with gaps of 8 take 240, so the first starts at 520 - 30 - 240 = 250
  // and the last ends at 482. Adding a bar moves the start to the left.
  int x = kWidth - 30 - static_cast<int>(std::size(bars)) * (barWidth + 8);
  for (int height : bars) {
    p.fillRect(QRect(x, kHeight - 48 - height, barWidth, height), QColor(255, 255, 255, 60));
    x += barWidth + 8;
  }
  p.setPen(QPen(QColor(255, 210, 90), 3));
  p.drawLine(QPoint(kWidth - 300, kHeight - 70), QPoint(kWidth - 40, kHeight - 170));

  p.setPen(Qt::white);
  QFont title(QStringLiteral("Arial"));
  title.setPixelSize(58);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRect(32, 40, kWidth - 64, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tolvar+"));
  QFont subtitle(QStringLiteral("Arial"));
  subtitle.setPixelSize(18);
  p.setFont(subtitle);
  p.drawText(QRect(36, 112, kWidth - 72, 28), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("an interactive statistics package"));
  p.setPen(QColor(255, 255, 255, 90));
  // A one-pixel outline is drawn one pixel past the rectangle's right and bottom, so the rectangle
  // is shrunk by one to keep those edges inside the picture.
  p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  return pixmap;
}

// Closes the splash on a key or a click anywhere on it.
class Closer final : public QObject {
 public:
  explicit Closer(std::function<void()> close) : close_(std::move(close)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonRelease) {
      close_();
      return true;
    }
    return false;
  }

 private:
  std::function<void()> close_;
};

}  // namespace

dlg_Splash::dlg_Splash(std::string versionText, QWidget* mainWindow)
    : Form("dlg_Splash"), versionText_(std::move(versionText)), mainWindow_(mainWindow) {}

dlg_Splash::~dlg_Splash() = default;

void dlg_Splash::CreateControls() {
  QWidget* window = Window();
  // Qt hides a widget when its window flags change, so they are set here, before the splash is
  // shown.
  window->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  window->setFixedSize(kWidth, kHeight);
  picture_ = new QLabel(window);
  picture_->setPixmap(SplashPicture());
  picture_->setGeometry(0, 0, kWidth, kHeight);

  lblVersion = &Add<ui::Label>("lblVersion");
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(15);
  lblVersion->Widget()->setFont(font);
  lblVersion->Widget()->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  lblVersion->Move(ui::PixelsToTwips(30), ui::PixelsToTwips(kHeight - 40), ui::PixelsToTwips(260), ui::PixelsToTwips(24));
  // The event filter is installed on the window and the picture only, so the label closes the
  // splash through its own click.
  lblVersion->OnClick = [this] { CloseSplash(); };

  Timer1 = &Add<ui::Timer>("Timer1");
  Timer1->SetInterval(kSplashMilliseconds);
  Timer1->OnTimer = [this] { CloseSplash(); };
}

void dlg_Splash::Form_Load() {
  lblVersion->SetCaption(" " + versionText_);
  // The picture fills the whole window, so the label has to lie above it to be seen.
  lblVersion->Widget()->raise();
  // Qt does not take ownership of an event filter, so closer_ keeps it alive as long as the form.
  closer_ = std::make_unique<Closer>([this] { CloseSplash(); });
  Window()->installEventFilter(closer_.get());
  picture_->installEventFilter(closer_.get());
  if (mainWindow_) {
    // With the main window's frame centred at (960, 540), the splash's top left corner goes to
    // (700, 390).
    const QRect over = mainWindow_->frameGeometry();
    Window()->move(over.center() - QPoint(kWidth / 2, kHeight / 2));
  }
}

void dlg_Splash::CloseSplash() {
  // The timer and a click can both arrive; once the form is unloaded, a later call stops here and
  // OnClose does not run twice.
  if (!IsLoaded()) return;
  Unload();
  if (OnClose) OnClose();
  // Tested only after OnClose has run: mainWindow_ is a QPointer and turns null if the window was
  // destroyed meanwhile.
  if (mainWindow_) {
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->activateWindow();
  }
}

}  // namespace tolvar::shell
