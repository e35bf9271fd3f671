#include "about_box.h"

#include <QLabel>
#include <QPushButton>

#include "probe_icon.h"

namespace probe {
namespace {

// The box is laid out in dialog units of its 8-point font: 4 units across and 8 down are the
// average character cell.
QRect DialogUnits(int x, int y, int width, int height) {
  constexpr double kAcross = 6.0 / 4.0, kDown = 13.0 / 8.0;
  return QRect(qRound(x * kAcross), qRound(y * kDown), qRound(width * kAcross), qRound(height * kDown));
}

}  // namespace

AboutBox::AboutBox(QWidget* owner) : QDialog(owner) {
  setObjectName("AboutBox");
  setWindowTitle("About Testing QOR.DLL");
  setModal(true);
  setFixedSize(DialogUnits(0, 0, 144, 94).size());

  auto* text = new QLabel("Test of connection to QOR database through QOR.DLL", this);
  text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  text->setWordWrap(true);
  text->setGeometry(DialogUnits(13, 10, 116, 18));

  auto* icon = new QLabel(this);
  icon->setPixmap(ProbeIcon());
  icon->setGeometry(DialogUnits(60, 37, 18, 20));

  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  ok->setGeometry(DialogUnits(53, 69, 32, 14));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::reject() { accept(); }

}  // namespace probe
