#pragma once
// The table of window systems, table Window_system; key Window_system_id. It makes the records from
// rows, links each to its frame, transparent system and environment, and writes the window's
// eleven results back into its row.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/record_table.h"
#include "system/window_glazing.h"
#include "system/window_system.h"

namespace qor::calc {

class EnvironmentTable;
class FrameTable;
class Transparent_systemTable;

class Window_systemTable : public RecordTable<Window_system> {
public:
  // The linked tables stay their owner's; a missing one is named once for every record linked.
  Window_systemTable(Database* owner, FrameTable* frames, Transparent_systemTable* transparentSystems,
                     EnvironmentTable* environments);
  // The same with the transparent systems seen through any lookup of glazings.
  Window_systemTable(Database* owner, FrameTable* frames, WindowGlazings* transparentSystems,
                     EnvironmentTable* environments);

  std::vector<int> Keys(const Window_system& record) const override;
  std::unique_ptr<Window_system> MakeRecord(const qor::ado::Fields& fields) override;
  // Frame, transparent system and environment; a link that is not found stays null without a message.
  void LinkRecord(Window_system& record) override;
  // Writes the row's written columns, but a result that is none (the row holds no number there and
  // the calculation did not compute it), which stays in the row as it is.
  int Update(const TableRecord& record) override;

private:
  std::unique_ptr<WindowGlazings> ownGlazings_;  // the systems of the transparent-system table
  FrameTable* frames_;
  WindowGlazings* transparentSystems_;
  EnvironmentTable* environments_;
};

// The window system with the identifier; null when there is no row, or after
// "Window_systemTable not available".
Window_system* GetWindow_system(std::int32_t id, Window_systemTable* table);

}  // namespace qor::calc
