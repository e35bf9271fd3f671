#pragma once
// The command line of the plot program:
//   qorplot                          shows ./qorplot.tmp in a window
//   qorplot --png FILE [--size WxH]  writes ./qorplot.tmp as a PNG picture, without a window
//   qorplot --help                   prints the usage

#include <stdexcept>
#include <string>
#include <vector>

namespace qor::plot {

inline constexpr const char* kGraphFileName = "qorplot.tmp";
inline constexpr int kDefaultWidth = 1000;
inline constexpr int kDefaultHeight = 700;

// What the command line can be, for --help and after a wrong command line.
std::string Usage();

struct Options {
  bool help = false;
  bool toPng = false;
  std::string pngFile;
  int width = kDefaultWidth;
  int height = kDefaultHeight;
};

class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The options of the arguments after the program's name; throws UsageError.
Options ParseArguments(const std::vector<std::string>& arguments);

}  // namespace qor::plot
