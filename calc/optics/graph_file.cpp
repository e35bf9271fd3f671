/*
 * Writes a graph as header lines followed by one line per point. The counts come from the
 * containers, so each point must hold one value per curve label.
 */
#include "graph_file.h"

namespace qor::calc {

void WriteGraphFile(std::ostream& out, const Graph& graph, int decimals) {
  // Replaces all format flags of the stream, which keeps them and the precision after the call.
  out.flags(std::ios::fixed);
  out.precision(decimals);
  out << "ncurves= " << graph.curveLabels.size() << '\n';
  out << "npoints= " << graph.points.size() << '\n';
  out << graph.title << '\n' << graph.xLabel << '\n' << graph.yLabel << '\n';
  for (const std::string& label : graph.curveLabels) out << label << '\n';
  out << "legpos= " << graph.legendX << ' ' << graph.legendY << " \n";
  for (const GraphPoint& point : graph.points) {
    // The cast cuts toward zero: 10.9 is written as 10.
    if (graph.wholeNumberX)
      out << static_cast<int>(point.x) << ' ';
    else
      out << point.x << ' ';
    for (double value : point.values) out << value << ' ';
    out << '\n';
  }
}

}  // namespace qor::calc
