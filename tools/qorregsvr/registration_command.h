#pragma once
// The command of qorregsvr, which registers component libraries in the component registry or
// removes them from it:
//   qorregsvr [-u] [-r REGISTRY] LIBRARY...
// -u unregisters; -r names the registry file (else the one named by QOR_COMPONENT_REGISTRY, else
// the one beside the program).

#include <ostream>
#include <string>
#include <vector>

namespace qor::tools {

// Runs the command on its arguments (without the program's name), reporting on out and err. Returns
// the exit status: 0 when every library was done, 1 when one failed (the others are still done), 2 for
// a wrong command line.
int RunRegistrationCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace qor::tools
