// The cost of one exported call on a copy of the demo database, through libqordll.so: a spectral
// pane of 370 spectral rows, a measured non-spectral pane, the spectral pane among 1000 copies of it
// in one database (the cost per pane must not grow with the number of panes), the spectral pane
// with 100 000 and 1 000 000 spectral rows (the cost must grow linearly with the rows), and a spectral venetian
// blind (kind 2, 19 angles, all 117 standard wavelengths) by the view-factor routine and by the ray
// tracer at NumberOfRays 1e6 (2223 requests of the dispatcher), with flat and with curved slats,
// the demo's venetian blind by the view-factor routine, a call on an unknown id (the fixed cost of
// every call), the low-e double glazing at every angle in the summer, the triple glazing in the winter
// and a double glazing with the demo's roller blind in the summer, and the low-e double glazing with
// both of its panes' spectra (LOW-E_5.LOF and CLEAR5.LOF) resampled to 500 and to 5000 wavelengths.
// The low-e double glazing (two panes of 370 spectral rows) is also called at normal incidence
// only, in the summer (U and g) and in the winter (U), and the spectral pane in a first
// calculation, whose stored results are reset before each call, outside the timing, so that the
// call writes them again. Each reports its page faults per call
// (counter faults): memory that the heap hands back to the system at the end of a call faults in
// again at the next.
//
// The library opens QOR.mdb beside the calling program, so this program lies in a folder of its
// own; it prepares both databases there once and puts the one a benchmark needs in place.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ado/connection.h"
#include "process/process_environment.h"
#include "entry/qordll.h"
#include "ui/message_box.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kSpectralPane = 4;     // "Energy Advantage Low-E": 370 spectral rows
constexpr std::int32_t kNonSpectralPane = 2;  // measured double glazing: three angle rows
constexpr int kPaneCopies = 1000;
constexpr std::int32_t kSpectralBlind = 5;  // added to the demo copy: grey slats 25 mm at 20 mm, 45 degrees
constexpr std::int32_t kUnknownId = 999999;
constexpr std::int32_t kDemoBlind = 1;
constexpr std::int32_t kDoubleGlazing = 7;  // low-e double glazing in its summer environment, EN 673
constexpr std::int32_t kGlazingOuterPane = 8;  // its outer pane, "Optifloat Clear 5 mm": 370 spectral rows
constexpr std::int32_t kTripleGlazing = 5;  // 4-16-4-16-4 argon in the winter environment
constexpr std::int32_t kShadedGlazing = 20;  // added to the demo copy: 4-16-4 air, 20 mm air, roller blind
constexpr std::int32_t kDoubleGlazingWinter = 21;  // added to the demo copy: the low-e double glazing in the winter

fs::path Folder() { return fs::path(qor::process::ExecutableFolder()); }
fs::path DemoCopy() { return Folder() / "demo.mdb"; }
fs::path ThousandPanes() { return Folder() / "thousand-panes.mdb"; }
fs::path ManyRows(std::int64_t rows) { return Folder() / ("rows-" + std::to_string(rows) + ".mdb"); }
fs::path GlazingRows(std::int64_t rows) { return Folder() / ("glazing-rows-" + std::to_string(rows) + ".mdb"); }
fs::path SpectralBlindByViewFactors() { return Folder() / "spectral-blind-view-factors.mdb"; }
fs::path SpectralBlindRayTraced() { return Folder() / "spectral-blind-ray-traced.mdb"; }
fs::path CurvedSpectralBlindRayTraced() { return Folder() / "curved-spectral-blind-ray-traced.mdb"; }

// The demo copy with a spectral venetian blind whose spectra cover every band (280 to 2500 nm every
// 5 nm), its 20 angle rows, the method given and NumberOfRays 1e6; slats curved by the crown
// height given (mm), or flat.
void MakeSpectralBlind(const fs::path& database, int method, double curvature = 0) {
  fs::copy_file(DemoCopy(), database, fs::copy_options::overwrite_existing);
  qor::ado::Connection connection;
  connection.Open("Data Source=" + database.string() + ";");
  const std::string blind = std::to_string(kSpectralBlind);
  connection.Execute("UPDATE Settings SET CalculationMethod = " + std::to_string(method) + ", NumberOfRays = 1000000;");
  connection.Execute("INSERT INTO Shading (Shading_id, name, typeID, thickness, conduction, emissivity_slat_surf_outd,"
                     " emissivity_slat_surf_ind, measured, spectral, slat_length, slat_distance, angle,"
                     " slat_curvature) VALUES (" +
                     blind + ", 'Spectral venetian blind', 2, 0.2, 160, 0.9, 0.9, 0, -1, 25, 20, 45, " +
                     std::to_string(curvature) + ");");
  connection.Execute("INSERT INTO Shading_integrated_data_temp (Shading_id, angle)"
                     " WITH RECURSIVE a(angle) AS (SELECT -90 UNION ALL SELECT angle + 10 FROM a WHERE angle < 90)"
                     " SELECT " + blind + ", angle FROM a UNION ALL SELECT " + blind + ", 1000;");
  connection.Execute("INSERT INTO Shading_spectral_data (Shading_ID, wavelength, R_out_BD, R_in_BD, T_out_BD, T_in_BD)"
                     " WITH RECURSIVE w(l) AS (SELECT 280 UNION ALL SELECT l + 5 FROM w WHERE l < 2500)"
                     " SELECT " + blind + ", l, 0.4 + l / 10000.0, 0.5, 0.05, 0.05 FROM w;");
}

// A double glazing 4-16-4 air with the roller blind behind a 20 mm air gap indoors, in the summer
// environment: the heat balance with sun at all 19 angles.
void AddShadedGlazing(const fs::path& database) {
  qor::ado::Connection connection;
  connection.Open("Data Source=" + database.string() + ";");
  const std::string id = std::to_string(kShadedGlazing);
  connection.Execute("INSERT INTO Transparent_system (Transparent_system_id, name, height, width, tilt_angle,"
                     " Environment_id, Calculation_method) VALUES (" + id +
                     ", 'Double glazing with roller blind', 1.5, 1.2, 0, 3, 'ISO 15099');");
  connection.Execute("INSERT INTO Layer (Transparent_system_id, Layer_id, type, Pane_id, Gas_mix_id, gap_thickness,"
                     " Shading_id, flipped) VALUES (" + id + ", 1, 'Pane', 1, 0, 0, 0, 0), (" + id +
                     ", 2, 'Gap', 0, 1, 16, 0, 0), (" + id + ", 3, 'Pane', 1, 0, 0, 0, 0), (" + id +
                     ", 4, 'Gap', 0, 1, 20, 0, 0), (" + id + ", 5, 'Shading', 0, 0, 0, 3, 0);");
}

// The low-e double glazing with its layers in the winter environment: U without sun.
void AddWinterDoubleGlazing(const fs::path& database) {
  qor::ado::Connection connection;
  connection.Open("Data Source=" + database.string() + ";");
  const std::string id = std::to_string(kDoubleGlazingWinter);
  const std::string glazing = std::to_string(kDoubleGlazing);
  connection.Execute("INSERT INTO Transparent_system (Transparent_system_id, name, height, width, tilt_angle,"
                     " Environment_id, Calculation_method) SELECT " + id +
                     ", name || ' (winter)', height, width, tilt_angle, 2, Calculation_method FROM Transparent_system"
                     " WHERE Transparent_system_id = " + glazing + ";");
  connection.Execute("INSERT INTO Layer (Transparent_system_id, Layer_id, type, Pane_id, Gas_mix_id, gap_thickness,"
                     " Shading_id, flipped) SELECT " + id + ", Layer_id, type, Pane_id, Gas_mix_id, gap_thickness,"
                     " Shading_id, flipped FROM Layer WHERE Transparent_system_id = " + glazing + ";");
}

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

// Replaces the pane's spectral rows with rows rows at normal incidence, the k-th (from 0) at the
// wavelength given as an SQL expression of k, each holding the pane's own values at the longest of
// its wavelengths up to the expression at.
void ResampleSpectrum(qor::ado::Connection& connection, std::int32_t paneId, std::int64_t rows,
                      const std::string& wavelength, const std::string& at) {
  const std::string pane = std::to_string(paneId);
  const auto held = [&](const char* column) {
    return std::string(" (SELECT ") + column + " FROM source WHERE wavelength <= " + at +
           " ORDER BY wavelength DESC LIMIT 1)";
  };
  connection.Execute("CREATE TEMP TABLE source AS SELECT wavelength, transmission_outdoor, reflection_outdoor,"
                     " reflection_indoor FROM Pane_spectral_data WHERE PaneID = " + pane + " AND angle = 0;");
  connection.Execute("CREATE INDEX temp.source_wavelength ON source (wavelength);");
  connection.Execute("DELETE FROM Pane_spectral_data WHERE PaneID = " + pane + ";");
  connection.Execute("WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < " +
                     std::to_string(rows - 1) + ")"
                     " INSERT INTO Pane_spectral_data (PaneID, angle, direction, wavelength, transmission_outdoor,"
                     " reflection_outdoor, reflection_indoor, transmission_sub, reflection_sub)"
                     " SELECT " + pane + ", 0, 0, " + wavelength + "," + held("transmission_outdoor") + "," +
                     held("reflection_outdoor") + "," + held("reflection_indoor") + ", 0, 0 FROM n;");
  connection.Execute("DROP TABLE temp.source;");
}

// The spectral pane measured at rows wavelengths: at normal incidence from 300 nm on, one row per
// nanometre step, each a wavelength key of its own, with the pane's own values at 300-2500 nm repeated
// every 2200 nm, so that every band is covered and every row is held.
void MakeManyRows(std::int64_t rows) {
  fs::copy_file(DemoCopy(), ManyRows(rows), fs::copy_options::overwrite_existing);
  qor::ado::Connection connection;
  connection.Open("Data Source=" + ManyRows(rows).string() + ";");
  connection.Execute("BEGIN;");
  ResampleSpectrum(connection, kSpectralPane, rows, "300 + k", "300 + k % 2200");
  connection.Execute("COMMIT;");
}

// The low-e double glazing with both panes measured at rows wavelengths spread evenly over 300 to
// 2500 nm.
void MakeGlazingRows(std::int64_t rows) {
  fs::copy_file(DemoCopy(), GlazingRows(rows), fs::copy_options::overwrite_existing);
  qor::ado::Connection connection;
  connection.Open("Data Source=" + GlazingRows(rows).string() + ";");
  const std::string wavelength = "300 + k * 2200.0 / " + std::to_string(rows - 1);
  connection.Execute("BEGIN;");
  for (const std::int32_t pane : {kGlazingOuterPane, kSpectralPane})
    ResampleSpectrum(connection, pane, rows, wavelength, wavelength);
  connection.Execute("COMMIT;");
}

void Prepare() {
  for (const fs::directory_entry& spectrum : fs::directory_iterator(QOR_SPECTRA_DIR))
    fs::copy_file(spectrum.path(), Folder() / spectrum.path().filename(), fs::copy_options::overwrite_existing);
  fs::copy_file(fs::path(QOR_DEMO_DATABASE), DemoCopy(), fs::copy_options::overwrite_existing);
  AddShadedGlazing(DemoCopy());
  AddWinterDoubleGlazing(DemoCopy());
  MakeThousandPanes();
  for (std::int64_t rows : {100000, 1000000}) MakeManyRows(rows);
  for (std::int64_t rows : {500, 5000}) MakeGlazingRows(rows);
  MakeSpectralBlind(SpectralBlindByViewFactors(), 1);
  MakeSpectralBlind(SpectralBlindRayTraced(), 2);
  MakeSpectralBlind(CurvedSpectralBlindRayTraced(), 2, 2);
}

// Puts the database in place as QOR.mdb, unless it is there already.
void UseDatabase(const fs::path& database) {
  static fs::path current;
  if (current == database) return;
  fs::copy_file(database, Folder() / "QOR.mdb", fs::copy_options::overwrite_existing);
  current = database;
}

long MinorPageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Runs the call per iteration, after the untimed step before each call when one is given; a box shown
// during the calls, other than the one expected at every call, ends the benchmark with its text.
template <typename Call>
void Measure(benchmark::State& state, Call call, const std::string& expectedBox = "",
             const std::function<void()>& beforeEach = {}) {
  qor::ui::ScopedRecordingPresenter boxes;
  const long faults = MinorPageFaults();
  for (auto _ : state) {
    if (beforeEach) {
      state.PauseTiming();
      beforeEach();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(call());
  }
  state.counters["faults"] =
      benchmark::Counter(static_cast<double>(MinorPageFaults() - faults), benchmark::Counter::kAvgIterations);
  for (const qor::ui::Box& box : boxes->Boxes()) {
    const std::string shown = box.caption + ": " + box.text;
    if (shown == expectedBox) continue;
    state.SkipWithError(shown.c_str());
    break;
  }
}

// The fixed cost of a call: connect, read the context, look the record up, end the call.
void CalcRCPaneUnknownId(benchmark::State& state) {
  UseDatabase(DemoCopy());
  Measure(state, [] { return CalcRCPane(kUnknownId); }, "Error: Unknown id: no pane 999999");
}

// Calls CalcAllTransp_sys of the system per iteration, at every angle of the grid (angular 1) or at
// normal incidence only (0), as Measure does.
void MeasureSystem(benchmark::State& state, std::int32_t system, int angular, const std::string& expectedBox = "") {
  Measure(
      state,
      [system, angular] {
        CalcAllTransp_sys(system, angular, 0, 0);
        return 0;
      },
      expectedBox);
}

// The box of every call of a system in an environment without sun.
std::string NoSunBox(const std::string& system) {
  return "QOR warning message: Transparent System " + system +
         ": the environment has no solar radiation, the g-value is not computed";
}

// U and g of the low-e double glazing at normal incidence only, in the summer.
void CalcAllTranspSysDoubleGlazingSummerNormal(benchmark::State& state) {
  UseDatabase(DemoCopy());
  MeasureSystem(state, kDoubleGlazing, 0);
}

// U of the low-e double glazing at normal incidence in the winter, which has no sun.
void CalcAllTranspSysDoubleGlazingWinterNormal(benchmark::State& state) {
  UseDatabase(DemoCopy());
  MeasureSystem(state, kDoubleGlazingWinter, 0,
                NoSunBox("Low-e double glazing 5-16-5 argon, coating on face 3 (winter)"));
}

// U and g of the double glazing at every angle of the grid of 10 angles.
void CalcAllTranspSysCenDoubleGlazing(benchmark::State& state) {
  UseDatabase(DemoCopy());
  MeasureSystem(state, kDoubleGlazing, 1);
}

// The low-e double glazing with both panes measured at state.range(0) wavelengths.
void CalcAllTranspSysDoubleGlazingRows(benchmark::State& state) {
  UseDatabase(GlazingRows(state.range(0)));
  MeasureSystem(state, kDoubleGlazing, 1);
}

// U of the triple glazing at normal incidence; the winter has no sun, so no g.
void CalcAllTranspSysTripleGlazingWinter(benchmark::State& state) {
  UseDatabase(DemoCopy());
  MeasureSystem(state, kTripleGlazing, 0, NoSunBox("Triple glazing 4-16-4-16-4 argon"));
}

// U and g of the glazing with the roller blind at every angle of the grid of 19 angles.
void CalcAllTranspSysShadedGlazing(benchmark::State& state) {
  UseDatabase(DemoCopy());
  MeasureSystem(state, kShadedGlazing, 1);
}

void CalcRCPaneSpectral(benchmark::State& state) {
  UseDatabase(DemoCopy());
  Measure(state, [] { return CalcRCPane(kSpectralPane); });
}

// A first calculation of the spectral pane: before each call, outside the timing, another connection
// resets the nine band values at normal incidence and Ra that the call writes, so that the call
// changes its rows and commits them to the disk.
void CalcRCPaneSpectralFirstCalculation(benchmark::State& state) {
  UseDatabase(DemoCopy());
  qor::ado::Connection reset;
  reset.Open("Data Source=" + (Folder() / "QOR.mdb").string() + ";");
  const std::string pane = std::to_string(kSpectralPane);
  Measure(
      state, [] { return CalcRCPane(kSpectralPane); }, "",
      [&] {
        reset.Execute("UPDATE Pane_integrated_data SET reflection_solar_outdoor = 0, reflection_solar_indoor = 0,"
                      " transmission_solar_outdoor = 0, reflection_visual_outdoor = 0, reflection_visual_indoor = 0,"
                      " transmission_visual_outdoor = 0, reflection_UV_outdoor = 0, reflection_UV_indoor = 0,"
                      " transmission_UV_outdoor = 0 WHERE PaneID = " + pane + " AND angle = 0;");
        reset.Execute("UPDATE Pane SET Ra = 0 WHERE PaneID = " + pane + ";");
      });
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

// The spectral pane with state.range(0) spectral rows.
void CalcRCPaneSpectralRows(benchmark::State& state) {
  UseDatabase(ManyRows(state.range(0)));
  Measure(state, [] { return CalcRCPane(kSpectralPane); });
  state.SetComplexityN(state.range(0));
}

// The demo's venetian blind (white slats, not spectral) by the view-factor routine: 20 angle rows
// written back.
void CalcRCShadingByViewFactors(benchmark::State& state) {
  UseDatabase(DemoCopy());
  Measure(state, [] { return CalcRCShading(kDemoBlind); });
}

void CalcRCShadingSpectralByViewFactors(benchmark::State& state) {
  UseDatabase(SpectralBlindByViewFactors());
  Measure(state, [] { return CalcRCShading(kSpectralBlind); });
}

void CalcRCShadingSpectralRayTraced(benchmark::State& state) {
  UseDatabase(SpectralBlindRayTraced());
  Measure(state, [] { return CalcRCShading(kSpectralBlind); });
}

// Slats with a crown height of 2 mm.
void CalcRCShadingCurvedSpectralRayTraced(benchmark::State& state) {
  UseDatabase(CurvedSpectralBlindRayTraced());
  Measure(state, [] { return CalcRCShading(kSpectralBlind); });
}

}  // namespace

BENCHMARK(CalcRCPaneUnknownId)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcAllTranspSysCenDoubleGlazing)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcAllTranspSysDoubleGlazingSummerNormal)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcAllTranspSysDoubleGlazingWinterNormal)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcAllTranspSysDoubleGlazingRows)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcAllTranspSysTripleGlazingWinter)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcAllTranspSysShadedGlazing)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcRCShadingByViewFactors)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcRCShadingSpectralByViewFactors)->Unit(benchmark::kMillisecond);
// Tens of seconds a call on one core: one iteration.
BENCHMARK(CalcRCShadingSpectralRayTraced)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(CalcRCShadingCurvedSpectralRayTraced)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(CalcRCPaneSpectral)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcRCPaneSpectralFirstCalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcRCPaneNonSpectral)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcRCPaneSpectralAmongThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcRCPaneSpectralRows)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char** argv) {
  Prepare();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
