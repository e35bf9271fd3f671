// The cost of one exported call on a copy of the demo database, through libqordll.so: a spectral
// pane of 370 spectral rows, a measured non-spectral pane, and the spectral pane among 1000 copies
// of it in one database (the cost per pane must not grow with the number of panes).
//
// The library opens QOR.mdb beside the calling program, so this program lies in a folder of its
// own; it prepares both databases there once and puts the one a benchmark needs in place.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ado/connection.h"
#include "process/process_environment.h"
#include "records/qordll.h"
#include "ui/message_box.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kSpectralPane = 4;     // "Energy Advantage Low-E": 370 spectral rows
constexpr std::int32_t kNonSpectralPane = 2;  // measured double glazing: three angle rows
constexpr int kPaneCopies = 1000;

fs::path Folder() { return fs::path(qor::process::ExecutableFolder()); }
fs::path DemoCopy() { return Folder() / "demo.mdb"; }
fs::path ThousandPanes() { return Folder() / "thousand-panes.mdb"; }

// 1000 spectral panes: the demo pane and 999 copies of it with their angle and spectral rows.
void MakeThousandPanes() {
  fs::copy_file(DemoCopy(), ThousandPanes(), fs::copy_options::overwrite_existing);
  qor::ado::Connection connection;
  connection.Open("Data Source=" + ThousandPanes().string() + ";");
  const std::string copies = "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < " +
                             std::to_string(kPaneCopies - 1) + ") ";
  const std::string pane = std::to_string(kSpectralPane);
  connection.Execute("BEGIN;");
  connection.Execute(copies +
                     "INSERT INTO Pane (PaneID, name, thickness, conduction, emission_IR_outdoor, emission_IR_indoor,"
                     " transmission_IR_outdoor, transmission_IR_indoor, single_layer, spectral_pane,"
                     " with_and_without_film, use_estimation, Ra, info, coatingcode)"
                     " SELECT 1000 + k, name, thickness, conduction, emission_IR_outdoor, emission_IR_indoor,"
                     " transmission_IR_outdoor, transmission_IR_indoor, single_layer, spectral_pane,"
                     " with_and_without_film, use_estimation, Ra, info, coatingcode FROM Pane, n WHERE PaneID = " +
                     pane + ";");
  connection.Execute(copies +
                     "INSERT INTO Pane_integrated_data SELECT 1000 + k, angle, reflection_solar_outdoor,"
                     " reflection_solar_indoor, transmission_solar_outdoor, transmission_solar_indoor,"
                     " reflection_visual_outdoor, reflection_visual_indoor, transmission_visual_outdoor,"
                     " transmission_visual_indoor, reflection_UV_outdoor, reflection_UV_indoor,"
                     " transmission_UV_outdoor, transmission_UV_indoor FROM Pane_integrated_data, n WHERE PaneID = " +
                     pane + ";");
  connection.Execute(copies +
                     "INSERT INTO Pane_spectral_data SELECT 1000 + k, angle, direction, wavelength,"
                     " transmission_outdoor, reflection_outdoor, reflection_indoor, transmission_sub, reflection_sub"
                     " FROM Pane_spectral_data, n WHERE PaneID = " + pane + ";");
  connection.Execute("COMMIT;");
}

void Prepare() {
  for (const fs::directory_entry& spectrum : fs::directory_iterator(QOR_SPECTRA_DIR))
    fs::copy_file(spectrum.path(), Folder() / spectrum.path().filename(), fs::copy_options::overwrite_existing);
  fs::copy_file(fs::path(QOR_DEMO_DATABASE), DemoCopy(), fs::copy_options::overwrite_existing);
  MakeThousandPanes();
}

// Puts the database in place as QOR.mdb, unless it is there already.
void UseDatabase(const fs::path& database) {
  static fs::path current;
  if (current == database) return;
  fs::copy_file(database, Folder() / "QOR.mdb", fs::copy_options::overwrite_existing);
  current = database;
}

// Runs the call per iteration; a box shown during the calls ends the benchmark with its text.
template <typename Call>
void Measure(benchmark::State& state, Call call) {
  qor::ui::ScopedRecordingPresenter boxes;
  for (auto _ : state) benchmark::DoNotOptimize(call());
  if (!boxes->Boxes().empty()) {
    const qor::ui::Box first = boxes->Boxes().front();
    state.SkipWithError((first.caption + ": " + first.text).c_str());
  }
}

void CalcRCPaneSpectral(benchmark::State& state) {
  UseDatabase(DemoCopy());
  Measure(state, [] { return CalcRCPane(kSpectralPane); });
}

void CalcRCPaneNonSpectral(benchmark::State& state) {
  UseDatabase(DemoCopy());
  Measure(state, [] { return CalcRCPane(kNonSpectralPane); });
}

// Each iteration calculates the next of the 1000 panes.
void CalcRCPaneSpectralAmongThousand(benchmark::State& state) {
  UseDatabase(ThousandPanes());
  int next = 0;
  Measure(state, [&next] {
    const std::int32_t id = next == 0 ? kSpectralPane : 1000 + next;
    next = (next + 1) % kPaneCopies;
    return CalcRCPane(id);
  });
}

}  // namespace

BENCHMARK(CalcRCPaneSpectral)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcRCPaneNonSpectral)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcRCPaneSpectralAmongThousand)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  Prepare();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
