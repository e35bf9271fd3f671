#pragma once
// The graph file "qorplot.tmp" that the calculation library writes for the plot program:
//   ncurves= N
//   npoints= M
//   title
//   x axis label
//   y axis label
//   N curve labels, one a line
//   legpos= X Y
//   M lines of N + 1 numbers: the x value, then one value per curve
// Numbers are read with '.' as the decimal separator whatever the locale. A plot shows finite values
// of at most kLargestPlotValue in size: beyond, the arithmetic of axes and drawing would overflow, and
// no transmittance, reflectance, angle or wavelength comes near it. A graph holds at most kMostCurves
// curves: no legend lists more, every curve costs drawing time, and the library's graphs have at most
// 60. Only a regular file of at most kLargestGraphFile bytes is read (the library's graphs stay below
// 100 KB); anything else at the file's name (a folder, a named pipe, a device) is refused unread.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qor::plot {

inline constexpr double kLargestPlotValue = 1e300;
inline constexpr long kMostCurves = 1000;
inline constexpr std::size_t kLargestGraphFile = std::size_t{16} << 20;

// Where the legend goes, as the two whole numbers of the "legpos= " line.
struct LegendPosition {
  long x = 0;
  long y = 0;
};

struct PlotData {
  std::string title;
  std::string xLabel;
  std::string yLabel;
  std::vector<std::string> curveLabels;  // one per curve
  LegendPosition legendPosition;
  std::vector<double> x;                 // one per point
  std::vector<std::vector<double>> curves;  // curves[curve][point]
};

// A graph file that cannot be read; what() says what is wrong, with the line number where one applies.
class PlotFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads the text of a graph file; throws PlotFileError.
PlotData ParsePlotText(std::string_view text);

// Reads a graph file from disk, without waiting on what is not a regular file; throws PlotFileError
// whose message names the file.
PlotData ReadPlotFile(const std::filesystem::path& path);

}  // namespace qor::plot
