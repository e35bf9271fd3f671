// Reading the spectral rows of one pane, as the spectral panes read them (GetPaneSpectrum) and as
// records of the table (GetDataRecords), against a bare read of the same rows and columns by the
// engine itself: one prepared statement on the same connection, bound by the pane's id, each value
// taken as the double it is stored as. The pane has state.range(0) rows at normal incidence, one per
// nanometre from 300 nm, each a wavelength key of its own, in a database that holds another pane's
// rows as well. The panes' reading should cost at most 1.5 times the bare read (counter rows/s).

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <memory>
#include <string>

#include "data/database.h"
#include "data/pane_data_records.h"
#include "data/pane_spectrum.h"
#include "test_database.h"
#include "ui/message_box.h"

namespace {

constexpr std::int32_t kPane = 1;

// The pane and a second one, each with rows rows.
std::unique_ptr<qor::dbbuild::TestDatabase> MakeDatabase(std::int64_t rows) {
  return std::make_unique<qor::dbbuild::TestDatabase>(
      "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k + 1 < " + std::to_string(2 * rows) +
      ") INSERT INTO Pane_spectral_data (PaneID, angle, direction, wavelength, transmission_outdoor,"
      " reflection_outdoor, reflection_indoor, transmission_sub, reflection_sub)"
      " SELECT 1 + k / " + std::to_string(rows) + ", 0, 0, 300 + k % " + std::to_string(rows) +
      ", 0.8 - (k % 97) / 1000.0, 0.07 + (k % 89) / 1000.0, 0.06 + (k % 83) / 1000.0, 0, 0 FROM n;");
}

// The call's database object on the test database, for the length of a benchmark.
struct Call {
  explicit Call(const qor::dbbuild::TestDatabase& db) : database(db.Path().string()) {
    qor::calc::CurrentDatabase = &database;
  }
  ~Call() { qor::calc::CurrentDatabase = nullptr; }
  qor::calc::Database database;
};

void Finish(benchmark::State& state, std::size_t rowsRead) {
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                benchmark::Counter::kIsRate);
  if (rowsRead != static_cast<std::size_t>(state.range(0))) state.SkipWithError("not every row was read");
}

// The pane's rows as the spectral panes read them.
void PaneSpectralRows(benchmark::State& state) {
  const auto db = MakeDatabase(state.range(0));
  qor::ui::ScopedRecordingPresenter boxes;
  Call call(*db);
  qor::calc::Data_recordTable table(&call.database);
  std::size_t rowsRead = 0;
  for (auto _ : state) {
    const std::optional<qor::calc::PaneSpectrum> spectrum = qor::calc::GetPaneSpectrum(kPane, &table);
    rowsRead = spectrum ? spectrum->rows.size() : 0;
    benchmark::DoNotOptimize(spectrum);
  }
  Finish(state, rowsRead);
  if (!boxes->Boxes().empty()) state.SkipWithError(boxes->Boxes().front().text.c_str());
}

// The pane's rows as records of the table (GetDataRecords), each held by the table.
void PaneSpectralRecords(benchmark::State& state) {
  const auto db = MakeDatabase(state.range(0));
  qor::ui::ScopedRecordingPresenter boxes;
  Call call(*db);
  std::size_t rowsRead = 0;
  for (auto _ : state) {
    // A table of the call holds the records it made: each iteration reads with a table of its own.
    qor::calc::Data_recordTable table(&call.database);
    const auto records = qor::calc::GetDataRecords(kPane, &table);
    rowsRead = records ? records->size() : 0;
    benchmark::DoNotOptimize(records);
  }
  Finish(state, rowsRead);
  if (!boxes->Boxes().empty()) state.SkipWithError(boxes->Boxes().front().text.c_str());
}

// The same rows and columns read by the engine alone.
void BareSpectralRows(benchmark::State& state) {
  const auto db = MakeDatabase(state.range(0));
  Call call(*db);
  sqlite3* handle = call.database.Connection()->Handle();
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(handle,
                     "SELECT Angle, wavelength, reflection_indoor, reflection_outdoor, transmission_outdoor"
                     " FROM Pane_spectral_dataQ WHERE PaneID = ?;",
                     -1, &statement, nullptr);
  std::size_t rowsRead = 0;
  for (auto _ : state) {
    sqlite3_bind_int(statement, 1, kPane);
    rowsRead = 0;
    double sum = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int column = 0; column < 5; ++column) sum += sqlite3_column_double(statement, column);
      ++rowsRead;
    }
    sqlite3_reset(statement);
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_finalize(statement);
  Finish(state, rowsRead);
}

}  // namespace

BENCHMARK(PaneSpectralRows)->Arg(370)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaneSpectralRecords)->Arg(370)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareSpectralRows)->Arg(370)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
