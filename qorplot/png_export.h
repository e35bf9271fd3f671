#pragma once
// The plot as a PNG picture, drawn without showing a window.

#include <QImage>
#include <QSize>
#include <filesystem>

#include "plot_file.h"

namespace qor::plot {

// The picture as it would appear in a window of that size.
QImage RenderPlot(const PlotData& data, const QSize& size);

// Writes the picture to a PNG file; the file is replaced only when the whole picture was written.
// Throws std::runtime_error naming the file when it cannot be written.
void WritePlotPng(const PlotData& data, const QSize& size, const std::filesystem::path& file);

}  // namespace qor::plot
