#pragma once
// The About box of the driver: caption, one line on what the program tests, the icon and OK.

#include <QDialog>

namespace probe {

class AboutBox : public QDialog {
public:
  explicit AboutBox(QWidget* owner);
  void reject() override;  // the escape key ends the box as OK does
};

}  // namespace probe
