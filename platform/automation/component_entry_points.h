#pragma once
// The three C functions that every component library exports, by name and signature. They never let
// an exception out; failures come back as a result code and a message in the caller's buffer.

#include <cstddef>

namespace qor::automation {

enum EntryPointResult : int {
  kEntryPointSucceeded = 0,
  kEntryPointUnknownClass = 1,  // QorCreateObject only: the library does not serve this class
  kEntryPointFailed = 2,
};

// int QorCreateObject(const char* classId, void** object, char* message, size_t messageSize)
// On success *object is a new qor::automation::Object*, owned by the caller.
inline constexpr char kCreateObjectEntryPoint[] = "QorCreateObject";
using CreateObjectEntryPoint = int (*)(const char*, void**, char*, std::size_t);

// int QorRegisterServer(const char* registryFile, char* message, size_t messageSize)
// int QorUnregisterServer(const char* registryFile, char* message, size_t messageSize)
// Write or remove the library's classes (identifier, name, the library's own path) in the registry file.
inline constexpr char kRegisterServerEntryPoint[] = "QorRegisterServer";
inline constexpr char kUnregisterServerEntryPoint[] = "QorUnregisterServer";
using RegistrationEntryPoint = int (*)(const char*, char*, std::size_t);

}  // namespace qor::automation
