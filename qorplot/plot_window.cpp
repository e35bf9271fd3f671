#include "plot_window.h"

#include "ui/message_box.h"

namespace qor::plot {

std::unique_ptr<PlotView> OpenPlotWindow(const std::filesystem::path& graphFile) {
  try {
    auto window = std::make_unique<PlotView>(ReadPlotFile(graphFile));
    window->setMinimumSize(480, 320);
    window->resize(1000, 700);
    return window;
  } catch (const PlotFileError& error) {
    ui::MessageBox(nullptr, error.what(), "qorplot", ui::MB_OK | ui::MB_ICONERROR);
    return nullptr;
  }
}

}  // namespace qor::plot
