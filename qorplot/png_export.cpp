#include "png_export.h"

#include <QBuffer>
#include <QByteArray>
#include <stdexcept>
#include <string_view>

#include "files/file_replacement.h"
#include "format/number_format.h"
#include "plot_fit.h"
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
  PlotView view(data);
  view.setAttribute(Qt::WA_DontShowOnScreen);
  // A size that cannot hold the graph whole is refused, naming the least size that does.
  const QSize least = LeastWholeSize(view, size);
  if (least.isEmpty())
    throw cannotWrite(fmt::Format("the graph does not fit in %dx%d pixels, nor in any picture up to %dx%d",
                                  size.width(), size.height(), kLargestSide, kLargestSide));
  if (least != size)
    throw cannotWrite(fmt::Format("the graph does not fit in %dx%d pixels; the smallest picture of at least that "
                                  "width and height that holds it is %dx%d",
                                  size.width(), size.height(), least.width(), least.height()));
  // Encoded in memory, where no write fails, then written as the library writes its files: whole in
  // a new file that takes the old one's place, so that a full disk keeps the picture before.
  const QImage image = view.grab().toImage();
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
