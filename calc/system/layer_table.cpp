#include "system/layer_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "optics/pane.h"
#include "optics/pane_table.h"
#include "optics/shading.h"
#include "optics/shading_table.h"
#include "data/database.h"
#include "data/gas.h"
#include "data/library_state.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

bool IsGap(const std::string& type) { return type == "Gap"; }
bool IsPane(const std::string& type) { return type == "Pane"; }
bool IsShading(const std::string& type) { return type == "Shading"; }
bool IsSolid(const std::string& type) { return IsPane(type) || IsShading(type); }

// The rule of a column that only the layers of one type read: the others keep 0.
struct KeptZero {
  void operator()(auto& /*member*/, const qor::ado::Fields&, int, Layer&) const {}
};

// Read with one rule in the layers of a type, which compute with the column, and with another in the
// others.
template <class Used, class Unused = KeptZero>
struct ByLayerType {
  bool (*ofType)(const std::string& type);
  Used used;
  Unused unused = {};
  void operator()(auto& member, const qor::ado::Fields& fields, int index, Layer& layer) const {
    if (ofType(layer.type)) used(member, fields, index, layer);
    else unused(member, fields, index, layer);
  }
};
// Spelled out for compilers that deduce no aggregate's arguments (clang before 17).
template <class Used>
ByLayerType(bool (*)(const std::string&), Used) -> ByLayerType<Used>;
template <class Used, class Unused>
ByLayerType(bool (*)(const std::string&), Used, Unused) -> ByLayerType<Used, Unused>;

// A whole number where the field holds a number; a NULL leaves the member as it is, as a text does.
struct WholeNumberUnlessText {
  void operator()(std::int32_t& member, const qor::ado::Fields& fields, int index) const {
    if (!GetFieldValue(fields, index).IsText()) member = FieldAsLong(fields, index);
  }
};

// The numbers of a layer: what is not a finite number within the single-precision range of the node
// network, or breaks the bound, is noted in the layer's fault. A layer that computes with a column
// also has a NULL there noted; in the others, and in the absorption fraction, a result that no
// calculation reads, a NULL is 0.
constexpr CheckedNumber kLength{PhysicalBound::kAny, false, true};
constexpr CheckedNumber kAmount{PhysicalBound::kNotNegative, false, true};
constexpr CheckedNumber kTemperature{PhysicalBound::kTemperature, false, true};
constexpr CheckedNumber kUnusedAmount{PhysicalBound::kNotNegative, true, true};
constexpr CheckedNumber kUnusedTemperature{PhysicalBound::kTemperature, true, true};
constexpr CheckedNumber kResult{PhysicalBound::kAny, true, true};
const Noted<WholeNumber> kWholeNumberNullAsZero{WholeNumber{}, "is not a whole number"};
constexpr ByLayerType kGapAmount{IsGap, kAmount, kUnusedAmount};
const ByLayerType kGapWholeNumber{IsGap, CheckedWholeNumber{}, kWholeNumberNullAsZero};

// The columns of "LayerQ"; the keys are Transparent_system_id and Layer_id. Gap thickness, absorption
// fraction, temperature and flipped are written back. from_layer reads a text, and a NULL, as no
// source gap. A width at most 0 is left to the stack's checks.
const RecordColumns<Layer>& LayerColumns() {
  static const RecordColumns<Layer> columns{
      {"Transparent_system_id", "%d", kReadOnly, &Layer::Transparent_system_id, kWholeNumberNullAsZero},
      {"Layer_id", "%d", kReadOnly, &Layer::Layer_id, kWholeNumberNullAsZero},
      {"type", "'%s'", kReadOnly, &Layer::type, Text{}},
      {"Gas_mix_id", "%d", kReadOnly, &Layer::Gas_mix_id, ByLayerType{IsGap, CheckedWholeNumber{}}},
      {"gap_thickness", "%f", kWritten, &Layer::gap_thickness, ByLayerType{IsGap, kLength}},
      {"Pane_id", "%d", kReadOnly, &Layer::Pane_id, ByLayerType{IsPane, CheckedWholeNumber{}}},
      {"absorbtion_fraction", "%f", kWritten, &Layer::absorbtion_fraction, kResult},
      {"temperature", "%f", kWritten, &Layer::temperature, ByLayerType{IsGap, kTemperature, kUnusedTemperature}},
      {"flipped", "%f", kWritten, &Layer::flipped, ByLayerType{IsSolid, CheckedFlag{}, CheckedFlag{true}}},
      {"width_opening_bottom", "%f", kReadOnly, &Layer::width_opening_bottom, kGapAmount},
      {"width_opening_top", "%f", kReadOnly, &Layer::width_opening_top, kGapAmount},
      {"width_opening_side", "%f", kReadOnly, &Layer::width_opening_side, kGapAmount},
      {"to_indoor", "%f", kReadOnly, &Layer::to_indoor, kGapWholeNumber},
      {"from_outdoor", "%f", kReadOnly, &Layer::from_outdoor, kGapWholeNumber},
      {"from_indoor", "%f", kReadOnly, &Layer::from_indoor, kGapWholeNumber},
      {"from_layer", "%f", kReadOnly, &Layer::from_layer,
       Noted<WholeNumberUnlessText>{WholeNumberUnlessText{}, "is not a whole number"}},
      {"flux", "%f", kReadOnly, &Layer::flux, kGapAmount},
      {"Shading_id", "%d", kReadOnly, &Layer::Shading_id, ByLayerType{IsShading, CheckedWholeNumber{}}}};
  return columns;
}

}  // namespace

LayerTable::LayerTable(Database* owner, GasTable* gases, PaneTable* panes, ShadingTable* shadings)
    : RecordTable(owner, "LayerQ", LayerColumns()), gases_(gases), panes_(panes), shadings_(shadings) {}

std::string LayerTable::WhereClause() const {
  return " WHERE " + Columns()[0].name + " = " + Columns()[0].format + " AND " + Columns()[1].name + " = " +
         Columns()[1].format;
}

std::string LayerTable::OrderClause() const { return " ORDER BY " + Columns()[1].name; }

std::vector<int> LayerTable::Keys(const Layer& layer) const { return {layer.Transparent_system_id, layer.Layer_id}; }

std::unique_ptr<Layer> LayerTable::MakeRecord(const qor::ado::Fields& fields) {
  auto layer = std::make_unique<Layer>();
  layer->table = this;
  LayerColumns().Read(*layer, fields);
  layer->declaredType = layer->type;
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
    layer.elementRefused = !layer.gas && gases_ && gases_->Refused(layer.Gas_mix_id);
  } else if (declared == "Pane") {
    layer.pane = GetPane(layer.Pane_id, panes_);
    if (!layer.pane) layer.type.clear();
    layer.elementRefused = !layer.pane && panes_ && panes_->Refused(layer.Pane_id);
  } else if (declared == "Shading") {
    layer.shading = GetShading(layer.Shading_id, shadings_);
    if (!layer.shading) layer.type.clear();
    layer.elementRefused = !layer.shading && shadings_ && shadings_->Refused(layer.Shading_id);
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
