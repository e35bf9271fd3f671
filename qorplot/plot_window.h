#pragma once
// The window of the plot program on a graph file: the picture, and a File menu that saves it as a
// PNG picture (the picture that --png writes, at the size the window shows it) or closes the window.

#include <QMainWindow>
#include <filesystem>
#include <memory>

#include "plot_file.h"

namespace qor::plot {

class PlotView;

class PlotWindow : public QMainWindow {
public:
  explicit PlotWindow(PlotData data);

  PlotView* View() const { return view_; }

  // Writes the picture as the window shows it to a PNG file. Throws std::runtime_error naming the file.
  void SavePicture(const std::filesystem::path& file) const;

private:
  // "Save as PNG...": asks for the file, then saves; a failure is shown in a box.
  void AskAndSave();

  PlotData data_;
  PlotView* view_;
};

// The window on the graph file, not yet shown; null after a message box that says why the file
// cannot be shown.
std::unique_ptr<PlotWindow> OpenPlotWindow(const std::filesystem::path& graphFile);

}  // namespace qor::plot
