#pragma once
// A shared library loaded with dlopen for as long as someone holds it.

#include <memory>
#include <string>

namespace qor::automation {

class LoadedLibrary {
public:
  // Loads the library at path (its own dependencies resolved at once); throws std::runtime_error with
  // the loader's reason when it cannot be loaded.
  static std::shared_ptr<LoadedLibrary> Load(const std::string& path);

  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  // The address of an exported symbol, or null when the library has none of that name.
  void* Symbol(const char* name) const;

  const std::string& Path() const { return path_; }

private:
  LoadedLibrary(void* handle, std::string path);

  void* handle_;
  std::string path_;
};

}  // namespace qor::automation
