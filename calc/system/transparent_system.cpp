/*
 * Computes and stores the thermal and optical results of a stack of layers, refusing a stack that
 * breaks the rules before the calculation starts. CalcAll drives the run: the layer checks, the
 * choice of environment, the optical calculation, the heat balance, then the transfer of results
 * and the write to the table. Three members carry the state between these steps: results holds
 * what Update would write, stored holds the values to fall back on, and computed marks the result
 * groups the current run obtained. The steps depend on their order, since later ones dereference
 * the layers and environment that earlier ones have proved present.
 */
#include "system/transparent_system.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "format/number_format.h"
#include "optics/pane.h"
#include "optics/shading.h"
#include "data/database.h"
#include "data/library_state.h"
#include "data/show_message.h"
#include "system/heat_balance.h"
#include "system/layer.h"
#include "system/layer_checks.h"
#include "data/listed.h"
#include "system/transparent_system_table.h"

namespace qor::calc {

namespace {

void ShowCheckFailure(const std::string& text) { ShowMessage(text, "QOR error message", MB_OK | MB_ICONWARNING); }

}  // namespace

Transparent_system::~Transparent_system() = default;

// Returns 0 for a usable stack and 1 at the first rule broken, so the user sees one refusal rather
// than a list of them. The order matters: a missing or empty list ends the method before the list
// is dereferenced, and the checks on whole rows come before the loop that asks each layer for its
// thickness and conduction.
int Transparent_system::CheckLayers() {
  if (fault) {
    ShowCheckFailure("Transparent System " + name + ": " + fault->Text() + ", the system is not computed");
    return 1;
  }
  if (!layers || layers->empty()) {
    ShowCheckFailure("No Layers in Transparent System !");
    return 1;
  }
  const std::vector<Layer*>& list = *layers;
  // A gas mix, pane or shading refused as it was read has shown its one message.
  for (const Layer* layer : list)
    if (layer->elementRefused) return 1;
  // A layer row that could not be read whole, or a pane whose values break their physics: nothing of
  // the stack is computed, so no result of a different stack is stored.
  if (const std::string error = LayerValueError(list); !error.empty()) {
    ShowCheckFailure("Transparent System " + name + ": " + error + ", the system is not computed");
    return 1;
  }
  // Layers without their element or gas mix, unusable gases, ventilation without a source of air or
  // a system without size: refused once here, before any calculation would show a box per pass.
  if (CheckLayerInputs(list, width, height) != 0) return 1;
  const std::size_t n = list.size();
  // k counts from 1 so that it can stand in the messages as the layer's number; the list itself is
  // read at k - 1.
  for (std::size_t k = 1; k <= n; ++k) {
    Layer& layer = *list[k - 1];
    const std::string type = layer.Type();
    const bool gap = type == "Gap";
    // A shading whose row cannot be used refuses the system with its one box.
    if (type == "Shading" && layer.shading && !CheckReadWhole(*layer.shading)) return 1;
    if (k == 1 && gap) {
      ShowCheckFailure("First layer of Transparent System is a Gap !");
      return 1;
    }
    if (k == n && gap) {
      ShowCheckFailure("Last layer of Transparent System is a Gap !");
      return 1;
    }
    // Odd positions must hold a solid layer and even positions a gap. Pane, gap, pane passes; with
    // two panes in a row, k = 2 is even but not a gap, so the stack is refused. Together with the
    // test on the last layer this leaves only stacks with an odd number of layers.
    if ((k % 2 == 0) != gap) {
      ShowCheckFailure("Neighbouring Pane layers or Gap layers ! Not Allowed (Yet) !");
      return 1;
    }
    if (type == "Pane") {
      if (layer.Thickness() < 1e-6) {
        ShowCheckFailure("Thickness Pane too small !");
        return 1;
      }
      // Only the CEN setting refuses a pane that passes long-wave radiation, and transmittance
      // from either side is enough. In the general setting the same pane goes on to the remaining
      // checks.
      if (calcContext.OnlyCen()) {
        LayerIr ir;
        layer.IrProperties(ir);
        if (ir.transmittanceOutdoor > 0 || ir.transmittanceIndoor > 0) {
          ShowCheckFailure("IR transmissive Pane is not allowed in CEN setting (on top)");
          return 1;
        }
      }
    } else if (gap && layer.Thickness() < 1e-6) {
      ShowCheckFailure("Width Gap too small !");
      return 1;
    }
    // A solid layer that does not conduct has no thermal resistance: refused once here rather than
    // shown at every pass of the heat balance.
    const OpticalElement* solid = type == "Pane" ? static_cast<const OpticalElement*>(layer.pane)
                                  : type == "Shading" ? static_cast<const OpticalElement*>(layer.shading)
                                                      : nullptr;
    // Written as a negated >= so that a conduction that is not a number is refused too; a plain <
    // 1e-6 would let it through.
    if (solid && !(solid->conduction >= 1e-6)) {
      ShowCheckFailure("Layer " + std::to_string(k) + " of Transparent System: Conduction of " +
                       (type == "Pane" ? "pane" : "shading") + " is too small");
      return 1;
    }
  }
  // The remaining rules concern shadings only, so a stack in which no band reports one is accepted
  // here.
  BandMarks sol, vis, uv;
  QueryMarks(sol, vis, uv);
  if (!sol.shading && !vis.shading && !uv.shading) return 0;
  if (calcContext.OnlyCen()) {
    ShowCheckFailure("In ONLY CEN setting (see top), Transparent Systems containing solar shadings can not be computed !");
    return 1;
  }
  // Each angular mark is already the AND over the layers, so a single layer without angular data
  // clears it for that band. The stack is refused only when all three bands are cleared; angular
  // data throughout for one band, say solar, is enough to go on.
  if (!sol.angular && !uv.angular && !vis.angular) {
    ShowCheckFailure("Transparent System contains solar shading and a pane for which angle dependent properties can "
                     "not be computed due to lack of input! ");
    return 1;
  }
  return 0;
}

namespace {

// Flags of one band: the four data marks are the AND over the layers, the shading mark the OR.
template <typename Query>
void MarksOverLayers(const std::optional<std::vector<Layer*>>& layers, Query query, int& normal, int& angular,
                     int& spectral, int& angularSpectral, int& shading) {
  // The starting values are the neutral ones for AND and OR, so a missing or empty layer list
  // yields four data marks of 1 and a shading mark of 0. A caller must therefore not take a data
  // mark of 1 as proof that there are layers.
  normal = angular = spectral = angularSpectral = 1;
  shading = 0;
  if (!layers) return;
  for (const Layer* layer : *layers) {
    LayerAvailability flags;
    query(*layer, flags);
    if (flags.normal == 0) normal = 0;
    if (flags.angular == 0) angular = 0;
    if (flags.spectral == 0) spectral = 0;
    if (flags.angularSpectral == 0) angularSpectral = 0;
    if (flags.shading != 0) shading = 1;
  }
}

}  // namespace

void Transparent_system::CheckSolaProperties(int& normal, int& angular, int& spectral, int& angularSpectral,
                                             int& shading) {
  MarksOverLayers(
      layers, [](const Layer& l, LayerAvailability& f) { l.CheckSolaProperties(f); }, normal, angular, spectral,
      angularSpectral, shading);
}

void Transparent_system::CheckVisualProperties(int& normal, int& angular, int& spectral, int& angularSpectral,
                                               int& shading) {
  MarksOverLayers(
      layers, [](const Layer& l, LayerAvailability& f) { l.CheckVisualProperties(f); }, normal, angular, spectral,
      angularSpectral, shading);
}

void Transparent_system::CheckUvProperties(int& normal, int& angular, int& spectral, int& angularSpectral,
                                           int& shading) {
  MarksOverLayers(
      layers, [](const Layer& l, LayerAvailability& f) { l.CheckUvProperties(f); }, normal, angular, spectral,
      angularSpectral, shading);
}

void Transparent_system::QueryMarks(BandMarks& sol, BandMarks& vis, BandMarks& uv) {
  CheckSolaProperties(sol.normal, sol.angular, sol.spectral, sol.angularSpectral, sol.shading);
  CheckVisualProperties(vis.normal, vis.angular, vis.spectral, vis.angularSpectral, vis.shading);
  CheckUvProperties(uv.normal, uv.angular, uv.spectral, uv.angularSpectral, uv.shading);
}

// Copies the marks that the optical set keeps for each band; the spectral and shading marks are
// not passed on. TakeTransmittances later reads the normal marks to decide which transmittances
// exist, and CalcAll hands the solar one to the heat balance.
void Transparent_system::SetOpticsMarks(const BandMarks& sol, const BandMarks& vis, const BandMarks& uv) {
  optics.SolNormal = sol.normal;
  optics.SolAngular = sol.angular;
  optics.SolAngularSpectral = sol.angularSpectral;
  optics.UvNormal = uv.normal;
  optics.UvAngular = uv.angular;
  optics.UvAngularSpectral = uv.angularSpectral;
  optics.VisNormal = vis.normal;
  optics.VisAngular = vis.angular;
  optics.VisAngularSpectral = vis.angularSpectral;
}

// The identifier follows the pointer, with 0 for none, so the two cannot disagree after this call.
void Transparent_system::SetEnvironment(Environment* env) {
  environment = env;
  environmentId = env ? env->Id() : 0;
}

int Transparent_system::UsesEstimation() const {
  if (!layers) return 0;
  for (const Layer* layer : *layers)
    if (layer->UsesEstimation()) return 1;
  return 0;
}

// Returns the bound environment, or null when there is none and the setting is not CEN only. The
// built-in one is owned by builtInEnvironment while environment merely points to it, so it must
// live as long as that pointer is in use. environmentId is left alone and keeps the identifier the
// system had.
Environment* Transparent_system::CalculationEnvironment() {
  if (environment || !calcContext.OnlyCen()) return environment;
  // Only CEN methods: the standard environment, also when the row names none.
  builtInEnvironment = std::make_unique<Environment>(Environment::PrEN673(nullptr));
  environment = builtInEnvironment.get();
  return environment;
}

// On true the environment member is set, which CalcAll relies on when it dereferences it. On false
// the run must stop: the row has already been written back here, and the message is left out when
// environmentRefused is set.
bool Transparent_system::EnvironmentUsable(const char* operation) {
  if (CalculationEnvironment()) return true;
  if (!environmentRefused)
    ShowMessage("Transparent System " + name + ": no environment with Environment_id " + std::to_string(environmentId) +
                    " !",
                "QOR error message", MB_OK | MB_ICONWARNING);
  WriteBackUnchanged(operation);
  return false;
}

// Returns true once the run has reached Returnn, even if single results were left out or the write
// failed; the computed flags tell which groups were obtained. False means the checks, the
// environment, the optics or the heat balance stopped the run.
bool Transparent_system::CalcAll(int angular, int spectral) {
  if (CheckLayers() != 0) {
    WriteBackUnchanged("CalcAll");
    return false;
  }
  if (!EnvironmentUsable("CalcAll")) return false;
  // CheckLayers has proved that the list exists and is not empty. The heat balance and the
  // computed flags are cleared before the optics start, so a run that stops there leaves no values
  // of an earlier run in them.
  layerCount = static_cast<int>(layers->size());
  thermal = HeatBalanceResults();
  computed = ComputedGroups();
  // A stack that cannot be solved (after its one message) leaves the row as it is stored.
  if (!CalcOptical(angular, spectral)) {
    results = stored;
    return false;
  }
  ShowPartlyCoveredLayers();
  HeatBalance balance(*layers, *environment, absMatrix,
                      {name, tilt_angle, width, height, optics.SolNormal != 0, iterationLimit});
  thermal = calcContext.OnlyCen() ? balance.CalcCen() : balance.CalcGeneral(angular);
  // Only an unsolvable balance abandons the run. After other outcomes it goes on, and uComputed
  // and gComputed decide separately whether U and g are taken, so the transmittances can be stored
  // without them.
  if (thermal.failure == HeatBalanceFailure::Unsolvable) {
    results = stored;
    return false;
  }
  // A U-value that could not be computed keeps the value it had.
  computed.u = thermal.uComputed;
  if (computed.u) {
    results.u_value = thermal.u_value;
    results.f_value = thermal.f_value;
  }
  Returnn();
  return true;
}

// Gathers the notes of all panes into one message, so a stack with several such panes shows a
// single box. It only warns; the calculation goes on with the data there is.
void Transparent_system::ShowPartlyCoveredLayers() const {
  std::vector<std::string> notes;
  for (std::size_t i = 0; i < layers->size(); ++i) {
    const Layer& layer = *(*layers)[i];
    if (layer.Type() != "Pane" || !layer.pane) continue;
    if (const std::vector<std::string> bands = layer.pane->PartlyCoveredBands(); !bands.empty())
      notes.push_back(LayerElementText(layer, i) + ": " + JoinedClauses(bands));
  }
  if (!notes.empty())
    ShowMessage("Transparent System " + name + ": " + JoinedClauses(notes), "QOR warning message",
                MB_OK | MB_ICONWARNING);
}

// Used when a run is refused before it has changed results, so Update writes the values the system
// already held.
void Transparent_system::WriteBackUnchanged(const char* operation) {
  if (Update() == 0) ShowWriteError(std::string("Transparent_system::") + operation);
}

namespace {

// A result that is none is not written: the row keeps what it holds there.
bool Storable(const std::optional<double>& result) { return !result || std::isfinite(*result); }

// Goes through the columns as pointers to members of the results, so a column added to
// kResultColumns is checked here without further change.
bool AllStorable(const TransparentSystemResults& r) {
  return std::all_of(std::begin(kResultColumns), std::end(kResultColumns),
                     [&r](auto column) { return Storable(r.*column); });
}

}  // namespace

// Returns 0 when the row was not written, which makes the callers show a write error. A system
// with a fault returns 1 although nothing is written, so its refusal in CheckLayers is not
// followed by a second box about writing.
int Transparent_system::Update() {
  if (!table) {
    ShowMessage("Transparent_systemTable not available", "Error", MB_OK);
    return 0;
  }
  // Nothing of a row that could not be read as it is stored is written back.
  if (fault) return 1;
  // A value that is not a finite number never reaches the database.
  if (!AllStorable(results)) {
    ShowMessage("Transparent System " + name + ": a result is not a finite number; the row is not written",
                "QOR error message", MB_OK | MB_ICONWARNING);
    return 0;
  }
  return table->Update(*this);
}

// Must run after the results are taken and before Update, which refuses the whole row for one
// value that is not finite. If U is not a number and f is 0.5, both return to their stored values,
// computed.u becomes false and the message names the U-value, while a finite g is still written.
void Transparent_system::KeepStoredWhereNotFinite() {
  // The results of one calculation that belong together are stored whole or not at all: the U-value
  // with f, and g with its parts.
  struct Group {
    const char* name;
    std::vector<std::optional<double> TransparentSystemResults::*> columns;
    bool* computedFlag;  // none for Ra, which no window takes
  };
  const Group groups[] = {
      {"the U-value", {&TransparentSystemResults::u_value, &TransparentSystemResults::f_value}, &computed.u},
      {"the g-value",
       {&TransparentSystemResults::g_value, &TransparentSystemResults::g_value_conv,
        &TransparentSystemResults::g_value_vent, &TransparentSystemResults::g_value_ir},
       &computed.g},
      {"transmission_solar", {&TransparentSystemResults::transmission_solar}, &computed.solar},
      {"transmission_visual", {&TransparentSystemResults::transmission_visual}, &computed.visual},
      {"transmission_uv", {&TransparentSystemResults::transmission_uv}, &computed.uv},
      {"Ra", {&TransparentSystemResults::Ra}, nullptr},
  };
  std::vector<std::string> notStored;
  for (const Group& group : groups) {
    const bool finite = std::all_of(group.columns.begin(), group.columns.end(),
                                    [this](auto column) { return Storable(results.*column); });
    if (finite) continue;
    for (auto column : group.columns) results.*column = stored.*column;
    if (group.computedFlag) *group.computedFlag = false;
    notStored.push_back(group.name);
  }
  if (notStored.empty()) return;
  ShowMessage("Transparent System " + name + ": " + Listed(notStored) +
                  (notStored.size() == 1 ? " is not a finite number and was not stored"
                                         : " are not finite numbers and were not stored"),
              "QOR error message", MB_OK | MB_ICONWARNING);
}

// Takes each band on its own, so one without data does not hold back the others. A band not taken
// leaves its result as it was and its computed flag false.
void Transparent_system::TakeTransmittances() {
  // The references tie each entry to the members of this object, so writing through a band changes
  // computed and results directly, even though the array is const.
  struct Band {
    bool& computed;
    int available;
    std::optional<double>& result;
    double stackValue;
    void (Layer::*layerData)(LayerAvailability&) const;
    const char* name;
    const char* column;
  };
  const Band bands[] = {
      {computed.solar, optics.SolNormal, results.transmission_solar, optics.GetToutSol(1),
       &Layer::CheckSolaProperties, "solar", "transmission_solar"},
      {computed.visual, optics.VisNormal, results.transmission_visual, optics.GetToutVis(1),
       &Layer::CheckVisualProperties, "visual", "transmission_visual"},
      {computed.uv, optics.UvNormal, results.transmission_uv, optics.GetToutUV(1), &Layer::CheckUvProperties,
       "UV", "transmission_uv"}};
  std::vector<std::string> columns, outside;
  for (const Band& band : bands) {
    band.computed = band.available != 0;
    if (!band.computed) {
      columns.push_back(band.column);
    } else if (band.stackValue < -kResultLastDigit || band.stackValue > 1 + kResultLastDigit) {
      band.computed = false;
      outside.push_back(qor::fmt::Format("%s %.3g", band.column, band.stackValue));
    } else {
      // Within the tolerance a value such as one slightly below 0 is stored as exactly 0. A value
      // that is not a number fails both comparisons above and passes through the clamp unchanged,
      // whereas an infinite one has already been counted as outside.
      band.result = std::clamp(band.stackValue, 0.0, 1.0);  // one that is not finite: KeepStoredWhereNotFinite
    }
  }
  if (!outside.empty())
    ShowMessage("Transparent System " + name + ": " + Listed(outside) +
                    (outside.size() == 1 ? " lies outside 0 to 1 and is" : " lie outside 0 to 1 and are") +
                    " not stored",
                "QOR warning message", MB_OK | MB_ICONWARNING);
  // Holds only the bands without data; those outside the range have had their own message above.
  if (columns.empty()) return;
  // Each layer with the bands it has no data for.
  std::vector<std::string> lacking;
  for (std::size_t i = 0; i < layers->size(); ++i) {
    const Layer& layer = *(*layers)[i];
    std::vector<std::string> lacked;
    for (const Band& band : bands) {
      LayerAvailability data;
      (layer.*band.layerData)(data);
      // Both conditions are needed: a layer is named only for a band that was not computed and for
      // which that layer itself has no data.
      if (!band.computed && data.normal == 0) lacked.push_back(band.name);
    }
    if (!lacked.empty()) lacking.push_back(LayerElementText(layer, i) + " lacks " + Listed(lacked) + " data");
  }
  // If only the second layer lacks UV data, the text names that layer, says that it lacks UV data,
  // and ends with transmission_uv is not computed. When no layer can be named, the sentence starts
  // with the columns.
  ShowMessage("Transparent System " + name + ": " + (lacking.empty() ? "" : Listed(lacking) + ", ") + Listed(columns) +
                  (columns.size() == 1 ? " is" : " are") + " not computed",
              "QOR warning message", MB_OK | MB_ICONWARNING);
}

// Moves the heat balance and the optics into results, replaces what is not finite and writes the
// row. When g was not computed, its four values keep what they held.
void Transparent_system::Returnn() {
  computed.g = thermal.gComputed;
  if (computed.g) {
    results.g_value = thermal.G(GValue::g_value, 1);
    results.g_value_conv = thermal.G(GValue::g_value_conv, 1);
    results.g_value_vent = thermal.G(GValue::g_value_vent, 1);
    results.g_value_ir = thermal.G(GValue::g_value_ir, 1);
  }
  TakeTransmittances();
  if (hasShading) {
    transmissionSolarDiffuse = opticsDiffuse.GetToutSol(1);
    transmissionUvDiffuse = opticsDiffuse.GetToutUV(1);
    transmissionVisualDiffuse = opticsDiffuse.GetToutVis(1);
  }
  KeepStoredWhereNotFinite();
  if (Update() == 0) ShowWriteError("Transparent_system::Returnn");
}

}  // namespace qor::calc
