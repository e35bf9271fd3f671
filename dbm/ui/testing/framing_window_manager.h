#pragma once
// Tests under a virtual X server: a small window manager that frames every top-level window it maps
// with borders of known widths, as a real window manager adds its title bar and border, unless the
// window asks for no decorations at all (the Motif hints). Like a real
// one it does so only once the program has asked for the window to be mapped, so that the program
// learns its frame late; and it keeps the window where the program placed it, by the gravity that the
// program asks for (static: the window itself stays; north-west: the frame takes the window's place).

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

struct xcb_connection_t;

namespace qor::dbm::testing {

struct FrameMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class FramingWindowManager {
public:
  // Takes charge of the windows of the default screen of the display (DISPLAY when empty); throws
  // std::runtime_error when it cannot connect or another window manager runs there.
  FramingWindowManager(FrameMargins margins, const std::string& display = "");
  ~FramingWindowManager();
  FramingWindowManager(const FramingWindowManager&) = delete;
  FramingWindowManager& operator=(const FramingWindowManager&) = delete;

private:
  FrameMargins margins_;
  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace qor::dbm::testing
