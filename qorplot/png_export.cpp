#include "png_export.h"

#include <QSaveFile>
#include <stdexcept>

#include "plot_view.h"

namespace qor::plot {

QImage RenderPlot(const PlotData& data, const QSize& size) {
  PlotView view(data);
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.resize(size);
  return view.grab().toImage();
}

void WritePlotPng(const PlotData& data, const QSize& size, const std::filesystem::path& file) {
  const QImage image = RenderPlot(data, size);
  QSaveFile out(QString::fromStdString(file.string()));
  if (image.isNull() || !out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.commit())
    throw std::runtime_error("Cannot write the picture \"" + file.string() + "\": " + out.errorString().toStdString());
}

}  // namespace qor::plot
