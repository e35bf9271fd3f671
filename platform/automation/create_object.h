#pragma once
// Creation of component objects by class identifier, in place of the platform's object creation: the
// class is looked up in the component registry (DefaultRegistryFile), its library loaded and asked for
// a new object. The object keeps its library loaded for as long as it lives.

#include <memory>
#include <string_view>

#include "automation/automation_error.h"
#include "automation/object.h"

namespace qor::automation {

// A new object of the class. Every failure is error 429 with a description that names the class and
// the reason: not registered (or no registry), library missing or not loadable, no entry point, a
// library that does not serve the class, or a failure inside the component.
std::shared_ptr<Object> CreateObject(std::string_view classId);

// The error of an object that does not have the interface its caller expects (13, type mismatch).
AutomationError InterfaceMismatch(std::string_view classId);

// A new object of the class, seen through the interface the caller expects of it.
template <class Interface>
std::shared_ptr<Interface> CreateObject(std::string_view classId) {
  std::shared_ptr<Interface> typed = std::dynamic_pointer_cast<Interface>(CreateObject(classId));
  if (!typed) throw InterfaceMismatch(classId);
  return typed;
}

}  // namespace qor::automation
