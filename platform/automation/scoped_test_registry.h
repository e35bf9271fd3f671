#pragma once
// Tests: a component registry of their own in a fresh folder, named by QOR_COMPONENT_REGISTRY for the
// guard's lifetime, with the given component libraries registered in it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "test_scratch_folder.h"

namespace qor::automation {

class ScopedTestRegistry {
public:
  explicit ScopedTestRegistry(const std::vector<std::filesystem::path>& libraries = {});
  ~ScopedTestRegistry();
  ScopedTestRegistry(const ScopedTestRegistry&) = delete;
  ScopedTestRegistry& operator=(const ScopedTestRegistry&) = delete;

  const std::filesystem::path& File() const { return file_; }
  const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
  void Restore();

  qor::test::ScratchFolder folder_;
  std::filesystem::path file_;
  std::optional<std::string> previous_;
};

}  // namespace qor::automation
