// Pasting spectral panes: 1000 panes of 400 points each inserted one after another, each pane its own
// committed transaction, into an empty database and into one that already holds 1000 such panes (the
// time per pane must not grow with the table). The counter is panes per second.

#include <benchmark/benchmark.h>

#include <string>

#include "automation/scoped_test_registry.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/testing/open_database.h"

namespace {

using namespace qor;
using namespace qor::dbm;

constexpr int kPanes = 1000;
constexpr int kPoints = 400;

std::shared_ptr<GlazingData> SpectralPane(int number) {
  auto pane = std::make_shared<GlazingData>();
  pane->Setfilename("pane " + std::to_string(number) + ".LOF");
  pane->Setgroup("User");
  pane->Setspectral_pane(true);
  pane->SetWavelengthUnit(GlazingWavelengthUnit::Micrometres);
  auto spectrum = std::make_shared<SpectralData>();
  spectrum->Allocate(kPoints - 1);
  for (int i = 0; i < kPoints; ++i) {
    spectrum->Setwl(i, 0.3f + 0.005f * static_cast<float>(i));
    spectrum->SetTf(i, 0.8f);
    spectrum->SetTb(i, 0.8f);
    spectrum->SetRf(i, 0.07f);
    spectrum->SetRb(i, 0.08f);
  }
  pane->SetSpectralData(spectrum);
  return pane;
}

void PasteSpectralPanes(benchmark::State& state) {
  const automation::ScopedTestRegistry registry({COATGRADE_LIBRARY});
  const std::string earlier =
      state.range(0) == 0 ? ""
                          : "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 400000)"
                            " INSERT INTO Pane_spectral_data (PaneID, angle, wavelength) SELECT 100000 + i / 400, 0, "
                            "300 + i % 400 FROM n;";
  dbm::testing::OpenDatabase db(earlier);
  QOR_DatabaseInterface dbi;
  int number = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto pane = SpectralPane(++number);
    state.ResumeTiming();
    dbi.InsertPane(*pane, db.Connection());
  }
  state.counters["panes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(PasteSpectralPanes)->Arg(0)->Arg(1)->Iterations(kPanes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
