/*
 * Tests that objects are created by class identifier from libraries opened at run time, and that
 * failures carry the right error. Each test holds a ScopedTestRegistry, which points the registry
 * variable at a file in a fresh folder. That file is filled by the guard's constructor, by
 * RegisterComponent or directly through ComponentRegistry. CreateObject takes no registry
 * argument, so the guard must outlive each creation. Error cases compare number, description and
 * source through Raises, or catch the error to look at part of its text.
 */
#include <dlfcn.h>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>

#include "automation/component_registration.h"
#include "automation/component_registry.h"
#include "automation/create_object.h"
#include "automation/expect_error.h"
#include "automation/scoped_test_registry.h"
#include "testdata/counter.h"

namespace qor::automation {
namespace {

namespace fs = std::filesystem;
using testing::Counter;
using testing::kBrokenClassId;
using testing::kCounterClassId;

const fs::path kComponent = TEST_COMPONENT_LIBRARY;
const fs::path kPlainLibrary = PLAIN_LIBRARY;
constexpr char kUnknownClassId[] = "{9F1A2B3C-4D5E-4F60-8172-839405A6B7C8}";

// The error that creating the class raises (fails the test when it raises none).
AutomationError CreationError(std::string_view classId) {
  try {
    CreateObject(classId);
  } catch (const AutomationError& error) {
    return error;
  }
  ADD_FAILURE() << "an object of " << classId << " was created";
  // ADD_FAILURE does not end the test, so a value is still needed here; its number 0 then fails
  // the caller's check for 429 too.
  return AutomationError(0, "", "");
}

// Whether creating the class raises 429 with "Cannot create an object of class <label>: <reason>".
::testing::AssertionResult CannotCreate(std::string_view classId, const std::string& label,
                                        const std::string& reason) {
  // The label is the bare identifier for a class without a registration, and the registered name,
  // a space and the identifier for one that has it, as in "Lib.Plain {...}".
  return Raises([&] { CreateObject(classId); },
                {429, "Cannot create an object of class " + label + ": " + reason, "automation_test"});
}

bool IsLoaded(const fs::path& library) {
  // RTLD_NOLOAD gives a handle only when the library is already in the process, so asking does not
  // load it. A handle obtained this way counts as one more reference and must be closed, or the
  // check itself would keep the library loaded.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST(CreateObject, CreatesByClassIdentifierFromALibraryTheProgramDoesNotLink) {
  ScopedTestRegistry scope({kComponent});
  const std::shared_ptr<Counter> counter = CreateObject<Counter>(kCounterClassId);
  EXPECT_EQ(counter->Next(), 1);
  EXPECT_EQ(counter->Next(), 2);
  // Identifiers compare without regard to letter case; each creation is a new object.
  const std::shared_ptr<Counter> other = CreateObject<Counter>("{6d0e3e0a-2b7c-4f11-9a54-3c1d8e5b7a21}");
  EXPECT_EQ(other->Next(), 1);
}

TEST(CreateObject, AnObjectKeepsItsLibraryLoaded) {
  ScopedTestRegistry scope({kComponent});
  // The path is taken from the registry, which holds it absolute and normalized, so that IsLoaded
  // asks about the very file that creation opened.
  const fs::path loadedPath = ComponentRegistry(scope.File()).Find(kCounterClassId)->library;
  EXPECT_EQ(loadedPath, fs::absolute(kComponent).lexically_normal());
  std::shared_ptr<Counter> first = CreateObject<Counter>(kCounterClassId);
  std::shared_ptr<Counter> second = CreateObject<Counter>(kCounterClassId);
  // Giving up one of two objects must not unload the library: the code of the other one's Next,
  // called below, lies in it.
  first.reset();
  EXPECT_TRUE(IsLoaded(loadedPath));
  EXPECT_EQ(second->Next(), 1);
}

// A folder that holds the registry with a component in it creates objects from its own copy of the
// component after it is moved.
TEST(CreateObject, AMovedFolderWithItsRegistryCreatesFromItsOwnComponents) {
  ScopedTestRegistry scope;
  const fs::path folder = scope.Folder() / "programs";
  fs::create_directory(folder);
  fs::copy_file(kComponent, folder / "libCounter.so");
  // Registered before the folder is renamed, so the entry is written while the library still has
  // its old path. Creation after the move works only if the entry is found from where the registry
  // now stands.
  RegisterComponent(folder / "libCounter.so", folder / "qorcomponents.reg");
  const fs::path moved = scope.Folder() / "moved";
  fs::rename(folder, moved);
  setenv(kRegistryVariable, (moved / "qorcomponents.reg").c_str(), 1);  // the scope restores it
  const std::shared_ptr<Counter> counter = CreateObject<Counter>(kCounterClassId);
  EXPECT_EQ(counter->Next(), 1);
  // The counter is still held here, which keeps its library loaded. Checking the moved path shows
  // that the copy was used and not kComponent.
  EXPECT_TRUE(IsLoaded(moved / "libCounter.so"));
}

TEST(CreateObject, UnregisteredClassesAndAMissingRegistryGive429) {
  ScopedTestRegistry scope;
  const std::string counter(kCounterClassId);
  const std::string file = scope.File().string();
  // This must come before the first registration, which creates the file; from then on the reason
  // is a class that is not registered.
  EXPECT_TRUE(CannotCreate(counter, counter, "there is no component registry " + file + "."));
  RegisterComponent(kComponent, scope.File());
  EXPECT_TRUE(CannotCreate(kUnknownClassId, kUnknownClassId, "the class is not registered in " + file + "."));
  // Removing the only component leaves the registry file in place, so the reason does not go back
  // to a missing registry.
  UnregisterComponent(kComponent, scope.File());
  EXPECT_TRUE(CannotCreate(counter, counter, "the class is not registered in " + file + "."));
}

TEST(CreateObject, BrokenRegistrationsGive429NamingClassAndReason) {
  ScopedTestRegistry scope;
  const std::string missingId = "{00000000-0000-4000-8000-000000000001}";
  const std::string plainId = "{00000000-0000-4000-8000-000000000002}";
  const std::string brokenId(kBrokenClassId);
  const std::string missing = (scope.Folder() / "libMissing.so").string();
  const std::string plain = kPlainLibrary.string();
  const std::string component = kComponent.string();
  // The entries are written directly because RegisterComponent opens the library and calls its
  // entry point, and so would refuse the missing and the plain one. Each entry gets one step
  // further than the one before: no file, no entry point, a class the component does not list, and
  // a class whose creation throws.
  ComponentRegistry(scope.File())
      .Register({{missingId, "Lib.Missing", missing},
                 {plainId, "Lib.Plain", plain},
                 {kUnknownClassId, "Lib.Unknown", component},
                 {brokenId, "Lib.Broken", component}});

  // The loader's own reason follows in parentheses.
  const AutomationError noLibrary = CreationError(missingId);
  const std::string start = "Cannot create an object of class Lib.Missing " + missingId + ": the library " +
                            missing + " cannot be loaded (";
  EXPECT_EQ(noLibrary.Number(), 429u);
  // Only the start is compared, since the text in the parentheses is the loader's and not fixed
  // here.
  EXPECT_EQ(noLibrary.Description().substr(0, start.size()), start);
  EXPECT_NE(noLibrary.Description().find("No such file"), std::string::npos) << noLibrary.Description();

  EXPECT_TRUE(CannotCreate(plainId, "Lib.Plain " + plainId,
                           "the library " + plain + " has no entry point QorCreateObject."));
  EXPECT_TRUE(CannotCreate(kUnknownClassId, std::string("Lib.Unknown ") + kUnknownClassId,
                           "the library " + component + " does not create objects of this class."));
  // The words in parentheses are those of the exception thrown by NewBroken, carried over from the
  // component into the error's description.
  EXPECT_TRUE(
      CannotCreate(brokenId, "Lib.Broken " + brokenId,
                   "the library " + component + " failed to create it (the broken class always fails)."));
}

TEST(CreateObject, AnObjectWithoutTheExpectedInterfaceIsATypeMismatch) {
  ScopedTestRegistry scope({kComponent});
  // The class is registered and can be created, but a CounterObject does not derive from Other, so
  // it is the interface that fails, with 13 instead of 429.
  EXPECT_TRUE(Raises([] { CreateObject<testing::Other>(kCounterClassId); },
                     {13,
                      "Type mismatch: objects of class " + std::string(kCounterClassId) +
                          " do not have the interface asked for.",
                      "automation_test"}));
}

TEST(ComponentRegistration, FailuresNameTheLibraryAndTheReason) {
  ScopedTestRegistry scope;
  // Gives the exception's text, or "registered" when nothing is thrown, so an unexpected success
  // shows up as a plain text difference.
  const auto message = [&](const fs::path& library) {
    try {
      RegisterComponent(library, scope.File());
    } catch (const std::runtime_error& error) {
      return std::string(error.what());
    }
    return std::string("registered");
  };
  EXPECT_EQ(message(kPlainLibrary),
            "the library " + kPlainLibrary.string() + " has no entry point QorRegisterServer");
  const fs::path missing = scope.Folder() / "libMissing.so";
  const std::string start = "the library " + missing.string() + " cannot be loaded (";
  EXPECT_EQ(message(missing).substr(0, start.size()), start);
  // The component itself reports a registry it cannot write.
  fs::create_directories(scope.File());
  // A folder now stands where the registry file belongs, so the write fails inside the component's
  // entry point. The reason after "failed: " is left open.
  EXPECT_NE(message(kComponent).find("QorRegisterServer of " + kComponent.string() + " failed: "),
            std::string::npos);
}

}  // namespace
}  // namespace qor::automation
