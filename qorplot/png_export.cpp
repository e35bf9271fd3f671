#include "png_export.h"

#include <QBuffer>
#include <QByteArray>
#include <stdexcept>
#include <string_view>

#include "files/file_replacement.h"
#include "format/number_format.h"
#include "plot_view.h"

namespace qor::plot {

QImage RenderPlot(const PlotData& data, const QSize& size) {
  PlotView view(data);
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.resize(size);
  return view.grab().toImage();
}

void WritePlotPng(const PlotData& data, const QSize& size, const std::filesystem::path& file) {
  const auto cannotWrite = [&](const std::string& reason) {
    return std::runtime_error("Cannot write the picture \"" + file.string() + "\": " + reason);
  };
  // Encoded in memory, where no write fails, then written as the library writes its files: whole in
  // a new file that takes the old one's place, so that a full disk keeps the picture before.
  const QImage image = RenderPlot(data, size);
  // The view grows to what its title, axes and legend need: a picture of another size than the one
  // asked for is refused, naming the size that holds the graph.
  if (!image.isNull() && image.size() != size)
    throw cannotWrite(fmt::Format("the graph does not fit in %dx%d pixels; the smallest picture of at least that "
                                  "width and height that holds it is %dx%d",
                                  size.width(), size.height(), image.width(), image.height()));
  QByteArray png;
  QBuffer buffer(&png);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
    throw cannotWrite("the picture could not be drawn");
  const files::FileWrite written =
      files::ReplaceRegularFile(file.string(), std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
  if (!written.written)
    throw cannotWrite(written.noFile ? std::string("it is ") + written.noFile + ", not a file"
                                     : files::NotWrittenReason(written.error));
}

}  // namespace qor::plot
