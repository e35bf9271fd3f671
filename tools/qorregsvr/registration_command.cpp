/*
 * Parses the whole command line first, collecting the options and the libraries, and only then
 * registers or unregisters the libraries one by one. A usage error therefore returns before any
 * registry is touched. Failures of single libraries are caught in the loop and only change the
 * exit status.
 */
#include "registration_command.h"

#include <filesystem>
#include <stdexcept>

#include "automation/component_registration.h"
#include "automation/component_registry.h"

namespace qor::tools {
namespace {

constexpr char kUsage[] = "usage: qorregsvr [-u] [-r REGISTRY] LIBRARY...\n";

}  // namespace

int RunRegistrationCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  bool unregister = false;
  std::filesystem::path registry;
  std::vector<std::filesystem::path> libraries;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Options count for all libraries wherever they stand: "a.so -u" unregisters a.so just as "-u
    // a.so" does.
    if (argument == "-u") {
      unregister = true;
    } else if (argument == "-r") {
      // For {"a.so", "-r"} the option is at i = 1 and the size is 2, so no file name follows.
      if (i + 1 == arguments.size()) {
        err << "qorregsvr: -r needs a registry file\n" << kUsage;
        return 2;
      }
      // The increment consumes the file name, so it is not parsed again as an option or a library.
      registry = arguments[++i];
    } else if (argument == "-h" || argument == "--help") {
      // Help ends the command at once, even when libraries were named before it.
      out << kUsage;
      return 0;
    } else if (!argument.empty() && argument.front() == '-') {
      err << "qorregsvr: unknown option " << argument << "\n" << kUsage;
      return 2;
    } else {
      libraries.emplace_back(argument);
    }
  }
  if (libraries.empty()) {
    err << kUsage;
    return 2;
  }
  // Also taken when -r was given an empty name.
  if (registry.empty()) registry = automation::DefaultRegistryFile();

  int status = 0;
  for (const std::filesystem::path& library : libraries) {
    // The try lies inside the loop so that one failing library does not stop those after it.
    try {
      if (unregister) {
        automation::UnregisterComponent(library, registry);
        out << "qorregsvr: unregistered " << library.string() << " from " << registry.string() << "\n";
      } else {
        automation::RegisterComponent(library, registry);
        out << "qorregsvr: registered " << library.string() << " in " << registry.string() << "\n";
      }
    } catch (const std::exception& error) {
      err << "qorregsvr: " << error.what() << "\n";
      // Later successes do not reset it.
      status = 1;
    }
  }
  return status;
}

}  // namespace qor::tools
