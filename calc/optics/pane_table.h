#pragma once
// The table over the pane query "PaneQ2": makes the pane of the kind a row selects, links it to its
// angle and spectral records, lets it prepare its optical data, and writes its Ra back.

#include <memory>
#include <vector>

#include "optics/pane.h"
#include "records/pane_data_records.h"
#include "records/table.h"

namespace qor::calc {

// The kind a row selects from its flags (a flag is set when not 0).
PaneKind SelectPaneKind(int singleLayer, int spectralPane, int withAndWithoutFilm, int useEstimation);
// An empty pane of the kind's class.
std::unique_ptr<Pane> MakePane(PaneKind kind);

class PaneTable : public Table {
public:
  PaneTable(Database* owner, Data_record_intTable* angleRecords, Data_recordTable* spectralRecords);

  // Ra, then PaneID.
  void UpdateBuffer(std::vector<qor::ado::Variant>& values, const std::string& templ, const TableRecord& record) override;
  std::vector<int> ID(const TableRecord& record, int icID) override;
  // The pane of the row. A pane whose row could not be read whole (a read error, or no Ra) is
  // marked so and is neither calculated nor saved.
  std::unique_ptr<TableRecord> CreateInstance(const qor::ado::Fields& fields) override;
  void ResolveLinks(TableRecord& record) override;

private:
  Data_record_intTable* angleRecords_;
  Data_recordTable* spectralRecords_;
};

}  // namespace qor::calc
