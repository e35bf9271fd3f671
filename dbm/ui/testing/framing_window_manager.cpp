/*
 * Runs a small X window manager on a thread of its own, which puts top-level windows into plain
 * frames with fixed margins. The constructor claims the substructure redirection of the root
 * window, so map and configure requests of other clients arrive as events. The thread passes them
 * to ManagedFrames::Handle, which creates, moves or removes frames and keeps the link from client
 * to frame in frameOf. The destructor stops the thread before it closes the connection.
 */
#include "testing/framing_window_manager.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace qor::dbm::testing {
namespace {

constexpr std::uint32_t kSizeHintsWinGravity = 1u << 9;  // PWinGravity of WM_NORMAL_HINTS
// The last of the 18 words of the property, which is why Gravity asks for all 18.
constexpr int kWinGravityField = 17;
// _MOTIF_WM_HINTS: its flags, functions and decorations; the flag that the decorations are given.
constexpr std::uint32_t kMotifDecorationsGiven = 1u << 1;
constexpr int kMotifDecorationsField = 2;

// Replies of xcb are allocated with malloc and belong to the caller, so free is their deleter.
template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
Owned<Reply> Own(Reply* reply) {
  return Owned<Reply>(reply, &std::free);
}

}  // namespace

// The state of the thread that manages the windows.
struct ManagedFrames {
  xcb_connection_t* c;
  xcb_window_t root;
  xcb_visualid_t visual;
  FrameMargins m;
  std::map<xcb_window_t, xcb_window_t> frameOf;  // client -> frame

  // Falls back to north west when the property is absent, not in 32-bit words or shorter than 72
  // bytes, or when its flag does not say that the gravity is given.
  std::uint32_t Gravity(xcb_window_t client) const {
    auto hints = Own(xcb_get_property_reply(
        c, xcb_get_property(c, 0, client, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_ANY, 0, 18), nullptr));
    if (!hints || hints->format != 32 || xcb_get_property_value_length(hints.get()) < 18 * 4)
      return XCB_GRAVITY_NORTH_WEST;
    const auto* fields = static_cast<const std::uint32_t*>(xcb_get_property_value(hints.get()));
    return (fields[0] & kSizeHintsWinGravity) ? fields[kWinGravityField] : std::uint32_t{XCB_GRAVITY_NORTH_WEST};
  }

  // The frame's top left for the client's wanted place: under static gravity the client itself stays
  // there, under any other the frame takes its place.
  std::pair<int, int> FramePlace(xcb_window_t client, int x, int y) const {
    // With margins of 4 at the left and 20 at the top and a wanted place of 50, 60, static gravity
    // puts the frame at 46, 40 and the client stays at 50, 60. Otherwise the frame is at 50, 60
    // and the client at 54, 80.
    if (Gravity(client) == XCB_GRAVITY_STATIC) return {x - m.left, y - m.top};
    return {x, y};
  }

  // Tells the client where it is on the screen, as window managers do after they move it.
  void SendPlace(xcb_window_t client, int x, int y, int width, int height) {
    // Moving the frame does not change the client's place within its parent, so the server reports
    // no move to the client; this sent event carries root coordinates instead.
    xcb_configure_notify_event_t event{};
    event.response_type = XCB_CONFIGURE_NOTIFY;
    event.event = client;
    event.window = client;
    event.x = static_cast<std::int16_t>(x);
    event.y = static_cast<std::int16_t>(y);
    event.width = static_cast<std::uint16_t>(width);
    event.height = static_cast<std::uint16_t>(height);
    xcb_send_event(c, 0, client, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&event));
  }

  // Width and height are those of the client. With margins of 4 at the left, right and bottom and
  // 20 at the top, a client of 200 by 100 gets a frame of 208 by 124.
  void Place(xcb_window_t client, xcb_window_t frame, int x, int y, int width, int height) {
    const auto [fx, fy] = FramePlace(client, x, y);
    const std::uint32_t frameValues[] = {static_cast<std::uint32_t>(fx), static_cast<std::uint32_t>(fy),
                                         static_cast<std::uint32_t>(width + m.left + m.right),
                                         static_cast<std::uint32_t>(height + m.top + m.bottom)};
    xcb_configure_window(c, frame,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         frameValues);
    const std::uint32_t clientValues[] = {static_cast<std::uint32_t>(m.left), static_cast<std::uint32_t>(m.top),
                                          static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    xcb_configure_window(c, client,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         clientValues);
    SendPlace(client, fx + m.left, fy + m.top, width, height);
  }

  // A window that asks for no decorations at all (no title bar, no border) gets no frame.
  bool WantsNoDecorations(xcb_window_t client) const {
    const char name[] = "_MOTIF_WM_HINTS";
    // The 1 asks only for an atom that exists already; if there is none, no client can have set
    // the property.
    auto atom = Own(xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;
    auto hints = Own(xcb_get_property_reply(c, xcb_get_property(c, 0, client, atom->atom, XCB_ATOM_ANY, 0, 5), nullptr));
    if (!hints || hints->format != 32 || xcb_get_property_value_length(hints.get()) < 3 * 4) return false;
    const auto* fields = static_cast<const std::uint32_t*>(xcb_get_property_value(hints.get()));
    return (fields[0] & kMotifDecorationsGiven) && fields[kMotifDecorationsField] == 0;
  }

  void MapRequest(const xcb_map_request_event_t& event) {
    const xcb_window_t client = event.window;
    if (const auto framed = frameOf.find(client); framed != frameOf.end()) {
      xcb_map_window(c, client);
      xcb_map_window(c, framed->second);
      return;
    }
    if (WantsNoDecorations(client)) {
      xcb_map_window(c, client);
      return;
    }
    auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, client), nullptr));
    if (!geometry) return;
    const xcb_window_t frame = xcb_generate_id(c);
    // The values follow the order of their mask bits, back pixel before event mask. The frame
    // needs redirection too, because the root's covers only its direct children and the client is
    // about to become a child of the frame.
    const std::uint32_t values[] = {0x808080, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    // Created at 1 by 1 because X refuses a size of zero; Place sets the real geometry.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, frame, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_reparent_window(c, client, frame, static_cast<std::int16_t>(m.left), static_cast<std::int16_t>(m.top));
    frameOf[client] = frame;
    Place(client, frame, geometry->x, geometry->y, geometry->width, geometry->height);
    // The client is mapped inside the still hidden frame, so both appear together.
    xcb_map_window(c, client);
    xcb_map_window(c, frame);
  }

  void ConfigureRequest(const xcb_configure_request_event_t& event) {
    const auto framed = frameOf.find(event.window);
    if (framed == frameOf.end()) {  // not ours to frame: as asked
      // The server expects one value for each set mask bit, in ascending bit order, which is the
      // order of the table below.
      std::vector<std::uint32_t> values;
      const std::pair<std::uint16_t, std::uint32_t> fields[] = {
          {XCB_CONFIG_WINDOW_X, static_cast<std::uint32_t>(event.x)},
          {XCB_CONFIG_WINDOW_Y, static_cast<std::uint32_t>(event.y)},
          {XCB_CONFIG_WINDOW_WIDTH, event.width},
          {XCB_CONFIG_WINDOW_HEIGHT, event.height},
          {XCB_CONFIG_WINDOW_BORDER_WIDTH, event.border_width},
          {XCB_CONFIG_WINDOW_SIBLING, event.sibling},
          {XCB_CONFIG_WINDOW_STACK_MODE, event.stack_mode}};
      for (const auto& [bit, value] : fields)
        if (event.value_mask & bit) values.push_back(value);
      xcb_configure_window(c, event.window, event.value_mask, values.data());
      return;
    }
    auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, framed->second), nullptr));
    if (!geometry) return;
    // Where the client is now on the screen, and what it asks for.
    int x = geometry->x + m.left, y = geometry->y + m.top;
    // Reverses FramePlace, so a request that changes only the size leaves the window where it is:
    // under static gravity a frame at 46 with a margin of 4 gives 50, and Place turns that back
    // into 46.
    if (Gravity(event.window) != XCB_GRAVITY_STATIC) x = geometry->x, y = geometry->y;
    const int width = (event.value_mask & XCB_CONFIG_WINDOW_WIDTH) ? event.width : geometry->width - m.left - m.right;
    const int height =
        (event.value_mask & XCB_CONFIG_WINDOW_HEIGHT) ? event.height : geometry->height - m.top - m.bottom;
    if (event.value_mask & XCB_CONFIG_WINDOW_X) x = event.x;
    if (event.value_mask & XCB_CONFIG_WINDOW_Y) y = event.y;
    Place(event.window, framed->second, x, y, width, height);
  }

  // A client that withdraws goes back to the root where it is; its frame goes.
  void Release(xcb_window_t client, bool destroyed) {
    const auto framed = frameOf.find(client);
    if (framed == frameOf.end()) return;
    // A destroyed window can no longer be reparented. A living one has to leave the frame first,
    // since destroying a window destroys its children too.
    if (!destroyed) {
      auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, framed->second), nullptr));
      const int x = geometry ? geometry->x + m.left : 0, y = geometry ? geometry->y + m.top : 0;
      xcb_reparent_window(c, client, root, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }
    xcb_destroy_window(c, framed->second);
    frameOf.erase(framed);
  }

  void Handle(xcb_generic_event_t& event) {
    // The top bit marks an event sent by a client and is masked off to get the type.
    switch (event.response_type & 0x7F) {
      case XCB_MAP_REQUEST: MapRequest(reinterpret_cast<xcb_map_request_event_t&>(event)); break;
      case XCB_CONFIGURE_REQUEST: ConfigureRequest(reinterpret_cast<xcb_configure_request_event_t&>(event)); break;
      case XCB_UNMAP_NOTIFY: {
        const auto& unmap = reinterpret_cast<xcb_unmap_notify_event_t&>(event);
        // The frame reports the unmapping of its child; a report through the root concerns a
        // direct child of the root and is no withdrawal from a frame.
        if (frameOf.count(unmap.window) && unmap.event != root) Release(unmap.window, false);
        break;
      }
      case XCB_DESTROY_NOTIFY: Release(reinterpret_cast<xcb_destroy_notify_event_t&>(event).window, true); break;
      default: break;
    }
    // Requests are buffered by xcb and the thread may sleep next, so they are sent now.
    xcb_flush(c);
  }
};

FramingWindowManager::FramingWindowManager(FrameMargins margins, const std::string& display) : margins_(margins) {
  connection_ = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  // Even a failed xcb_connect returns an object, which has to be disconnected.
  if (xcb_connection_has_error(connection_)) {
    xcb_disconnect(connection_);
    throw std::runtime_error("no X server to manage the windows of");
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  root_ = screen->root;
  const std::uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
  // The server lets one client at a time select substructure redirection on the root. The checked
  // request waits for the answer, so a running window manager is found here and not later on the
  // thread.
  auto refused = Own(xcb_request_check(connection_, xcb_change_window_attributes_checked(connection_, root_,
                                                                                          XCB_CW_EVENT_MASK, mask)));
  if (refused) {
    xcb_disconnect(connection_);
    throw std::runtime_error("another window manager runs on the display");
  }
  thread_ = std::thread([this, visual = screen->root_visual] {
    ManagedFrames frames{connection_, root_, visual, margins_, {}};
    pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
    while (!stopping_) {
      // Drained before sleeping, as events may already sit in xcb's queue after a wait for a
      // reply, where poll on the descriptor does not see them.
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        frames.Handle(*event);
        std::free(event);
      }
      if (xcb_connection_has_error(connection_)) break;
      // The limit of 20 milliseconds lets the loop look at stopping_ even when no event comes.
      poll(&descriptor, 1, 20);
    }
  });
}

FramingWindowManager::~FramingWindowManager() {
  // The thread uses the connection until join returns, so the disconnect has to come last.
  stopping_ = true;
  thread_.join();
  xcb_disconnect(connection_);
}

}  // namespace qor::dbm::testing
