/*
 * Checks the layers of a system and returns the first problem found as text, with an empty string
 * meaning that none was found. LayerValueError covers faults recorded for a row and the size and
 * IR values of panes. LayerInputError covers missing elements, gas values, ventilation and the
 * system's size, and CheckLayerInputs shows its text in a box. The two paths are separate: calling
 * CheckLayerInputs does not run LayerValueError.
 */
#include "system/layer_checks.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "data/column_fault.h"
#include "data/gas.h"
#include "data/show_message.h"
#include "optics/pane.h"
#include "optics/shading.h"
#include "system/layer.h"

namespace qor::calc {

namespace {


// Indexes are 0-based and messages 1-based, so index 0 reads "Layer 1".
std::string Position(std::size_t index) { return "Layer " + std::to_string(index + 1) + " of Transparent System: "; }

// Why the layer has no element: its declared type and the record it names.
std::string UnresolvedText(const Layer& layer) {
  // Reads declaredType because type is emptied when the element was not found and could no longer
  // tell which record is missing.
  if (layer.declaredType == "Gap") return "gas mix " + std::to_string(layer.Gas_mix_id) + " not found !";
  if (layer.declaredType == "Pane") return "pane " + std::to_string(layer.Pane_id) + " not found !";
  if (layer.declaredType == "Shading") return "shading " + std::to_string(layer.Shading_id) + " not found !";
  return "unknown layer type '" + layer.declaredType + "' !";
}

// Every stored value of a gap's gas must allow the gap correlation and the ventilation models; the
// text names the first stored value too small, e.g. "(conduction1 0)".
std::string GasText(const Layer& layer) {
  // Dereferences without a test, so the layer must be a resolved gap; LayerInputError ensures this
  // by checking all layers first.
  const Gas& gas = *layer.gas;
  struct Property {
    const Gas::Points& points;
    double limit;
    const char* column;  // the stored columns are column1 to column4
    const char* text;
  };
  // The order of the rows decides which property is named when several are too small. The
  // conduction limit is the same 1e-6 that Layer::ThermalResistance tests.
  const Property properties[] = {{gas.ConductionPoints(), 1e-6, "conduction", "Conduction of gas is too small"},
                                 {gas.ViscosityPoints(), 1e-12, "dynvisc", "viscosity of gas is too small"},
                                 {gas.DensityPoints(), 1e-12, "density", "density of gas is too small"},
                                 {gas.CpPoints(), 1e-12, "Cp", "heat capacity of gas is too small"}};
  for (const Property& property : properties) {
    for (std::size_t i = 0; i < property.points.size(); ++i) {
      const double value = property.points[i];
      // A value equal to the limit passes. NaN fails the comparison and is reported. Conduction
      // points of 0.024 and 0 give "(conduction2 0)".
      if (value >= property.limit) continue;
      return "gas mix '" + gas.GetName() + "': " + property.text + " (" + property.column + std::to_string(i + 1) +
             " " + NumberText(value) + ")";
    }
  }
  return "";
}

// A ventilated gap's openings and source of air.
std::string VentilationText(const std::vector<Layer*>& layers, std::size_t index) {
  const Layer& layer = *layers[index];
  // Layer::VentilationKind counts any non-zero opening, so a negative one would pass there as an
  // opening.
  if (layer.width_opening_bottom < 0 || layer.width_opening_top < 0 || layer.width_opening_side < 0) {
    return "ventilation openings may not be negative !";
  }
  // Air from outdoors or indoors needs no source gap, so from_layer is not looked at in that case.
  if (layer.FromOutdoor() || layer.FromIndoor()) return "";
  const int source = layer.FromLayer();
  // This range test must stay ahead of the indexing below. In a system of three layers 1 to 3
  // pass, and the default 0 is refused here.
  if (source < 1 || source > static_cast<int>(layers.size())) {
    return "the ventilation air comes from outdoors, indoors or a gap, but from_layer " + std::to_string(source) +
           " names no layer !";
  }
  // The source is 1-based and the index 0-based: the gap at index 1 is layer 2, so a from_layer of
  // 2 would feed it its own air.
  if (static_cast<std::size_t>(source) == index + 1) return "the ventilation air can not come from the gap itself !";
  const Layer& upstream = *layers[static_cast<std::size_t>(source) - 1];
  if (upstream.Type() != "Gap") {
    return "the ventilation air must come from a gap, but from_layer " + std::to_string(source) + " is not a gap !";
  }
  // Only a ventilated gap has air that leaves it: the exit temperature of any other would be no more
  // than the starting guess of the iteration.
  if (upstream.VentilationKind() == 0) {
    return "the ventilation air must come from a ventilated gap, but from_layer " + std::to_string(source) +
           " is not ventilated !";
  }
  return "";
}

// The size and IR properties of a pane as the stack uses them; record names the pane in the text.
std::string PaneValueError(const Pane& pane, const std::string& record) {
  // Problems met while the row was read are reported before the values themselves are judged.
  if (pane.fault) return pane.fault->Text(record);
  if (!pane.ReadWhole()) return "the row of " + record + " was not read whole";
  const std::pair<const char*, double> finite[] = {{"thickness", pane.thickness}, {"conduction", pane.conduction}};
  for (const auto& [column, value] : finite)
    if (const std::optional<std::string> reason = NumberFault(value, PhysicalBound::kAny, true))
      return ColumnFault{column, NumberText(value), *reason}.Text(record);
  struct Face {
    const char* emissionColumn;
    double emission;
    const char* transmissionColumn;
    double transmission;
  };
  const Face faces[] = {
      {"emission_IR_outdoor", pane.emission_IR_outdoor, "transmission_IR_outdoor", pane.transmission_IR_outdoor},
      {"emission_IR_indoor", pane.emission_IR_indoor, "transmission_IR_indoor", pane.transmission_IR_indoor}};
  for (const Face& face : faces) {
    // Written as a negated range so that NaN is refused as well; testing for below 0 or above 1
    // would let it through.
    for (const auto& [column, value] : {std::pair{face.emissionColumn, face.emission},
                                        std::pair{face.transmissionColumn, face.transmission}})
      if (!(value >= 0 && value <= 1)) return ColumnFault{column, NumberText(value), "is not within 0 to 1"}.Text(record);
    // What a face neither emits nor transmits it reflects, so 0.9 and 0.3 would leave a
    // reflectance of -0.2. The tolerance admits sums that exceed 1 only through rounding of the
    // stored values.
    if (face.emission + face.transmission > 1 + kStoredSumRounding)
      return std::string(face.emissionColumn) + " " + NumberText(face.emission) + " and " + face.transmissionColumn + " " +
             NumberText(face.transmission) + " of " + record + " add up to more than 1";
  }
  return "";
}

}  // namespace

// Index 2 with a linked pane 12 named X gives "pane 12 (X) in layer 3". A gap, or a layer without
// its element, is named by position alone.
std::string LayerElementText(const Layer& layer, std::size_t index) {
  const std::string position = "layer " + std::to_string(index + 1);
  if (layer.Type() == "Pane" && layer.pane)
    return "pane " + std::to_string(layer.pane->Id()) + " (" + layer.pane->name + ") in " + position;
  if (layer.Type() == "Shading" && layer.shading)
    return "shading " + std::to_string(layer.shading->Id()) + " (" + layer.shading->name + ") in " + position;
  return position;
}

std::string LayerValueError(const std::vector<Layer*>& layers) {
  // Runs over the whole list before any pane is examined, so a column fault in layer 3 is reported
  // ahead of a bad emissivity in layer 1.
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (const std::optional<ColumnFault>& fault = layers[i]->fault)
      return fault->Text("layer " + std::to_string(i + 1));
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const Layer& layer = *layers[i];
    // A pane that was not found is passed over here; LayerInputError reports it.
    if (layer.Type() != "Pane" || !layer.pane) continue;
    if (std::string error = PaneValueError(*layer.pane, LayerElementText(layer, i)); !error.empty()) return error;
  }
  return "";
}

std::string LayerInputError(const std::vector<Layer*>& layers, double width, double height) {
  bool ventilated = false;
  // Has to finish for all layers before the next loop starts, since GasText uses the gas pointer
  // and VentilationText may look at a layer further down the list.
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (!layers[i]->IsResolved()) return Position(i) + UnresolvedText(*layers[i]);
  }
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const Layer& layer = *layers[i];
    if (layer.Type() != "Gap") continue;
    if (std::string text = GasText(layer); !text.empty()) return Position(i) + text;
    if (layer.VentilationKind() == 0) continue;
    ventilated = true;
    if (std::string text = VentilationText(layers, i); !text.empty()) return Position(i) + text;
  }
  // The size matters only when some gap is ventilated; otherwise any width and height pass. The
  // negated form also refuses NaN.
  if (ventilated && !(width > 0 && height > 0)) {
    return "A Transparent System with a ventilated gap needs a width and a height above 0 !";
  }
  return "";
}

// Returns 1 after showing a single box for the first problem; further ones appear only when the
// check is run again after that one is corrected.
int CheckLayerInputs(const std::vector<Layer*>& layers, double width, double height) {
  const std::string error = LayerInputError(layers, width, height);
  if (error.empty()) return 0;
  ShowMessage(error, "QOR error message", MB_OK | MB_ICONWARNING);
  return 1;
}

}  // namespace qor::calc
