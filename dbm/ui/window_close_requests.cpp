/*
 * Filters the program's raw X11 events for requests to close a window and swallows those that come
 * while a task runs. The constructor looks up the two atoms that mark such a request and installs
 * the filter only when it has both, so on other platforms Qt sees its events unchanged.
 */
#include "window_close_requests.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace qor::dbm {
namespace {

// Waits for the server's reply, which the caller of xcb has to free. 0 is no valid atom and stands
// for failure.
std::uint32_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  if (!reply) return 0;
  const std::uint32_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

WindowCloseRequests::WindowCloseRequests(std::function<bool()> busy, std::function<void()> refuse)
    : busy_(std::move(busy)), refuse_(std::move(refuse)) {
  const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  protocols_ = Atom(x11->connection(), "WM_PROTOCOLS");
  deleteWindow_ = Atom(x11->connection(), "WM_DELETE_WINDOW");
  if (protocols_ && deleteWindow_) QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowCloseRequests::~WindowCloseRequests() {
  // The application may already be gone here; removing a filter that was never installed does
  // nothing.
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowCloseRequests::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event sent by another client, as these requests are, so it is masked off
  // before the comparison.
  if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
  const auto* request = static_cast<const xcb_client_message_event_t*>(message);
  if (request->format != 32 || request->type != protocols_ || request->data.data32[0] != deleteWindow_) return false;
  const QWidget* window = QWidget::find(request->window);
  // busy_ is asked last, only for a request to a window of this program that is not a dialog.
  // False passes the event on to Qt.
  if (!window || qobject_cast<const QDialog*>(window) || !busy_()) return false;
  refuse_();
  return true;
}

}  // namespace qor::dbm
