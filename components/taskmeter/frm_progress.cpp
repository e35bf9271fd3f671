#include "frm_progress.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/twips.h"

namespace qor::tgxProject {
namespace {

// Places and sizes in twips.
constexpr int kFormWidth = 6000;
constexpr int kDesignedHeight = 1755;
constexpr int kTextTop = 600;
constexpr int kCancelTop = 1200;
constexpr int kBottomMargin = 900;  // below the top of the lowest control shown

// With Cancel: a title bar whose only button, close, hides the window.
constexpr Qt::WindowFlags kTitledWindow =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
// Without Cancel: no title bar, so no window manager adds buttons that the window does not honour.
constexpr Qt::WindowFlags kBareWindow = Qt::Tool | Qt::FramelessWindowHint;

// The bar's value for a percentage: 0 below 0 or when not a number, 100 above 100, else the whole
// percent reached.
int ProgressBarValue(float percentage) {
  if (!(percentage >= 0)) return 0;
  if (percentage > 100) return 100;
  return static_cast<int>(std::floor(percentage));
}

}  // namespace

frmProgress::frmProgress(std::function<void()> CancelButtonClick)
    : QFrame(nullptr, kBareWindow),
      CancelButtonClick_(std::move(CancelButtonClick)),
      PercentageProgress(new QProgressBar(this)),
      txtProgress(new QLineEdit(this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("frmProgress"));
  setWindowTitle(QStringLiteral("Progress"));
  // While a task runs its caller's windows take no input: the task runs in their handlers.
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(ui::TwipsSize(kFormWidth, kDesignedHeight));
  setCursor(Qt::WaitCursor);

  PercentageProgress->setObjectName(QStringLiteral("PercentageProgress"));
  PercentageProgress->setGeometry(ui::TwipsRect(120, 120, 5775, 375));
  PercentageProgress->setRange(0, 100);
  PercentageProgress->setValue(0);
  PercentageProgress->setTextVisible(false);

  txtProgress->setObjectName(QStringLiteral("txtProgress"));
  txtProgress->setGeometry(ui::TwipsRect(120, kTextTop, 5775, 375));
  txtProgress->setReadOnly(true);
  txtProgress->setEnabled(false);

  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setGeometry(ui::TwipsRect(4920, kCancelTop, 975, 375));
  cmdCancel->setCursor(Qt::ArrowCursor);
  connect(cmdCancel, &QPushButton::clicked, this, [this] { CancelButtonClick_(); });
}

void frmProgress::SetCancelButtonShown(bool shown) {
  cmdCancel->setVisible(shown);
  // Changing the flags of a window takes it off the screen: only when they change.
  if (windowFlags().testFlag(Qt::FramelessWindowHint) == shown) setWindowFlags(shown ? kTitledWindow : kBareWindow);
  setFrameStyle(shown ? QFrame::NoFrame : QFrame::Panel | QFrame::Raised);
  setFixedSize(ui::TwipsSize(kFormWidth, (shown ? kCancelTop : kTextTop) + kBottomMargin));
}

void frmProgress::PlaceOver(QWidget& window) {
  // The frame that the window manager will put around this window, taken to be as wide as the one
  // around the other window (as Qt's dialogs take their parent's); none around a window without a
  // title bar.
  const QSize frame = windowFlags().testFlag(Qt::FramelessWindowHint) ? QSize(0, 0)
                                                                      : window.frameGeometry().size() - window.size();
  QRect place(QPoint(), size() + frame);
  place.moveCenter(window.frameGeometry().center());
  if (const QScreen* screen = window.screen()) {
    const QRect area = screen->availableGeometry();
    const QPoint last(area.left() + std::max(area.width() - place.width(), 0),
                      area.top() + std::max(area.height() - place.height(), 0));
    place.moveTopLeft(
        QPoint(std::clamp(place.left(), area.left(), last.x()), std::clamp(place.top(), area.top(), last.y())));
  }
  move(place.topLeft());
  // A window of the task's caller, so that window managers keep it in front of it.
  winId();
  if (QWindow* own = windowHandle()) own->setTransientParent(window.window()->windowHandle());
}

void frmProgress::ShowProgress(const std::string& status, float percentage) {
  txtProgress->setText(QString::fromStdString(status));
  PercentageProgress->setValue(ProgressBarValue(percentage));
  repaint();
}

void frmProgress::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (!cmdCancel->isHidden()) hide();
}

// Esc presses Cancel while it is shown; the key reaches the form from Cancel, which leaves it alone.
void frmProgress::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && cmdCancel->isVisible()) {
    cmdCancel->click();
    return;
  }
  QFrame::keyPressEvent(event);
}

}  // namespace qor::tgxProject
