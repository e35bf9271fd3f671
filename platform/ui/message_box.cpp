/*
 * Turns a style word into buttons, a default answer and an icon, and passes each box to the
 * presenter held in one process-wide slot. Showing a box takes the slot's lock just long enough to
 * copy the pointer; with none installed, a temporary console presenter answers. The recording
 * presenter guards its boxes and answers with a mutex of its own.
 */
#include "message_box.h"

#include <algorithm>
#include <cstdio>

namespace qor::ui {
namespace {

struct PresenterSlot {
  std::mutex mutex;
  std::shared_ptr<Presenter> presenter;
};

PresenterSlot& Slot() {
  // Built on the first call, which the language makes thread-safe, so initialisers of other
  // globals can use it too.
  static PresenterSlot slot;
  return slot;
}

}  // namespace

std::vector<int> Box::Buttons() const {
  switch (style & 0xF) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    // An unlisted value gives a lone OK, so the list is never empty, which DefaultButton needs for
    // size() - 1.
    default: return {IDOK};
  }
}

int Box::DefaultButton() const {
  const std::vector<int> buttons = Buttons();
  // MB_YESNO | MB_DEFBUTTON3 is 0x204: index 2, held to 1 by the two buttons, so IDNO.
  const std::size_t index = (style >> 8) & 0xF;
  return buttons[std::min(index, buttons.size() - 1)];
}

Icon Box::BoxIcon() const {
  switch (style & 0xF0) {
    case MB_ICONERROR: return Icon::Error;
    case MB_ICONQUESTION: return Icon::Question;
    case MB_ICONWARNING: return Icon::Warning;
    case MB_ICONINFORMATION: return Icon::Information;
    default: return Icon::None;
  }
}

int ConsolePresenter::Show(const Box& box) {
  std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
  std::fflush(stderr);
  return box.DefaultButton();
}

int RecordingPresenter::Show(const Box& box) {
  std::lock_guard lock(mutex_);
  boxes_.push_back(box);
  if (answers_.empty()) return box.DefaultButton();
  const int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void RecordingPresenter::QueueAnswer(int answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(answer);
}

std::vector<Box> RecordingPresenter::Boxes() const {
  std::lock_guard lock(mutex_);
  return boxes_;
}

void RecordingPresenter::Clear() {
  std::lock_guard lock(mutex_);
  boxes_.clear();
  answers_.clear();
}

std::shared_ptr<Presenter> SetPresenter(std::shared_ptr<Presenter> presenter) {
  PresenterSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  // After the swap the parameter holds the former presenter; returning it keeps its destructor
  // from running under the lock.
  std::swap(slot.presenter, presenter);
  return presenter;
}

int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption, unsigned style) {
  // This reference keeps the presenter alive while it shows the box, even if another thread
  // replaces it meanwhile.
  std::shared_ptr<Presenter> presenter;
  {
    PresenterSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    presenter = slot.presenter;
  }
  const Box box{owner, text, caption, style};
  if (!presenter) return ConsolePresenter().Show(box);
  return presenter->Show(box);  // outside the lock: a modal box may run an event loop
}

ScopedRecordingPresenter::ScopedRecordingPresenter()
    : recorder_(std::make_shared<RecordingPresenter>()), previous_(SetPresenter(recorder_)) {}

ScopedRecordingPresenter::~ScopedRecordingPresenter() { SetPresenter(previous_); }

}  // namespace qor::ui
