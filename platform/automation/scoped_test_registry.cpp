/*
 * Redirects the registry variable to a scratch file and puts its former state back at the end.
 */
#include "scoped_test_registry.h"

#include <cstdlib>

#include "component_registration.h"
#include "component_registry.h"

namespace qor::automation {

ScopedTestRegistry::ScopedTestRegistry(const std::vector<std::filesystem::path>& libraries)
    : folder_("qor_registry"), file_(folder_ / kRegistryFileName) {
  // Read and copied before setenv replaces the value. A variable that was not set leaves previous_
  // empty, and Restore then unsets it.
  if (const char* previous = std::getenv(kRegistryVariable)) previous_ = previous;
  setenv(kRegistryVariable, file_.c_str(), 1);
  try {
    for (const std::filesystem::path& library : libraries) RegisterComponent(library, file_);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws.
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
}

}  // namespace qor::automation
