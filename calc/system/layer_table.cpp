#include "system/layer_table.h"

#include <algorithm>
#include <cmath>

#include "optics/pane.h"
#include "optics/shading.h"
#include "data/database.h"
#include "data/gas.h"
#include "data/library_state.h"
#include "data/show_message.h"

namespace qor::calc {

LayerTable::LayerTable(Database* owner, GasTable* gases, PaneTable* panes, ShadingTable* shadings)
    : RecordTable(owner, "LayerQ"), gases_(gases), panes_(panes), shadings_(shadings) {
  struct Column {
    const char* name;
    const char* format;
    int written;
  };
  static constexpr Column kColumns[] = {
      {"Transparent_system_id", "%d", 0}, {"Layer_id", "%d", 0},
      {"type", "'%s'", 0},                {"Gas_mix_id", "%d", 0},
      {"gap_thickness", "%f", 1},         {"Pane_id", "%d", 0},
      {"absorbtion_fraction", "%f", 1},   {"temperature", "%f", 1},
      {"flipped", "%f", 1},               {"width_opening_bottom", "%f", 0},
      {"width_opening_top", "%f", 0},     {"width_opening_side", "%f", 0},
      {"to_indoor", "%f", 0},             {"from_outdoor", "%f", 0},
      {"from_indoor", "%f", 0},           {"from_layer", "%f", 0},
      {"flux", "%f", 0},                  {"Shading_id", "%d", 0}};
  int number = 0;
  for (const Column& column : kColumns) AddColumn(TableColumn(++number, column.name, column.format, column.written, 1));
}

std::string LayerTable::WhereClause() const {
  return " WHERE " + Columns()[0].name + " = " + Columns()[0].format + " AND " + Columns()[1].name + " = " +
         Columns()[1].format;
}

std::string LayerTable::OrderClause() const { return " ORDER BY " + Columns()[1].name; }

std::vector<int> LayerTable::Keys(const Layer& layer) const { return {layer.Transparent_system_id, layer.Layer_id}; }

void LayerTable::UpdateValues(std::vector<qor::ado::Variant>& values, const Layer& layer) const {
  values = {layer.gap_thickness, layer.absorbtion_fraction, layer.temperature, static_cast<double>(layer.flipped),
            layer.Transparent_system_id, layer.Layer_id};
}

std::unique_ptr<Layer> LayerTable::MakeRecord(const qor::ado::Fields& fields) {
  auto layer = std::make_unique<Layer>();
  layer->table = this;
  layer->Transparent_system_id = FieldAsLong(fields, 0);
  layer->Layer_id = FieldAsLong(fields, 1);
  layer->type = FieldAsText(fields, 2);
  layer->declaredType = layer->type;
  if (layer->type == "Pane") layer->Pane_id = FieldAsLong(fields, 5);
  if (layer->type == "Gap") {
    layer->Gas_mix_id = FieldAsLong(fields, 3);
    layer->gap_thickness = FieldAsDouble(fields, 4);
  }
  if (layer->type == "Shading") layer->Shading_id = FieldAsLong(fields, 17);
  layer->absorbtion_fraction = FieldAsDouble(fields, 6);
  layer->temperature = FieldAsDouble(fields, 7);
  layer->flipped = static_cast<int>(std::trunc(std::fabs(FieldAsDouble(fields, 8))));
  layer->width_opening_bottom = FieldAsDouble(fields, 9);
  layer->width_opening_top = FieldAsDouble(fields, 10);
  layer->width_opening_side = FieldAsDouble(fields, 11);
  layer->to_indoor = FieldAsLong(fields, 12);
  layer->from_outdoor = FieldAsLong(fields, 13);
  layer->from_indoor = FieldAsLong(fields, 14);
  if (!GetFieldValue(fields, 15).IsText()) layer->from_layer = FieldAsLong(fields, 15);
  layer->flux = FieldAsDouble(fields, 16);
  if (calcContext.OnlyCen()) {
    layer->width_opening_bottom = layer->width_opening_top = layer->width_opening_side = 0;
    layer->flux = 0;
  }
  return layer;
}

// Links by the declared type, so that a layer linked again (the list of a system asked for twice) is
// linked the same way; an element not found leaves the type empty, a missing table is reported.
void LayerTable::LinkRecord(Layer& layer) {
  const std::string& declared = layer.declaredType;
  layer.type = declared;
  if (declared == "Gap") {
    layer.gas = GetGas(layer.Gas_mix_id, gases_);
    if (!layer.gas) layer.type.clear();
  } else if (declared == "Pane") {
    layer.pane = GetPane(layer.Pane_id, panes_);
    if (!layer.pane) layer.type.clear();
  } else if (declared == "Shading") {
    layer.shading = GetShading(layer.Shading_id, shadings_);
    if (!layer.shading) layer.type.clear();
  } else {
    ShowMessage("Unknown layer type", "Error", MB_OK);
  }
}

std::optional<std::vector<Layer*>> GetLayers(std::int32_t transparentSystemId, LayerTable* table) {
  std::optional<std::vector<Layer*>> layers = LookupRecords(table, "LayerTable", transparentSystemId);
  if (layers) {
    std::stable_sort(layers->begin(), layers->end(),
                     [](const Layer* a, const Layer* b) { return a->Layer_id < b->Layer_id; });
  }
  return layers;
}

}  // namespace qor::calc
