// Fuzz target of the graph-file reader: any text is read or refused with a PlotFileError, and what
// is read is consistent (one label and one column of values per curve, one value per point).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "plot_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const qor::plot::PlotData plot = qor::plot::ParsePlotText({reinterpret_cast<const char*>(data), size});
    if (plot.curves.size() != plot.curveLabels.size()) std::abort();
    for (const std::vector<double>& curve : plot.curves)
      if (curve.size() != plot.x.size()) std::abort();
  } catch (const qor::plot::PlotFileError&) {
  }
  return 0;
}
