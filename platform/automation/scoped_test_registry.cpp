#include "scoped_test_registry.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

#include "component_registration.h"
#include "component_registry.h"

namespace qor::automation {
namespace {

std::filesystem::path FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qor_registry_XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for a test registry");
  return pattern;
}

}  // namespace

ScopedTestRegistry::ScopedTestRegistry(const std::vector<std::filesystem::path>& libraries)
    : folder_(FreshFolder()), file_(folder_ / kRegistryFileName) {
  if (const char* previous = std::getenv(kRegistryVariable)) previous_ = previous;
  setenv(kRegistryVariable, file_.c_str(), 1);
  try {
    for (const std::filesystem::path& library : libraries) RegisterComponent(library, file_);
  } catch (...) {
    Restore();
    throw;
  }
}

ScopedTestRegistry::~ScopedTestRegistry() { Restore(); }

void ScopedTestRegistry::Restore() {
  if (previous_) {
    setenv(kRegistryVariable, previous_->c_str(), 1);
  } else {
    unsetenv(kRegistryVariable);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace qor::automation
