#pragma once
// The message-box service of every program of the system. A box is handed to the installed presenter:
// the console presenter (default; never blocks), a recording presenter in tests, or the presenter a
// GUI program installs. Styles and answers use the classic numeric codes, so callers can pass a
// style word such as MB_OK | MB_ICONERROR as the programs always have.

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ui/window_registry.h"

namespace qor::ui {

// Button sets (low four bits of the style).
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
// Icons.
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
// Default button (the first one when none is given).
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

enum class Icon { None, Error, Question, Warning, Information };

struct Box {
  WindowHandle owner = nullptr;  // null: the box has no owner
  std::string text;
  std::string caption;
  unsigned style = MB_OK;

  std::vector<int> Buttons() const;  // the answers the box offers, in display order
  int DefaultButton() const;         // the answer of the default button
  Icon BoxIcon() const;
};

class Presenter {
public:
  virtual ~Presenter() = default;
  // Shows the box and returns the answer (one of box.Buttons()).
  virtual int Show(const Box& box) = 0;
};

// Writes "caption: text" to standard error and answers with the default button.
class ConsolePresenter : public Presenter {
public:
  int Show(const Box& box) override;
};

// Records every box; answers from a queue, then with the default button.
class RecordingPresenter : public Presenter {
public:
  int Show(const Box& box) override;
  void QueueAnswer(int answer);
  std::vector<Box> Boxes() const;
  void Clear();

private:
  mutable std::mutex mutex_;
  std::vector<Box> boxes_;
  std::deque<int> answers_;
};

// Installs a presenter for the whole process; null restores the console presenter. Returns the
// presenter that was installed before.
std::shared_ptr<Presenter> SetPresenter(std::shared_ptr<Presenter> presenter);

// Shows a box through the installed presenter.
int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption, unsigned style);

// Installs a recording presenter for the lifetime of the guard (tests).
class ScopedRecordingPresenter {
public:
  ScopedRecordingPresenter();
  ~ScopedRecordingPresenter();
  ScopedRecordingPresenter(const ScopedRecordingPresenter&) = delete;
  ScopedRecordingPresenter& operator=(const ScopedRecordingPresenter&) = delete;
  RecordingPresenter& operator*() { return *recorder_; }
  RecordingPresenter* operator->() { return recorder_.get(); }

private:
  std::shared_ptr<RecordingPresenter> recorder_;
  std::shared_ptr<Presenter> previous_;
};

}  // namespace qor::ui
