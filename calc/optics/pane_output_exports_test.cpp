// The pane report, table and graph exports end to end: called through the library by a program in a
// folder of its own, with the demo panes and the spectra files beside it, where the files are written
// and the viewers started; the plot program then draws the graph file of a demo pane.

#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "ado/connection.h"
#include "curve_style.h"
#include "files/testing/non_files.h"
#include "optics/testing/optics_output_test_support.h"
#include "entry/testing/pane_exports_test_support.h"
#include "process/launcher.h"
#include "process/process_environment.h"
#include "entry/qordll.h"
#include "test_support.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace fs = std::filesystem;

namespace {

using optics_test::Golden;

class PaneOutputExports : public ::testing::Test {
protected:
  void SetUp() override { pane_exports_test::PlaceDemoPaneDatabase(folder_); }
  void TearDown() override {
    for (const char* name : {"QOR.mdb", "report.tmp", "qortable.tmp", "qorplot.tmp", "graph.png"})
      fs::remove(folder_ / name);
  }
  std::string Read(const char* name) const { return optics_test::ReadText((folder_ / name).string()); }

  const fs::path folder_ = qor::process::ExecutableFolder();
  qor::ui::ScopedRecordingPresenter boxes_;
  qor::process::ScopedRecordingLauncher starts_;
};

TEST_F(PaneOutputExports, EachExportWritesItsFileAndStartsExactlyItsCommandLine) {
  CreateReportPane(1, 1);
  EXPECT_EQ(Read("report.tmp"), Golden("report_demo_pane1_sections1.txt"));  // Ra as the row holds it
  CreateTablePane(2, 1, 0);
  EXPECT_NE(Read("qortable.tmp").find("\n    0 0.750 0.100 0.120 0.800 0.140 0.150 0.400 0.080 0.090 \n"),
            std::string::npos)
      << Read("qortable.tmp");
  CreateGraphPane(3, 0, 1);
  EXPECT_TRUE(Read("qorplot.tmp").starts_with("ncurves= 2\nnpoints= 56\nSpectral Properties\n"));
  EXPECT_EQ(starts_->CommandLines(),
            (std::vector<std::string>{"notepad.exe report.tmp", "notepad.exe qortable.tmp", "qorplot.exe "}));
  EXPECT_TRUE(boxes_->Boxes().empty()) << boxes_->Boxes().front().text;
}

TEST_F(PaneOutputExports, TwoReportsInARowLeaveOnlyTheSecondAndTheEstimatedOneEndsWithItsNotice) {
  CreateReportPane(1, 15);
  CreateReportPane(6, 1);
  const std::string report = Read("report.tmp");
  EXPECT_TRUE(report.starts_with("--- Report pane : Coated pane, estimated --- \n\n name ")) << report;
  EXPECT_TRUE(report.ends_with("\n used estimated (not accurate) values for angle dependent properties !!!\n\n"));
  EXPECT_EQ(report.find("Float 4 mm"), std::string::npos);
  EXPECT_NE(report.find(" General colour rendering index (Ra) : 90 [-]   (0-100) \n"), std::string::npos);
}

// Kind 5 computes nothing: its report ends with a notice that its zeros are not computed values, and
// a table or a graph of it is refused in a box that says why, without a file or a viewer.
TEST_F(PaneOutputExports, ThePaneKindWithoutAnOpticalModelSaysSoInItsReportTableAndGraph) {
  CreateReportPane(5, 15);
  const std::string report = Read("report.tmp");
  EXPECT_NE(report.find(" solar direct transmittance          : 0 [-] \n"), std::string::npos) << report;
  EXPECT_TRUE(report.ends_with("\n no optical model for a pane measured with and without its film: its "
                               "transmittances, reflectances and Ra are not computed and show 0 !!!\n\n"))
      << report;
  CreateReportPane(4, 1);
  EXPECT_EQ(Read("report.tmp").find("no optical model"), std::string::npos);
  EXPECT_TRUE(boxes_->Boxes().empty());

  CreateTablePane(5, 1, 0);
  CreateGraphPane(5, 0, 1);
  std::vector<std::string> texts;
  for (const qor::ui::Box& box : boxes_->Boxes()) texts.push_back(box.caption + ": " + box.text);
  const std::string pane = "pane 5 (Energy Advantage Low-E on Optifloat Clear): a pane measured with and without "
                           "its film has no optical model";
  EXPECT_EQ(texts, (std::vector<std::string>{"Message: Sorry, no table for " + pane, "Message: Sorry, no graph for " + pane}));
  EXPECT_FALSE(fs::exists(folder_ / "qortable.tmp"));
  EXPECT_FALSE(fs::exists(folder_ / "qorplot.tmp"));
  EXPECT_EQ(starts_->CommandLines(), (std::vector<std::string>{"notepad.exe report.tmp", "notepad.exe report.tmp"}));
}

TEST_F(PaneOutputExports, WithoutTheViewersEachExportShowsCannotExecute) {
  starts_->SetResult(false);
  CreateReportPane(1, 1);
  CreateTablePane(1, 1, 0);
  CreateGraphPane(1, 1, 0);
  std::vector<std::string> texts;
  for (const qor::ui::Box& box : boxes_->Boxes()) {
    texts.push_back(box.text);
    EXPECT_EQ(box.caption, "Warning");
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Cannot execute notepad.exe report.tmp",
                                             "Cannot execute notepad.exe qortable.tmp", "Cannot execute qorplot.exe "}));
}

// A named pipe, a device, a folder or a socket at the name of an output file is refused at once with
// the message a folder there has always had, and left as it is; no viewer is started. So is one at
// the name of a standard spectra file, which every call reads.
TEST_F(PaneOutputExports, WhatIsNoFileAtTheNameOfAFileTheCallOpensIsRefusedAtOnce) {
  namespace non_files = qor::files::testing;
  fs::current_path(folder_);
  struct Output {
    const char* file;
    std::function<void()> call;
  };
  const Output outputs[] = {{"report.tmp", [] { CreateReportPane(1, 1); }},
                            {"qortable.tmp", [] { CreateTablePane(2, 1, 0); }},
                            {"qorplot.tmp", [] { CreateGraphPane(3, 0, 1); }}};
  for (const non_files::NonFile what : non_files::kNonFiles) {
    for (const Output& output : outputs) {
      SCOPED_TRACE(std::string(output.file) + " is " + non_files::KindOf(what));
      boxes_->Clear();
      fs::remove(output.file);
      ASSERT_TRUE(non_files::Place(what, output.file));
      EXPECT_TRUE(non_files::ReturnsAtOnce(output.call, output.file));
      ASSERT_EQ(boxes_->Boxes().size(), 1u);
      EXPECT_EQ(boxes_->Boxes()[0].text, std::string("Cannot write the file ") + output.file);
      EXPECT_TRUE(non_files::StillThere(what, output.file));
      fs::remove(output.file);
    }
    const std::string spectra = "s_d65.dat";
    SCOPED_TRACE(spectra + " is " + non_files::KindOf(what));
    boxes_->Clear();
    fs::rename(spectra, "kept.dat");
    ASSERT_TRUE(non_files::Place(what, spectra));
    double result = 1.0;
    EXPECT_TRUE(non_files::ReturnsAtOnce([&] { result = CalcRCPane(1); }, spectra));
    EXPECT_EQ(result, 0.0);
    ASSERT_EQ(boxes_->Boxes().size(), 1u);
    EXPECT_EQ(boxes_->Boxes()[0].text, "Cannot open file " + spectra);
    EXPECT_TRUE(non_files::StillThere(what, spectra));
    fs::remove(spectra);
    fs::rename("kept.dat", spectra);
  }
  EXPECT_TRUE(starts_->CommandLines().empty());
}

TEST_F(PaneOutputExports, ARefusedGraphLeavesTheGraphFileEmptyAndStartsNothing) {
  CreateGraphPane(1, 1, 1);  // an uncoated pane has no angular spectral data
  EXPECT_EQ(Read("qorplot.tmp"), "");
  EXPECT_TRUE(starts_->CommandLines().empty());
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].text, "Sorry, Angular Spectral properties can not be computed for this object");
}

// A spectral pane whose row holds no Ra: the report, table and graph are written without a number
// that is not finite. With a measured value that is not finite the pane is refused by each export,
// naming the value, and no file is written.
TEST_F(PaneOutputExports, ANullRaAndABadMeasuredValuePutNothingNonFiniteIntoTheFiles) {
  const auto execute = [this](const std::string& sql) {
    qor::ado::Connection connection;
    connection.Open("Data Source=" + (folder_ / "QOR.mdb").string() + ";");
    connection.Execute(sql);
  };
  const std::regex nonFinite(R"((^|[^A-Za-z])-?(nan|inf)($|[^A-Za-z]))", std::regex::icase);
  const std::string refused = "Pane 3 (Generic Clear Glass 3 mm): transmission_outdoor inf at 0 degrees and 500 nm is "
                              "not a finite number; the pane is neither calculated nor saved";
  execute("UPDATE Pane SET Ra = NULL WHERE PaneID = 3;");
  for (const bool badValue : {false, true}) {
    SCOPED_TRACE(badValue ? "a measured value of infinity" : "Ra NULL");
    if (badValue)
      execute("UPDATE Pane_spectral_data SET transmission_outdoor = 1e999 WHERE PaneID = 3 AND wavelength = "
              "(SELECT min(wavelength) FROM Pane_spectral_data WHERE PaneID = 3 AND wavelength >= 500);");
    for (const char* file : {"report.tmp", "qortable.tmp", "qorplot.tmp"}) std::filesystem::remove(folder_ / file);
    boxes_->Clear();
    CreateReportPane(3, 15);
    const std::string report = Read("report.tmp");
    CreateTablePane(3, 1, 1);
    const std::string table = Read("qortable.tmp");
    CreateGraphPane(3, 1, 0);
    const std::string graph = Read("qorplot.tmp");
    for (const std::string* file : {&report, &table, &graph}) {
      EXPECT_EQ(file->empty(), badValue);
      EXPECT_FALSE(std::regex_search(*file, nonFinite)) << *file;
    }
    std::vector<std::string> shown;
    for (const qor::ui::Box& box : boxes_->Boxes()) shown.push_back(box.text);
    EXPECT_EQ(shown, badValue ? std::vector<std::string>(3, refused) : std::vector<std::string>{});
  }
}

TEST_F(PaneOutputExports, ThePlotProgramDrawsTheGraphFileOfADemoPane) {
  CreateGraphPane(4, 0, 1);  // the low-E pane: transmittance and both reflectances per wavelength
  ASSERT_EQ(starts_->CommandLines(), std::vector<std::string>{"qorplot.exe "});
  qor::plot::test::EnsureApplication();
  QProcess plot;
  plot.setWorkingDirectory(QString::fromStdString(folder_.string()));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  plot.setProcessEnvironment(environment);
  plot.start(QORPLOT_PROGRAM, {"--png", "graph.png", "--size", "800x500"});
  ASSERT_TRUE(plot.waitForFinished(60000));
  ASSERT_EQ(plot.exitCode(), 0) << plot.readAllStandardError().toStdString();
  const QImage image(QString::fromStdString((folder_ / "graph.png").string()));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(800, 500));
  EXPECT_GT(qor::plot::test::DistinctColours(image), 2u);
  for (std::size_t curve = 0; curve < 3; ++curve)
    EXPECT_GT(qor::plot::test::CountPixelsNear(image, qor::plot::CurvePen(curve).color()), 200) << "curve " << curve;
}

}  // namespace

}  // namespace qor::calc
