// The graph files of the writer drawn by the plot program, started as a separate process in the
// folder of the file, as the calculation library leaves it.

#include <gtest/gtest.h>

#include <QProcess>
#include <cmath>
#include <filesystem>

#include "curve_style.h"
#include "optics/optical_properties.h"
#include "process/launcher.h"
#include "records/scoped_spectra_folder_for_tests.h"
#include "records/show_message.h"
#include "test_support.h"

namespace {

// A clear pane of refractive index 1.52 with an absorption that grows toward the infrared: Fresnel
// reflectance of the two faces at normal incidence, Beer-Lambert transmittance through the glass.
void FillClearPane(OpticalProperties& set) {
  set.Init(1, 56, 0, 0);
  const double face = std::pow((1.52 - 1) / (1.52 + 1), 2);
  for (int k = 1; k <= 56; ++k) {
    const double inside = std::exp(-0.05 - 0.4 * k / 56.0);
    set.SetToutSolSpectral(1, k, std::pow(1 - face, 2) * inside / (1 - face * face * inside * inside));
    set.SetRoutSolSpectral(1, k, face * (1 + std::pow(1 - face, 2) * inside * inside / (1 - face * face * inside * inside)));
    set.SetRinSolSpectral(1, k, face + 0.02);
  }
}

TEST(PlotProgram, DrawsTheSpectralGraphFileOfTheWriter) {
  qor::plot::test::EnsureApplication();
  ScopedSpectraFolder folder;
  qor::ui::ScopedRecordingPresenter boxes;
  qor::process::ScopedRecordingLauncher starts;
  OpticalProperties pane;
  FillClearPane(pane);
  pane.CreateGraph(0, 1, 3);
  ASSERT_EQ(starts->CommandLines(), std::vector<std::string>{"qorplot.exe "});

  QProcess plot;
  plot.setWorkingDirectory(QString::fromStdString(std::filesystem::current_path().string()));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  plot.setProcessEnvironment(environment);
  plot.start(QORPLOT_PROGRAM, {"--png", "graph.png", "--size", "640x400"});
  ASSERT_TRUE(plot.waitForFinished(60000));
  ASSERT_EQ(plot.exitCode(), 0) << plot.readAllStandardError().toStdString();

  const QImage image("graph.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(640, 400));
  EXPECT_GT(qor::plot::test::DistinctColours(image), 2u);
  for (std::size_t curve = 0; curve < 3; ++curve)
    EXPECT_GT(qor::plot::test::CountPixelsNear(image, qor::plot::CurvePen(curve).color()), 200) << "curve " << curve;
}

}  // namespace
