#pragma once
// Transparent systems, table Transparent_system; key Transparent_system_id. A system is linked to its
// layers (in stack order) and to its environment when it is read.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/record_table.h"
#include "system/transparent_system.h"

namespace qor::calc {

class EnvironmentTable;
class LayerTable;

class Transparent_systemTable : public RecordTable<Transparent_system> {
public:
  Transparent_systemTable(Database* owner, LayerTable* layers, EnvironmentTable* environments);

  std::vector<int> Keys(const Transparent_system& system) const override;
  std::unique_ptr<Transparent_system> MakeRecord(const qor::ado::Fields& fields) override;
  void LinkRecord(Transparent_system& system) override;
  // Writes the row's written columns, but a result that is none (the row holds no number there and
  // the calculation did not compute it), which stays in the row as it is.
  int Update(const TableRecord& record) override;

private:
  LayerTable* layers_;
  EnvironmentTable* environments_;
};

// The system with the identifier; null when there is no row, or after "Transparent_systemTable not
// available".
Transparent_system* GetTransparent_system(std::int32_t id, Transparent_systemTable* table);

}  // namespace qor::calc
