#include "plot_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_support.h"
#include "ui/message_box.h"

namespace qor::plot {
namespace {

using ::testing::HasSubstr;

TEST(PlotWindow, OpensOnAGoodFileWithoutABox) {
  test::EnsureApplication();
  ui::ScopedRecordingPresenter boxes;
  const auto window = OpenPlotWindow(QORPLOT_TESTDATA "/spectral_graph.tmp");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "qorplot - Spectral Properties");
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(boxes->Boxes().empty());
}

TEST(PlotWindow, ABadFileGivesABoxThatSaysWhy) {
  test::EnsureApplication();
  const auto path = std::filesystem::temp_directory_path() / "plot_window_test_qorplot.tmp";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "the file is empty"},
      {"ncurves= 1\nnpoints= 1\nT\nx\ny\na\nlegpos= 1 1 \n5 \n", "line 8: expected 2 numbers"},
  };
  for (const auto& [text, reason] : cases) {
    { std::ofstream(path) << text; }
    ui::ScopedRecordingPresenter boxes;
    EXPECT_EQ(OpenPlotWindow(path), nullptr);
    ASSERT_EQ(boxes->Boxes().size(), 1u);
    const ui::Box box = boxes->Boxes().front();
    EXPECT_EQ(box.caption, "qorplot");
    EXPECT_EQ(box.BoxIcon(), ui::Icon::Error);
    EXPECT_THAT(box.text, HasSubstr(path.string()));
    EXPECT_THAT(box.text, HasSubstr(reason));
  }
  std::filesystem::remove(path);

  ui::ScopedRecordingPresenter boxes;
  EXPECT_EQ(OpenPlotWindow(path), nullptr);
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_THAT(boxes->Boxes().front().text, HasSubstr("cannot be opened"));
}

}  // namespace
}  // namespace qor::plot
