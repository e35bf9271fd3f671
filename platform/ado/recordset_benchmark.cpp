// Adding the spectral rows of one pane (400 rows, one batch) to a table that already holds many:
// the time must not grow with the table, since the rows added are stored without reading the table.

#include <benchmark/benchmark.h>

#include "ado/recordset.h"
#include "test_database.h"

namespace {

void AppendSpectralRows(benchmark::State& state) {
  const qor::dbbuild::TestDatabase db(
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " +
      std::to_string(state.range(0)) +
      ") INSERT INTO Pane_spectral_data (PaneID, angle, wavelength) SELECT i / 400, 0, 300 + i % 400 FROM n;");
  qor::ado::Connection connection;
  connection.Open("Data Source=" + db.Path().string());
  std::int32_t pane = 1000000;
  for (auto _ : state) {
    qor::ado::Recordset rows;
    rows.OpenTable(connection, "Pane_spectral_data", qor::ado::CursorType::Static, qor::ado::LockType::BatchOptimistic);
    for (int point = 0; point < 400; ++point) {
      rows.AddNew();
      rows.SetField("PaneID", qor::ado::Variant(pane));
      rows.SetField("angle", qor::ado::Variant::FromInt16(0));
      rows.SetField("wavelength", qor::ado::Variant(300.0 + point));
      rows.SetField("transmission_outdoor", qor::ado::Variant(0.8));
      rows.SetField("reflection_outdoor", qor::ado::Variant(0.07));
      rows.SetField("reflection_indoor", qor::ado::Variant(0.07));
    }
    rows.UpdateBatch();
    ++pane;
  }
  state.counters["panes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(AppendSpectralRows)->Arg(0)->Arg(400000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
