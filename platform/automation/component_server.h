#pragma once
// The server side of a component library: its table of classes and the three exported C functions
// (component_entry_points.h) that create objects, register and unregister the classes. A component
// defines its table and names it once in QOR_COMPONENT_SERVER.

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

#include "automation/component_entry_points.h"
#include "automation/object.h"

namespace qor::automation {

struct ComponentClass {
  std::string_view classId;
  std::string_view name;  // "<type library>.<class>"
  std::unique_ptr<Object> (*create)();
};

// The work of QorCreateObject, QorRegisterServer and QorUnregisterServer for a table of classes.
// self is the address of a function of the component library, so that its own path can be found.
int ServeCreateObject(std::span<const ComponentClass> classes, const char* classId, void** object,
                      char* message, std::size_t messageSize);
int ServeRegister(std::span<const ComponentClass> classes, const char* registryFile, const void* self,
                  char* message, std::size_t messageSize);
int ServeUnregister(std::span<const ComponentClass> classes, const char* registryFile, char* message,
                    std::size_t messageSize);

}  // namespace qor::automation

// Defines the library's three exported entry points over its table of classes.
#define QOR_COMPONENT_SERVER(classes)                                                                    \
  extern "C" __attribute__((visibility("default"))) int QorCreateObject(                                 \
      const char* classId, void** object, char* message, std::size_t messageSize) {                      \
    return ::qor::automation::ServeCreateObject(classes, classId, object, message, messageSize);         \
  }                                                                                                      \
  extern "C" __attribute__((visibility("default"))) int QorRegisterServer(                               \
      const char* registryFile, char* message, std::size_t messageSize) {                                \
    return ::qor::automation::ServeRegister(                                                             \
        classes, registryFile, reinterpret_cast<const void*>(&QorRegisterServer), message, messageSize); \
  }                                                                                                      \
  extern "C" __attribute__((visibility("default"))) int QorUnregisterServer(                             \
      const char* registryFile, char* message, std::size_t messageSize) {                                \
    return ::qor::automation::ServeUnregister(classes, registryFile, message, messageSize);              \
  }                                                                                                      \
  static_assert(std::is_same_v<decltype(&QorCreateObject), ::qor::automation::CreateObjectEntryPoint>);  \
  static_assert(std::is_same_v<decltype(&QorRegisterServer), ::qor::automation::RegistrationEntryPoint>)
