#pragma once
// The layout of the graph file "qorplot.tmp" that every graph writer shares:
//   "ncurves= " N, "npoints= " M, the title, the x-axis label, the y-axis label, N curve labels,
//   "legpos= " X Y (the legend position for the plot program), then M lines of the x value and the N
//   curve values, each number followed by one blank.

#include <ostream>
#include <string>
#include <vector>

namespace qor::calc {

struct GraphPoint {
  double x = 0;
  std::vector<double> values;  // one per curve
};

struct Graph {
  std::string title;
  std::string xLabel;
  std::string yLabel;
  std::vector<std::string> curveLabels;
  int legendX = 0;
  int legendY = 0;
  bool wholeNumberX = false;  // x values (angles) written as integers
  std::vector<GraphPoint> points;
};

// Writes the graph in fixed-point notation with the given number of decimals.
void WriteGraphFile(std::ostream& out, const Graph& graph, int decimals);

}  // namespace qor::calc
