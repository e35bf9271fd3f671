#pragma once
// The plot as a PNG picture, drawn without showing a window.

#include <QImage>
#include <QSize>
#include <filesystem>

#include "plot_file.h"

namespace qor::plot {

// The picture as it would appear in a window of that size.
QImage RenderPlot(const PlotData& data, const QSize& size);

// Writes the picture to a PNG file of exactly that size; the file is replaced only when the whole
// picture was written. Throws std::runtime_error naming the file when it cannot be written, also when
// the graph does not fit in that size (the reason names the smallest size that holds it).
void WritePlotPng(const PlotData& data, const QSize& size, const std::filesystem::path& file);

}  // namespace qor::plot
