/*
 * Builds the whole About dialog in its constructor, with every control at a fixed place given in
 * twips. The controls are children of the dialog, so Qt deletes them with it. After construction
 * just the two buttons act: OK accepts the dialog, and the other starts the system information
 * with the dialog as its argument.
 */
#include "frm_about.h"

#include <QLabel>
#include <QPushButton>

#include "program_icon.h"
#include "program_version.h"
#include "records/program_names.h"
#include "system_info.h"
#include "ui/twips.h"

namespace qor::dbm {
namespace {

// A line of the etched rule: a strip of its colour and thickness.
QWidget* RuleLine(QWidget* parent, const char* name, const QColor& colour, QRect place) {
  auto* line = new QWidget(parent);
  line->setObjectName(QString::fromLatin1(name));
  // A plain child widget shows its parent's background; filling it from its own palette makes the
  // strip's colour visible.
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, colour);
  line->setPalette(palette);
  line->setGeometry(place);
  return line;
}

}  // namespace

// CustomizeWindowHint drops the window system's default decorations, so that the title bar has
// just the parts named after it.
frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowSystemMenuHint),
      picIcon(new QLabel(this)),
      lblTitle(new QLabel(this)),
      lblVersion(new QLabel(this)),
      Line1{},
      lblDisclaimer(new QLabel(this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdSysInfo(new QPushButton(QStringLiteral("&System Info..."), this)) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About QOR"));
  setModal(true);
  setFixedSize(ui::TwipsSize(5865, 3630));
  // Comes after the size is fixed, because rect() gives half the dialog's size to subtract from
  // the owner's centre. Without an owner the window system chooses the place.
  if (owner) move(owner->frameGeometry().center() - rect().center());

  picIcon->setObjectName(QStringLiteral("picIcon"));
  picIcon->setPixmap(ProgramLogo(ui::TwipsToPixels(720)));
  // A label does not grow to its picture by itself outside a layout.
  picIcon->adjustSize();
  picIcon->move(ui::TwipsPoint(240, 240));

  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  QFont titleFont = lblTitle->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  titleFont.setBold(true);
  lblTitle->setFont(titleFont);
  lblTitle->setText(QString::fromUtf8(kProgramTitle));
  lblTitle->setGeometry(ui::TwipsRect(1050, 240, 4092, 480));

  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblVersion->setText(QString::fromStdString(VersionText()));
  lblVersion->setGeometry(ui::TwipsRect(1050, 780, 4092, 225));

  // Dark grey at 2430 and white, twice as thick, at 2445 (twips).
  Line1[1] = RuleLine(this, "Line11", QColor(0x80, 0x80, 0x80),
                      QRect(ui::TwipsPoint(225, 2430), QSize(ui::TwipsToPixels(5657 - 225), 1)));
  Line1[0] = RuleLine(this, "Line10", Qt::white,
                      QRect(ui::TwipsPoint(240, 2445), QSize(ui::TwipsToPixels(5657 - 240), 2)));
  // The grey line was made first and would lie below the white one; raised, it stays whole if
  // rounding to pixels makes the two overlap.
  Line1[1]->raise();

  lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
  lblDisclaimer->setWordWrap(true);
  lblDisclaimer->setGeometry(ui::TwipsRect(255, 2625, 3870, 825));
  // The label keeps its place in the window but shows no text.
  lblDisclaimer->clear();

  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(ui::TwipsRect(4245, 2625, 1467, 345));
  // Enter presses the default button; Esc needs nothing here, as QDialog rejects on it.
  cmdOK->setDefault(true);
  cmdOK->setAutoDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

  cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
  cmdSysInfo->setGeometry(ui::TwipsRect(4260, 3075, 1452, 345));
  // With autoDefault on, Enter would press this button while it has the focus; off, Enter goes on
  // to OK.
  cmdSysInfo->setAutoDefault(false);
  connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(this); });
}

}  // namespace qor::dbm
