// A picture is written in the size asked for, or refused naming the smallest size that holds the
// graph. A picture that does not fit on the disk is named with its file and the full disk. Either
// way the picture before stays as it was.

#include "png_export.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtGlobal>
#include <QImage>
#include <filesystem>
#include <regex>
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

// A graph of the test data and a picture of it written in a scratch folder, the picture before.
class PngExport : public ::testing::Test {
protected:
  void SetUp() override {
    test::EnsureApplication();
    ASSERT_TRUE(folder_.isValid());
    WritePlotPng(data_, QSize(640, 400), file_);
    before_ = qor::test::ReadFile(file_);
    ASSERT_FALSE(before_.empty());
  }

  QTemporaryDir folder_;
  const std::string file_ = folder_.filePath("graph.png").toStdString();
  const PlotData data_ = ReadPlotFile(QORPLOT_TESTDATA "/spectral_graph.tmp");
  std::string before_;
};

// With no room, or room for a part of the picture: the reason names the file and the full disk, no
// other voice (the PNG library's) says anything, and the picture before is left whole.
TEST_F(PngExport, APictureThatDoesNotFitOnTheDiskIsNamedAndThePictureBeforeStays) {
  const std::string& file = file_;
  const std::string& before = before_;
  const PlotData& data = data_;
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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path().toStdString()), {}), 1);
  }
}

// Too small in either direction: refused, and the size named holds the graph at least as wide and as
// high as asked; it is then written in exactly that size. Every size that fits is written as asked.
TEST_F(PngExport, ThePictureHasTheSizeAskedForOrIsRefusedWithTheSmallestThatHoldsTheGraph) {
  const std::string& file = file_;
  const std::string& before = before_;
  const PlotData& data = data_;
  const std::regex refusal("Cannot write the picture \"" + file +
                           "\": the graph does not fit in ([0-9]+)x([0-9]+) pixels; the smallest picture of at least "
                           "that width and height that holds it is ([0-9]+)x([0-9]+)");
  for (const QSize asked : {QSize(64, 64), QSize(64, 700), QSize(1000, 64), QSize(200, 150)}) {
    SCOPED_TRACE(asked.width() * 100000 + asked.height());
    std::string reason;
    try {
      WritePlotPng(data, asked, file);
    } catch (const std::runtime_error& error) {
      reason = error.what();
    }
    std::smatch named;
    ASSERT_TRUE(std::regex_match(reason, named, refusal)) << reason;
    EXPECT_EQ(QSize(std::stoi(named[1]), std::stoi(named[2])), asked);
    const QSize least(std::stoi(named[3]), std::stoi(named[4]));
    EXPECT_TRUE(least.width() >= asked.width() && least.height() >= asked.height() && least != asked);
    EXPECT_EQ(qor::test::ReadFile(file), before);

    WritePlotPng(data, least, file);
    EXPECT_EQ(QImage(QString::fromStdString(file)).size(), least);
    // One pixel less in a direction it grew in does not hold it.
    const QSize narrower = least.width() > asked.width() ? QSize(least.width() - 1, least.height())
                                                         : QSize(least.width(), least.height() - 1);
    EXPECT_THROW(WritePlotPng(data, narrower, file), std::runtime_error);
    WritePlotPng(data, QSize(640, 400), file);
  }
  for (const QSize asked : {QSize(640, 400), QSize(1000, 700), QSize(2400, 320), QSize(400, 2400)}) {
    WritePlotPng(data, asked, file);
    EXPECT_EQ(QImage(QString::fromStdString(file)).size(), asked);
  }
}

}  // namespace
}  // namespace qor::plot
