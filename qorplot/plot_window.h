#pragma once
// The window of the plot program on a graph file.

#include <filesystem>
#include <memory>

#include "plot_view.h"

namespace qor::plot {

// The window on the graph file, not yet shown; null after a message box that says why the file
// cannot be shown.
std::unique_ptr<PlotView> OpenPlotWindow(const std::filesystem::path& graphFile);

}  // namespace qor::plot
