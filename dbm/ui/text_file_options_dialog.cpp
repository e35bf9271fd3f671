#include "text_file_options_dialog.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <algorithm>

#include "text_file_type.h"
#include "ui/message_box.h"
#include "ui/twips.h"

namespace qor::dbm {
namespace {

// Where the form's design puts it on the screen.
constexpr int kDesignLeft = 2760;
constexpr int kDesignTop = 3750;

// Places a control where the form's design puts it (in twips), wider where the font needs more room
// for its caption than the design gave it.
void Place(QWidget* control, int left, int top, int width, int height) {
  QRect place = ui::TwipsRect(left, top, width, height);
  place.setWidth(std::max(place.width(), control->sizeHint().width()));
  control->setGeometry(place);
}

}  // namespace

dlgTextFileOptions::dlgTextFileOptions(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowSystemMenuHint),
      optTextFileType{new QRadioButton(QStringLiteral("Spectral pane data"), this),
                      new QRadioButton(QStringLiteral("Spectral shading data"), this)},
      OKButton(new QPushButton(QStringLiteral("OK"), this)),
      CancelButton(new QPushButton(QStringLiteral("Cancel"), this)),
      Result(kPaneTextFiles),
      ChoiceMade(false) {
  setObjectName(QStringLiteral("dlgTextFileOptions"));
  setWindowTitle(QStringLiteral("Text file type"));
  setFixedSize(ui::TwipsSize(4695, 1230));
  move(ui::TwipsPoint(kDesignLeft, kDesignTop));

  optTextFileType[0]->setObjectName(QStringLiteral("optTextFileType0"));
  Place(optTextFileType[0], 120, 240, 2055, 255);
  optTextFileType[1]->setObjectName(QStringLiteral("optTextFileType1"));
  Place(optTextFileType[1], 120, 600, 2055, 255);
  optTextFileType[0]->setChecked(true);

  OKButton->setObjectName(QStringLiteral("OKButton"));
  Place(OKButton, 3240, 120, 1215, 375);
  OKButton->setDefault(true);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  Place(CancelButton, 3240, 600, 1215, 375);
  connect(OKButton, &QPushButton::clicked, this, &dlgTextFileOptions::OKButton_Click);
  connect(CancelButton, &QPushButton::clicked, this, &dlgTextFileOptions::CancelButton_Click);
}

int dlgTextFileOptions::TextFileType() {
  PlaceOverOwner();
  exec();
  return Result;
}

// The designed place lies over the main window at its first placement, but not wherever the window
// stands (moved, or on a screen scaled so that its pixels are larger): the dialog then stands
// centred over its owner's window, which asks the question.
void dlgTextFileOptions::PlaceOverOwner() {
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  if (!owner || !owner->isVisible()) return;
  const QRect ownerFrame = owner->frameGeometry();
  // The dialog's own frame is known only once it is shown: the window manager frames it as its owner.
  const QSize frameSize = size() + (ownerFrame.size() - owner->size());
  if (ownerFrame.contains(QRect(ui::TwipsPoint(kDesignLeft, kDesignTop), frameSize))) return;
  QRect centred(QPoint(), frameSize);
  centred.moveCenter(ownerFrame.center());
  move(centred.topLeft());
}

void dlgTextFileOptions::reject() { CancelButton_Click(); }

void dlgTextFileOptions::OKButton_Click() {
  Result = optTextFileType[0]->isChecked() ? kPaneTextFiles : kShadingTextFiles;
  ChoiceMade = true;
  done(Result);
}

void dlgTextFileOptions::CancelButton_Click() {
  ChoiceMade = true;
  Result = kNoTextFileType;
  done(Result);
}

// The close button and the system menu: without a choice, only after the user confirms.
void dlgTextFileOptions::closeEvent(QCloseEvent* event) {
  if (!ChoiceMade) {
    const int answer = ui::MessageBox(static_cast<QWidget*>(this),
                                      "This will cancel the operation. Are you sure you want to close this "
                                      "window without making a choice?",
                                      "QOR", ui::MB_YESNOCANCEL | ui::MB_DEFBUTTON3);
    if (answer != ui::IDYES) {
      event->ignore();
      return;
    }
    Result = kNoTextFileType;
  }
  event->accept();
}

}  // namespace qor::dbm
