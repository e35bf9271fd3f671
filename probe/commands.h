#pragma once
// The commands of the driver's menu and command line. A command that calls the calculation library
// sets a status text before the call and another (or none) after it; its parameter carries the id in
// its low and the flags in its high 16 bits, and a parameter of 0 stands for the command's defaults.

#include <cstdint>
#include <functional>
#include <string>

namespace probe {

enum Command : int {
  kCalcRCLayer = 111,
  kCalcRCPane = 121,
  kCreateGraphPane = 122,
  kCreateTablePane = 123,
  kCreateReportPane = 124,
  kCalcAllTranspSys = 131,
  kCreateGraphTranspSys = 132,
  kCreateTableTranspSys = 133,
  kCreateTableTranspSysSolAbs = 134,
  kCreateTableWindowSysSolAbs = 135,
  kCalcRCShading = 141,
  kCreateGraphShading = 142,
  kCreateTableShading = 143,
  kCreateReportShading = 144,
  kAbout = 152,
  kCalcAllWindowSystem = 153,
  kExit = 160,
};

// True for the commands that call the calculation library.
bool CallsLibrary(int command);

// Runs a library command: the status text before, the call, the status text after. setStatus gets
// every change of the status text. Results of the library are discarded. Other commands do nothing.
void RunLibraryCommand(int command, std::uint32_t parameter,
                       const std::function<void(const std::string&)>& setStatus);

}  // namespace probe
