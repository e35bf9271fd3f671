#pragma once
// The table of the layers of transparent systems over the query "LayerQ": makes a layer of each row,
// links it to its gas mix, pane or shading through their tables, and hands a system its layers in
// stack order, outdoor first.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/record_table.h"
#include "system/layer.h"

namespace qor::calc {

class GasTable;
class PaneTable;
class ShadingTable;

class LayerTable : public RecordTable<Layer> {
public:
  // The linked tables are not owned; a missing one is reported for each layer that needs it.
  LayerTable(Database* owner, GasTable* gases, PaneTable* panes, ShadingTable* shadings);

  // " WHERE Transparent_system_id = %d AND Layer_id = %d"
  std::string WhereClause() const override;
  std::string OrderClause() const override;  // " ORDER BY Layer_id"
  std::vector<int> Keys(const Layer& layer) const override;
  // The layer of the row; under OnlyCen without openings and flux, so that no gap is ventilated.
  std::unique_ptr<Layer> MakeRecord(const qor::ado::Fields& fields) override;
  // Links the layer of its declared type; an element or gas mix not found leaves the type empty.
  void LinkRecord(Layer& layer) override;

private:
  GasTable* gases_;
  PaneTable* panes_;
  ShadingTable* shadings_;
};

// A new list of the system's layers in stack order (ascending Layer_id), outdoor first; the layers stay
// the table's. No list after "LayerTable not available".
std::optional<std::vector<Layer*>> GetLayers(std::int32_t transparentSystemId, LayerTable* table);

}  // namespace qor::calc
