/*
 * Keeps one process-wide list of windows behind a mutex: a registration adds its entry on
 * construction and removes it on destruction, and lookups scan the list in order of registration.
 */
#include "window_registry.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace qor::ui {
namespace {

struct Entry {
  WindowHandle window;
  std::string windowClass;
  std::string title;
};

struct Registry {
  std::mutex mutex;
  std::vector<Entry> entries;
};

// Made on first use, so a registration in another static object's constructor finds it ready.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

WindowRegistration::WindowRegistration(WindowHandle window, std::string windowClass, std::string title)
    : window_(window) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.entries.push_back({window, std::move(windowClass), std::move(title)});
}

WindowRegistration::~WindowRegistration() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  // Matched by window, not by registration: every entry of the same window goes.
  std::erase_if(r.entries, [this](const Entry& e) { return e.window == window_; });
}

void WindowRegistration::SetTitle(std::string title) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  // Several entries may hold this window, so the title is copied, not moved.
  for (Entry& e : r.entries)
    if (e.window == window_) e.title = title;
}

WindowHandle FindWindow(const std::string& windowClass, const std::string& title) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = std::find_if(r.entries.begin(), r.entries.end(), [&](const Entry& e) {
    return e.windowClass == windowClass && e.title == title;
  });
  return it == r.entries.end() ? nullptr : it->window;
}

}  // namespace qor::ui
