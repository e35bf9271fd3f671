// qorregsvr: registers component libraries in the component registry (see registration_command.h).

#include <iostream>

#include "registration_command.h"

int main(int argc, char** argv) {
  return qor::tools::RunRegistrationCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                            std::cerr);
}
