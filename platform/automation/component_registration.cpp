/*
 * Loads a component library, finds one of its two registration functions by name and calls it with
 * the registry file. The library edits the registry itself; here a failing result code becomes an
 * exception with the library's message. Registering and unregistering differ only in the name
 * passed down.
 */
#include "component_registration.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "component_entry_points.h"
#include "loaded_library.h"

namespace qor::automation {
namespace {

void CallRegistrationEntry(const std::filesystem::path& library, const std::filesystem::path& registryFile,
                           const char* entryPoint) {
  // Loaded by its absolute path, so that the library finds and writes that path.
  const std::string path = std::filesystem::absolute(library).lexically_normal().string();
  // Held to the end of the call, because the entry point's code lives in the library.
  std::shared_ptr<LoadedLibrary> loaded;
  try {
    loaded = LoadedLibrary::Load(path);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error("the library " + path + " cannot be loaded (" + error.what() + ")");
  }
  const auto entry = reinterpret_cast<RegistrationEntryPoint>(loaded->Symbol(entryPoint));
  if (!entry) throw std::runtime_error("the library " + path + " has no entry point " + entryPoint);
  // Starts empty, so a library that fails without a message still leaves a terminated string to
  // append.
  char message[512] = "";
  if (entry(registryFile.c_str(), message, sizeof message) != kEntryPointSucceeded) {
    throw std::runtime_error(std::string(entryPoint) + " of " + path + " failed: " + message);
  }
}

}  // namespace

void RegisterComponent(const std::filesystem::path& library, const std::filesystem::path& registryFile) {
  CallRegistrationEntry(library, registryFile, kRegisterServerEntryPoint);
}

void UnregisterComponent(const std::filesystem::path& library, const std::filesystem::path& registryFile) {
  CallRegistrationEntry(library, registryFile, kUnregisterServerEntryPoint);
}

}  // namespace qor::automation
