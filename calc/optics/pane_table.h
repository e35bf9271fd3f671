#pragma once
// The table over the pane query "PaneQ2": makes the pane of the kind a row selects, links it to its
// angle records and spectral rows, lets it prepare its optical data, and writes its Ra back.

#include <memory>
#include <vector>

#include "optics/pane.h"
#include "data/pane_data_records.h"
#include "data/record_table.h"

namespace qor::calc {

// The kind a row selects from its flags (a flag is set when not 0).
PaneKind SelectPaneKind(int singleLayer, int spectralPane, int withAndWithoutFilm, int useEstimation);
// An empty pane of the kind's class.
std::unique_ptr<Pane> MakePane(PaneKind kind);

class PaneTable : public RecordTable<Pane> {
public:
  PaneTable(Database* owner, Data_record_intTable* angleRecords, Data_recordTable* spectralRecords);

  std::vector<int> Keys(const Pane& pane) const override;
  // The pane of the row. A pane whose row could not be read whole (a read error) is marked so and is
  // neither calculated nor saved; a NULL or non-finite Ra is no Ra (Pane::ForgetRa).
  std::unique_ptr<Pane> MakeRecord(const qor::ado::Fields& fields) override;
  // Links the pane to its angle records (and spectral rows, for the spectral kinds) and prepares it.
  void LinkRecord(Pane& pane) override;

private:
  Data_record_intTable* angleRecords_;
  Data_recordTable* spectralRecords_;
};

}  // namespace qor::calc
