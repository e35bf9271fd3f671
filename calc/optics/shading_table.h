#pragma once
// The table over the shading query "ShadingQ2": makes the shading of the kind a row selects, links it
// to its angle rows (and spectral rows, for the spectral kinds), switches the angle grid to 19 angles,
// lets the shading prepare its optical data, and writes its name and IR values back.

#include <memory>
#include <vector>

#include "optics/shading.h"
#include "data/record_table.h"
#include "data/shading_data_records.h"

namespace qor::calc {

// The kind a row selects from its flags (a flag is set when not 0).
ShadingKind SelectShadingKind(int measured, int spectral);
std::unique_ptr<Shading> MakeShading(ShadingKind kind);

class ShadingTable : public RecordTable<Shading> {
public:
  ShadingTable(Database* owner, Data_record_shading_intTable* intTable, Data_record_shadingTable* spectralTable);

  std::vector<int> Keys(const Shading& shading) const override;
  std::unique_ptr<Shading> MakeRecord(const qor::ado::Fields& fields) override;
  void LinkRecord(Shading& shading) override;

private:
  Data_record_shading_intTable* intTable_;
  Data_record_shadingTable* spectralTable_;
};

}  // namespace qor::calc
