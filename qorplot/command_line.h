#pragma once
// The command line of the plot program:
//   qorplot                          shows ./qorplot.tmp in a window
//   qorplot --png FILE [--size WxH]  writes ./qorplot.tmp as a PNG picture, without a window

#include <stdexcept>
#include <string>
#include <vector>

namespace qor::plot {

inline constexpr const char* kGraphFileName = "qorplot.tmp";
inline constexpr const char* kUsage =
    "usage: qorplot                          show ./qorplot.tmp in a window\n"
    "       qorplot --png FILE [--size WxH]  write ./qorplot.tmp as a PNG picture\n";

struct Options {
  bool toPng = false;
  std::string pngFile;
  int width = 1000;
  int height = 700;
};

class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The options of the arguments after the program's name; throws UsageError.
Options ParseArguments(const std::vector<std::string>& arguments);

}  // namespace qor::plot
