/*
 * Builds the whole splash window in its constructor: a frameless top-level widget with a raised
 * frame that holds logo, title and version. Measures are given in twips and converted to pixels,
 * while label sizes follow from their text and font, so each label is filled before it is measured
 * and placed.
 */
#include "frm_splash.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "program_icon.h"
#include "program_version.h"
#include "records/program_names.h"
#include "ui/twips.h"

namespace qor::dbm {
namespace {

QFont BoldFont(double pointSize) {
  QFont font;
  font.setPointSizeF(pointSize);
  font.setBold(true);
  return font;
}

}  // namespace

frmSplash::frmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      fraMainFrame(new QFrame(this)),
      picLogo(new QLabel(fraMainFrame)),
      lblProductName(new QLabel(fraMainFrame)),
      lblVersion(new QLabel(fraMainFrame)) {
  setObjectName(QStringLiteral("frmSplash"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(ui::TwipsSize(7455, 4710));
  // Needs the fixed size set above for centring; without a screen the window keeps its default
  // position.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  setCursor(Qt::WaitCursor);

  fraMainFrame->setObjectName(QStringLiteral("fraMainFrame"));
  fraMainFrame->setFrameStyle(QFrame::Box | QFrame::Raised);
  fraMainFrame->setLineWidth(2);
  fraMainFrame->setGeometry(rect().adjusted(ui::TwipsToPixels(60), ui::TwipsToPixels(60), -ui::TwipsToPixels(60),
                                            -ui::TwipsToPixels(60)));
  fraMainFrame->setAutoFillBackground(true);

  picLogo->setObjectName(QStringLiteral("picLogo"));
  picLogo->setPixmap(ProgramLogo(ui::TwipsToPixels(1920)));
  picLogo->adjustSize();
  picLogo->move(ui::TwipsPoint(360, 480));

  lblProductName->setObjectName(QStringLiteral("lblProductName"));
  lblProductName->setFont(BoldFont(29.25));
  lblProductName->setText(QString::fromUtf8(kProgramTitle));
  lblProductName->setWordWrap(true);
  lblProductName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  const int textLeft = ui::TwipsToPixels(2520);
  // Before rounding, the frame is 7455 - 120 = 7335 twips wide, which leaves 7335 - 2520 - 300 =
  // 4515 for the title.
  const int textWidth = fraMainFrame->width() - textLeft - ui::TwipsToPixels(300);
  lblProductName->setFixedWidth(textWidth);
  // Depends on font, text and word wrap being set already, so that a title of several lines gets
  // its full height.
  lblProductName->setFixedHeight(lblProductName->heightForWidth(textWidth));
  lblProductName->move(textLeft, ui::TwipsToPixels(600));

  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblVersion->setFont(BoldFont(12));
  lblVersion->setText(QString::fromStdString(VersionText()));
  lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Must precede the move, which subtracts the label's size to keep it 300 twips from the right
  // and 360 from the bottom.
  lblVersion->adjustSize();
  lblVersion->move(fraMainFrame->width() - lblVersion->width() - ui::TwipsToPixels(300),
                   fraMainFrame->height() - lblVersion->height() - ui::TwipsToPixels(360));
}

frmSplash::~frmSplash() { unsetCursor(); }

}  // namespace qor::dbm
