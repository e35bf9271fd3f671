#pragma once
// The progress window of a TaskGauge: a fixed-size, application-modal tool window with the progress
// bar, the status text and an optional Cancel button. Its pointer is the hourglass, except over the
// Cancel button. Closing it from its title bar or system menu only hides it; the program ends it by
// deleting it.

#include <QWidget>

#include <functional>
#include <string>

class QCloseEvent;
class QKeyEvent;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace qor::tgxProject {

class frmProgress : public QWidget {
public:
  // CancelButtonClick is called at every click of Cancel (or Esc while the button is shown).
  explicit frmProgress(std::function<void()> CancelButtonClick);

  // Shows or hides Cancel; the window's height follows.
  void SetCancelButtonShown(bool shown);

  // Shows the status text and the percentage, clamped to the bar's range (0 for a value that is not a
  // number), and repaints at once.
  void ShowProgress(const std::string& status, float percentage);

protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::function<void()> CancelButtonClick_;
  QProgressBar* PercentageProgress;
  QLineEdit* txtProgress;
  QPushButton* cmdCancel;
};

}  // namespace qor::tgxProject
