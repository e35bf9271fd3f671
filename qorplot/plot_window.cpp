/*
 * Puts a PlotView into a main window with a File menu, and turns failures into message boxes.
 * OpenPlotWindow reports a graph file it cannot read, and AskAndSave a picture it cannot write;
 * SavePicture itself lets the exception through to its caller.
 */
#include "plot_window.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

#include "plot_view.h"
#include "png_export.h"
#include "ui/message_box.h"

namespace qor::plot {

// The view is built from data_, not from the parameter, which has been moved from by then; data_
// must therefore stay declared before view_.
PlotWindow::PlotWindow(PlotData data) : data_(std::move(data)), view_(new PlotView(data_, this)) {
  setCentralWidget(view_);
  setWindowTitle(view_->windowTitle());
  QMenu* file = menuBar()->addMenu("&File");
  QAction* save = file->addAction("&Save as PNG...", this, [this] { AskAndSave(); });
  save->setShortcut(QKeySequence::Save);
  QAction* close = file->addAction("&Close", this, [this] { this->close(); });
  close->setShortcuts({QKeySequence::Close, QKeySequence::Quit});
}

// Draws the picture anew from data_ at the view's size, without the menu bar.
void PlotWindow::SavePicture(const std::filesystem::path& file) const { WritePlotPng(data_, view_->size(), file); }

void PlotWindow::AskAndSave() {
  QString file = QFileDialog::getSaveFileName(this, "Save as PNG", "qorplot.png", "PNG pictures (*.png)");
  // An empty name means that the dialog was cancelled.
  if (file.isEmpty()) return;
  // "plot" becomes "plot.png", while a name with another suffix is kept as typed.
  if (QFileInfo(file).suffix().isEmpty()) file += ".png";
  try {
    SavePicture(file.toStdString());
  } catch (const std::exception& error) {
    ui::MessageBox(static_cast<QWidget*>(this), error.what(), "qorplot", ui::MB_OK | ui::MB_ICONERROR);
  }
}

std::unique_ptr<PlotWindow> OpenPlotWindow(const std::filesystem::path& graphFile) {
  try {
    auto window = std::make_unique<PlotWindow>(ReadPlotFile(graphFile));
    window->setMinimumSize(480, 320);
    // 1000 x 700, or the screen where it is smaller.
    const QSize screen = window->screen()->availableSize();
    window->resize(std::min(1000, screen.width()), std::min(700, screen.height()));
    return window;
  } catch (const PlotFileError& error) {
    ui::MessageBox(nullptr, error.what(), "qorplot", ui::MB_OK | ui::MB_ICONERROR);
    return nullptr;
  }
}

}  // namespace qor::plot
