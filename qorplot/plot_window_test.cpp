/*
 * Checks opening a graph file, the box shown for a bad one, and saving the picture. A
 * ScopedRecordingPresenter collects the message boxes so that the tests can read their caption,
 * icon and text. The saving test compares three pictures of one size pixel by pixel: the view on
 * screen, the saved file and the result of RenderPlot.
 */
#include "plot_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "plot_view.h"
#include "png_export.h"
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
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::filesystem::path path = folder.filePath("qorplot.tmp").toStdString();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "the file is empty"},
      {"ncurves= 1\nnpoints= 1\nT\nx\ny\na\nlegpos= 1 1 \n5 \n", "line 8: expected 2 numbers"},
  };
  // The cases share one path. The inner braces close the stream, so that the text is on disk
  // before the file is read.
  for (const auto& [text, reason] : cases) {
    { std::ofstream(path) << text; }
    // A new recorder for each case keeps the count of boxes at one.
    ui::ScopedRecordingPresenter boxes;
    EXPECT_EQ(OpenPlotWindow(path), nullptr);
    ASSERT_EQ(boxes->Boxes().size(), 1u);
    const ui::Box box = boxes->Boxes().front();
    EXPECT_EQ(box.caption, "qorplot");
    EXPECT_EQ(box.BoxIcon(), ui::Icon::Error);
    EXPECT_THAT(box.text, HasSubstr(path.string()));
    EXPECT_THAT(box.text, HasSubstr(reason));
  }
  // With the file gone, the same path now tests one that cannot be opened.
  std::filesystem::remove(path);

  ui::ScopedRecordingPresenter boxes;
  EXPECT_EQ(OpenPlotWindow(path), nullptr);
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_THAT(boxes->Boxes().front().text, HasSubstr("cannot be opened"));
}

TEST(PlotWindow, SavesThePictureItShowsAsThePngExportDrawsIt) {
  test::EnsureApplication();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const auto window = OpenPlotWindow(QORPLOT_TESTDATA "/spectral_graph.tmp");
  ASSERT_NE(window, nullptr);
  window->resize(760, 520);
  window->grab();  // lays the window out as showing it would
  const QSize shown = window->View()->size();
  // Shows that the view is smaller than the window, so the size check below would notice a picture
  // saved at the window's size.
  ASSERT_LT(shown.height(), 520);  // the menu bar takes its part
  const QImage onScreen = window->View()->grab().toImage();

  const std::string file = folder.filePath("saved.png").toStdString();
  window->SavePicture(file);
  const QImage saved(QString::fromStdString(file));
  ASSERT_EQ(saved.size(), shown);
  // QImage's comparison also looks at the format, so both sides are brought to the same one and
  // only the pixels count.
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), onScreen.convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
            RenderPlot(ReadPlotFile(QORPLOT_TESTDATA "/spectral_graph.tmp"), shown).convertToFormat(QImage::Format_RGB32));

  // SavePicture throws here instead of showing a box, which is left to AskAndSave.
  EXPECT_THROW(window->SavePicture(folder.filePath("no-such-folder/saved.png").toStdString()), std::runtime_error);
}

}  // namespace
}  // namespace qor::plot
