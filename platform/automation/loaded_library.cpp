#include "loaded_library.h"

#include <dlfcn.h>
#include <stdexcept>

namespace qor::automation {

std::shared_ptr<LoadedLibrary> LoadedLibrary::Load(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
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
