// A picture that does not fit on the disk is named with its file and the full disk, and the picture
// before stays as it was.

#include "png_export.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtGlobal>
#include <filesystem>
#include <string>
#include <vector>

#include "files/testing/full_disk.h"
#include "test_scratch_folder.h"
#include "test_support.h"

namespace qor::plot {
namespace {

std::vector<std::string>& Warnings() {
  static std::vector<std::string> warnings;
  return warnings;
}

void RecordWarning(QtMsgType, const QMessageLogContext&, const QString& text) { Warnings().push_back(text.toStdString()); }

// With no room, or room for a part of the picture: the reason names the file and the full disk, no
// other voice (the PNG library's) says anything, and the picture before is left whole.
TEST(PngExport, APictureThatDoesNotFitOnTheDiskIsNamedAndThePictureBeforeStays) {
  test::EnsureApplication();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string file = folder.filePath("graph.png").toStdString();
  const PlotData data = ReadPlotFile(QORPLOT_TESTDATA "/spectral_graph.tmp");
  WritePlotPng(data, QSize(320, 200), file);
  const std::string before = qor::test::ReadFile(file);
  ASSERT_FALSE(before.empty());
  for (const std::size_t room : {std::size_t{0}, before.size()}) {
    SCOPED_TRACE(room);
    Warnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(RecordWarning);
    std::string reason;
    {
      const files::testing::ScopedFullDisk disk(room);
      try {
        WritePlotPng(data, QSize(1000, 700), file);
      } catch (const std::runtime_error& error) {
        reason = error.what();
      }
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(reason, "Cannot write the picture \"" + file + "\": the disk is full");
    EXPECT_EQ(Warnings(), std::vector<std::string>{});
    EXPECT_EQ(qor::test::ReadFile(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path().toStdString()), {}), 1);
  }
}

}  // namespace
}  // namespace qor::plot
