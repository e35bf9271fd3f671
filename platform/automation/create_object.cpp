/*
 * Turns a class identifier into a live object: it looks up the registry entry, loads the library,
 * calls its creation function and wraps the result in a shared pointer. The failures checked for
 * along this path end in CannotCreate, which raises them as one kind of automation error. The
 * returned pointer owns the object and a share of the library.
 */
#include "create_object.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "component_entry_points.h"
#include "component_registry.h"
#include "loaded_library.h"
#include "process/process_environment.h"

namespace qor::automation {
namespace {

// Errors of object creation are raised on behalf of the running program.
std::string ProgramName() {
  const std::optional<std::string> path = process::ExecutablePath();
  return path ? std::filesystem::path(*path).filename().string() : std::string();
}

// Being noreturn, it can stand where a value would otherwise have to be returned, and end a switch
// case without a break.
[[noreturn]] void CannotCreate(const std::string& classLabel, const std::string& reason) {
  throw AutomationError(kCannotCreateObject, "Cannot create an object of class " + classLabel + ": " + reason,
                        ProgramName());
}

RegistryEntry FindRegistered(std::string_view classId) {
  const ComponentRegistry registry(DefaultRegistryFile());
  const std::string file = registry.File().string();
  std::optional<RegistryEntry> entry;
  try {
    entry = registry.Find(classId);
  } catch (const std::runtime_error& error) {
    CannotCreate(std::string(classId), error.what());
  }
  if (entry) return *entry;
  std::error_code error;
  // Find gives none both for a missing file and for an unlisted class; this check picks the
  // fitting message.
  if (!std::filesystem::exists(registry.File(), error)) {
    CannotCreate(std::string(classId), "there is no component registry " + file + ".");
  }
  CannotCreate(std::string(classId), "the class is not registered in " + file + ".");
}

}  // namespace

std::shared_ptr<Object> CreateObject(std::string_view classId) {
  const RegistryEntry entry = FindRegistered(classId);
  // From here on the entry's name can join the identifier in error texts.
  const std::string label = entry.name + " " + std::string(classId);
  std::shared_ptr<LoadedLibrary> library;
  try {
    library = LoadedLibrary::Load(entry.library);
  } catch (const std::runtime_error& error) {
    CannotCreate(label, "the library " + entry.library + " cannot be loaded (" + error.what() + ").");
  }
  const auto create = reinterpret_cast<CreateObjectEntryPoint>(library->Symbol(kCreateObjectEntryPoint));
  if (!create) {
    CannotCreate(label,
                 "the library " + entry.library + " has no entry point " + kCreateObjectEntryPoint + ".");
  }
  char message[512] = "";
  // Receives an Object pointer as void*, so it must be cast back to Object and not to a derived
  // type.
  void* created = nullptr;
  // A string_view need not end in a zero byte, but the C function takes a terminated string.
  const std::string id(classId);
  switch (create(id.c_str(), &created, message, sizeof message)) {
    case kEntryPointSucceeded:
      // Success without an object counts as a failure too.
      if (created) break;
      CannotCreate(label, "the library " + entry.library + " returned no object.");
    case kEntryPointUnknownClass:
      CannotCreate(label, "the library " + entry.library + " does not create objects of this class.");
    // Covers kEntryPointFailed and codes outside the enum alike.
    default:
      CannotCreate(label, "the library " + entry.library + " failed to create it (" + message + ").");
  }
  // The deleter holds the library: it is closed only after the object is gone.
  return std::shared_ptr<Object>(static_cast<Object*>(created), [library](Object* object) { delete object; });
}

AutomationError InterfaceMismatch(std::string_view classId) {
  return AutomationError(
      kTypeMismatch,
      "Type mismatch: objects of class " + std::string(classId) + " do not have the interface asked for.",
      ProgramName());
}

}  // namespace qor::automation
