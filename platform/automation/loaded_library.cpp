#include "loaded_library.h"

#include <dlfcn.h>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define QOR_LEAKS_CHECKED
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOR_LEAKS_CHECKED
#endif
#endif
#ifdef QOR_LEAKS_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace qor::automation {

namespace {

// What a library and the system libraries it needs allocate as they load is theirs, and some of it
// is not given back when they are unloaded (libgomp's, which Qt's libb2 needs): the leak check of a
// sanitizer build leaves it out, as it could name no module for it by the program's end.
void* Open(const std::string& path) {
#ifdef QOR_LEAKS_CHECKED
  const __lsan::ScopedDisabler loading;
#endif
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

std::shared_ptr<LoadedLibrary> LoadedLibrary::Load(const std::string& path) {
  void* handle = Open(path);
  if (!handle) {
    const char* reason = dlerror();
    throw std::runtime_error(reason ? reason : "the library cannot be loaded");
  }
  return std::shared_ptr<LoadedLibrary>(new LoadedLibrary(handle, path));
}

LoadedLibrary::LoadedLibrary(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}

LoadedLibrary::~LoadedLibrary() { dlclose(handle_); }

void* LoadedLibrary::Symbol(const char* name) const {
  dlerror();
  return dlsym(handle_, name);
}

}  // namespace qor::automation
