#pragma once
// The window manager's requests to close a window of the program (its title bar's close button,
// Alt+F4) while a long task runs, which no window would answer: Qt drops a request for a window that
// a modal window blocks, as the task's progress window blocks the main window, without a word, and
// the progress window stays until its task ends. While busy() holds, each such request is taken here
// and answered by refuse(), so that the user learns why the window stays. Dialogs answer their own
// (as Cancel), and at any other time Qt handles every request as ever. Only the X11 platform has
// such requests.

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

namespace qor::dbm {

class WindowCloseRequests : public QAbstractNativeEventFilter {
public:
  WindowCloseRequests(std::function<bool()> busy, std::function<void()> refuse);
  ~WindowCloseRequests() override;
  WindowCloseRequests(const WindowCloseRequests&) = delete;
  WindowCloseRequests& operator=(const WindowCloseRequests&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
  std::function<bool()> busy_;
  std::function<void()> refuse_;
  // The protocol of the window manager's messages to a window, and its request to close it.
  std::uint32_t protocols_ = 0;
  std::uint32_t deleteWindow_ = 0;
};

}  // namespace qor::dbm
