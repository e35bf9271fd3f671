#pragma once
// Runs the real qorprobe of the build, off screen, against the recording stand-in of the calculation
// library, and collects what the run recorded and wrote on standard error.

#include <map>
#include <string>
#include <vector>

namespace probe::testing {

struct ProbeRun {
  bool ended = false;  // false when the program had to be stopped after the time limit
  int exitCode = -1;
  std::vector<std::string> records;  // the lines of the record file
  std::string errors;                // standard error
};

// arguments: the words after the program name, each passed as one argument. environment: variables
// set for the run on top of the recording set-up.
ProbeRun RunProbe(const std::vector<std::string>& arguments,
                  const std::map<std::string, std::string>& environment = {});

}  // namespace probe::testing
