#pragma once
// The splash window of the start-up: the program's picture, title and version on a frame without a
// title bar, centred on the screen, with the hourglass pointer while it is shown.

#include <QWidget>

class QFrame;
class QLabel;

namespace qor::dbm {

class frmSplash : public QWidget {
public:
  frmSplash();
  ~frmSplash() override;

private:
  QFrame* fraMainFrame;
  QLabel* picLogo;
  QLabel* lblProductName;
  QLabel* lblVersion;
};

}  // namespace qor::dbm
