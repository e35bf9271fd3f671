#pragma once
// The About window: the program's icon, title and version over an etched rule, OK (Enter and Esc)
// and "System Info...". A fixed dialog centred on its owner; its caption is always "About QOR".

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

namespace qor::dbm {

class frmAbout : public QDialog {
public:
  explicit frmAbout(QWidget* owner);

private:
  QLabel* picIcon;
  QLabel* lblTitle;
  QLabel* lblVersion;
  QWidget* Line1[2];
  QLabel* lblDisclaimer;
  QPushButton* cmdOK;
  QPushButton* cmdSysInfo;
};

}  // namespace qor::dbm
