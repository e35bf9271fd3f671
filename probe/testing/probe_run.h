#pragma once
// Runs the real qorprobe of the build, off screen, against the recording stand-in of the calculation
// library, and collects what the run recorded and wrote on standard error; or runs a program as it is,
// with the environment a test gives it.

#include <map>
#include <string>
#include <vector>

namespace probe::testing {

struct ProbeRun {
  bool ended = false;  // false when the program had to be stopped after the time limit
  int exitCode = -1;
  std::vector<std::string> records;  // the lines of the record file (recording runs)
  std::string errors;                // standard error
  std::string output;                // standard output
};

// The variables of a run: this process's environment less the variables that steer a recording run
// and those named in unset, plus those of set.
struct RunEnvironment {
  std::map<std::string, std::string> set;
  std::vector<std::string> unset;
};

// Starts program with the arguments, each passed as one argument, and waits for its end.
ProbeRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const RunEnvironment& environment);

// arguments: the words after the program name, each passed as one argument. environment: variables
// set for the run on top of the recording set-up; unset: variables of this process left out.
ProbeRun RunProbe(const std::vector<std::string>& arguments,
                  const std::map<std::string, std::string>& environment = {},
                  const std::vector<std::string>& unset = {});

}  // namespace probe::testing
