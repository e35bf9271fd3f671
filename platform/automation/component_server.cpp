/*
 * Does the work behind a component library's exported functions for a given table of classes. Each
 * of the three runs its body in Guarded, where exceptions become a result code and a message.
 * Registration finds the library's own path and hands the table to ComponentRegistry, which edits
 * the file.
 */
#include "component_server.h"

#include <cstdio>
#include <dlfcn.h>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "component_registry.h"

namespace qor::automation {
namespace {

void Tell(char* message, std::size_t messageSize, const std::string& text) {
  // Cuts a long text to the buffer and ends it with a zero byte; without a buffer the text is
  // dropped.
  if (message && messageSize > 0) std::snprintf(message, messageSize, "%s", text.c_str());
}

// Runs work and turns an exception into a failed result with its text in the caller's buffer.
template <class Work>
int Guarded(char* message, std::size_t messageSize, Work work) {
  try {
    return work();
  } catch (const std::exception& error) {
    Tell(message, messageSize, error.what());
  } catch (...) {
    Tell(message, messageSize, "unknown failure");
  }
  return kEntryPointFailed;
}

}  // namespace

int ServeCreateObject(std::span<const ComponentClass> classes, const char* classId, void** object,
                      char* message, std::size_t messageSize) {
  return Guarded(message, messageSize, [&] {
    // The comparison below builds a string_view from classId, which must not be null.
    if (!classId || !object) throw std::invalid_argument("no class identifier or no place for the object");
    for (const ComponentClass& candidate : classes) {
      // release() hands the object over as a raw Object pointer, which the caller must delete.
      if (SameClassId(candidate.classId, classId)) {
        *object = candidate.create().release();
        return static_cast<int>(kEntryPointSucceeded);
      }
    }
    // Has its own result code and leaves the message buffer alone.
    return static_cast<int>(kEntryPointUnknownClass);
  });
}

int ServeRegister(std::span<const ComponentClass> classes, const char* registryFile, const void* self,
                  char* message, std::size_t messageSize) {
  return Guarded(message, messageSize, [&] {
    Dl_info info{};
    // dladdr names the file of the loaded module that holds the address self.
    if (!registryFile || !dladdr(self, &info) || !info.dli_fname) {
      throw std::runtime_error("the library cannot find its own path");
    }
    const std::string library = std::filesystem::absolute(info.dli_fname).lexically_normal().string();
    std::vector<RegistryEntry> entries;
    for (const ComponentClass& registered : classes) {
      entries.push_back({std::string(registered.classId), std::string(registered.name), library});
    }
    // One call for the whole table, so its classes are written under one lock in one rewrite.
    ComponentRegistry(registryFile).Register(entries);
    return static_cast<int>(kEntryPointSucceeded);
  });
}

int ServeUnregister(std::span<const ComponentClass> classes, const char* registryFile, char* message,
                    std::size_t messageSize) {
  return Guarded(message, messageSize, [&] {
    if (!registryFile) throw std::invalid_argument("no registry file");
    std::vector<std::string> classIds;
    for (const ComponentClass& registered : classes) classIds.emplace_back(registered.classId);
    // Goes by identifier alone, whichever library the line names.
    ComponentRegistry(registryFile).Unregister(classIds);
    return static_cast<int>(kEntryPointSucceeded);
  });
}

}  // namespace qor::automation
