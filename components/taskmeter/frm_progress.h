#pragma once
// The progress window of a TaskGauge: a fixed-size, application-modal tool window with the progress
// bar, the status text and an optional Cancel button. Its pointer is the hourglass, except over the
// Cancel button. With Cancel, with which the user can end the task, it has a title bar with a close
// button only, and a close from the window manager (its title bar, a menu, a key) hides it. Without
// Cancel nothing may end or hide it while its task goes on: it has no title bar, since some window
// managers (openbox) put a close, a minimise and a maximise button on any title bar whatever the
// window asks for, draws a frame of its own and stays shown when it is asked to close. The program
// ends it by deleting it.

#include <QFrame>

#include <functional>
#include <string>

class QCloseEvent;
class QKeyEvent;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace qor::tgxProject {

class frmProgress : public QFrame {
public:
  // CancelButtonClick is called at every click of Cancel (or Esc while the button is shown).
  explicit frmProgress(std::function<void()> CancelButtonClick);

  // Shows or hides Cancel; the window's height and its title bar follow.
  void SetCancelButtonShown(bool shown);
  // Places the window, not yet shown, centred over the other window and in front of it, within the
  // screen of that window.
  void PlaceOver(QWidget& window);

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
