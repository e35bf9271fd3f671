// Showing a large record set: the grid's fill, one progress update per record, from opening the
// record set to the last cell. Runs off screen unless QT_QPA_PLATFORM names another platform.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "automation/scoped_test_registry.h"
#include "frm_main.h"
#include "globals.h"
#include "test_database.h"
#include "ui/qt_test_application.h"

namespace {

using namespace qor;

// Panes with every column of the grid filled, numbers and texts alike.
std::string GeneratedPanes(std::int64_t count) {
  return "INSERT INTO Groups (GroupID, GroupName) VALUES (1, 'User');"
         "INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (1, 'Glasbau');"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
         std::to_string(count) +
         ") INSERT INTO Pane (name, product_name, supplierID, groupID, thickness, coatingcode, acceptance)"
         " SELECT 'Pane ' || i, 'Product ' || (i % 97), 1, 1, 3 + (i % 10) * 0.55, 'XX', 'E' FROM n;";
}

void BM_ShowRecordSet(benchmark::State& state) {
  ui::TestApplication();
  const automation::ScopedTestRegistry registry{{COATGRADE_LIBRARY, TASKMETER_LIBRARY}};
  dbm::MainModule::InitGlobals();
  const dbbuild::TestDatabase database(GeneratedPanes(state.range(0)), "qordata.mdb");
  {
    dbm::frmMain window;
    window.show();
    window.OpenQorDatabase(database.Folder().string(), "qordata.mdb");
    const std::string panes = dbm::MainModule::CurrentDataSource->key;
    for (auto _ : state) window.ShowDataSource(panes);
    window.close();
  }
  dbm::MainModule::CurrentDataSource.reset();
  dbm::MainModule::CurrentRecordset.reset();
  dbm::MainModule::AllDataSources = std::make_shared<dbm::DataSources>();
  dbm::MainModule::CoatingClassifier.reset();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ShowRecordSet)->Arg(1000)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
