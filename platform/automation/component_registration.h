#pragma once
// Asking a component library to register or unregister its classes, in place of the platform's
// self-registration: the library is loaded and its QorRegisterServer or QorUnregisterServer called.

#include <filesystem>

namespace qor::automation {

// Both throw std::runtime_error with a message naming the library and the reason when the library
// cannot be loaded, has no such entry point or fails.
void RegisterComponent(const std::filesystem::path& library, const std::filesystem::path& registryFile);
void UnregisterComponent(const std::filesystem::path& library, const std::filesystem::path& registryFile);

}  // namespace qor::automation
