// The physics a shading's numbers must keep before any calculation uses them. What a kind reads
// decides what is checked: the model kinds compute their IR values from the slat material's
// emissivities and transmissivity, the measured kinds use the IR values of the row, and the band
// values of the slats feed the model kind's bands. The slat faces' sum above 1 is scaled down where
// the values are taken (SlatFaceValues).

#include <string>
#include <vector>

#include "ado/text_compare.h"
#include "data/column_fault.h"
#include "optics/shading.h"

namespace qor::calc {

namespace {

struct Named {
  const char* column;
  double value;
};

std::string Described(const Named& v) {
  return std::string(v.column) + " = " + StoredValueText(qor::ado::Variant(v.value));
}

// The first value outside 0 to 1, or of a face whose emission and transmission add up to more than 1.
std::string FractionError(const std::vector<Named>& fractions) {
  for (const Named& v : fractions)
    if (!(v.value >= 0 && v.value <= 1)) return Described(v) + " lies outside 0 to 1";
  return "";
}

std::string FaceSumError(const Named& emission, const Named& transmission) {
  if (emission.value + transmission.value > 1 + kStoredSumRounding)
    return std::string(emission.column) + " + " + transmission.column + " = " +
           SumText(emission.value, transmission.value) + " is more than 1";
  return "";
}

// The columns of the slat material's band values, beam-diffuse and beam-beam.
constexpr const char* kSlatBandColumns[] = {
    "Sol_refl_slat_surf_outd",    "Sol_refl_slat_surf_ind",    "Sol_transm_slat_surf",
    "Vis_refl_slat_surf_outd",    "Vis_refl_slat_surf_ind",    "Vis_transm_slat_surf",
    "Uv_refl_slat_surf_outd",     "Uv_refl_slat_surf_ind",     "Uv_transm_slat_surf",
    "Sol_refl_slat_surf_outd_BB", "Sol_refl_slat_surf_ind_BB", "Sol_transm_slat_surf_BB",
    "Vis_refl_slat_surf_outd_BB", "Vis_refl_slat_surf_ind_BB", "Vis_transm_slat_surf_BB",
    "Uv_refl_slat_surf_outd_BB",  "Uv_refl_slat_surf_ind_BB",  "Uv_transm_slat_surf_BB"};

}  // namespace

std::vector<const char*> Shading::ColumnsComputedWith() const {
  std::vector<const char*> columns{"measured", "spectral", "thickness", "conduction"};
  if (kind_ == ShadingKind::Measured || kind_ == ShadingKind::SpectralMeasured) {
    columns.insert(columns.end(),
                   {"emission_IR_outdoor", "emission_IR_indoor", "transmission_IR_outdoor", "transmission_IR_indoor"});
    return columns;
  }
  columns.insert(columns.end(), {"typeID", "emissivity_slat_surf_outd", "emissivity_slat_surf_ind", "transmissivity_slat_surf"});
  const SlatModelMode mode = ModelMode();
  if (mode == SlatModelMode::Venetian) columns.insert(columns.end(), {"angle", "slat_length", "slat_distance", "slat_curvature"});
  if (mode == SlatModelMode::Pleated) columns.insert(columns.end(), {"angle", "slat_length"});
  // The spectral model kind takes its slat material from the spectral rows.
  if (kind_ == ShadingKind::Model) columns.insert(columns.end(), std::begin(kSlatBandColumns), std::end(kSlatBandColumns));
  return columns;
}

void Shading::NoteEmptyColumn(const std::string& column) { emptyColumns_.insert(ado::LowerCaseAscii(column)); }

std::string Shading::InputError() const {
  for (const char* column : ColumnsComputedWith())
    if (emptyColumns_.count(ado::LowerCaseAscii(column))) return std::string(column) + " = NULL (not a number)";
  for (const Named& v : {Named{"thickness", thickness}, Named{"conduction", conduction}})
    if (v.value < 0) return Described(v) + " is below 0";
  const bool measuredKind = kind_ == ShadingKind::Measured || kind_ == ShadingKind::SpectralMeasured;
  std::vector<std::pair<Named, Named>> faces;
  if (measuredKind)
    faces = {{{"emission_IR_outdoor", emission_IR_outdoor}, {"transmission_IR_outdoor", transmission_IR_outdoor}},
             {{"emission_IR_indoor", emission_IR_indoor}, {"transmission_IR_indoor", transmission_IR_indoor}}};
  else
    faces = {{{"emissivity_slat_surf_outd", emissivity_slat_surf_outd}, {"transmissivity_slat_surf", transmissivity_slat_surf}},
             {{"emissivity_slat_surf_ind", emissivity_slat_surf_ind}, {"transmissivity_slat_surf", transmissivity_slat_surf}}};
  for (const auto& [emission, transmission] : faces) {
    if (std::string error = FractionError({emission, transmission}); !error.empty()) return error;
    if (std::string error = FaceSumError(emission, transmission); !error.empty()) return error;
  }
  if (kind_ != ShadingKind::Model) return "";
  return FractionError({{"Sol_refl_slat_surf_outd", Sol_refl_slat_surf_outd},
                        {"Sol_refl_slat_surf_ind", Sol_refl_slat_surf_ind},
                        {"Sol_transm_slat_surf", Sol_transm_slat_surf},
                        {"Vis_refl_slat_surf_outd", Vis_refl_slat_surf_outd},
                        {"Vis_refl_slat_surf_ind", Vis_refl_slat_surf_ind},
                        {"Vis_transm_slat_surf", Vis_transm_slat_surf},
                        {"Uv_refl_slat_surf_outd", Uv_refl_slat_surf_outd},
                        {"Uv_refl_slat_surf_ind", Uv_refl_slat_surf_ind},
                        {"Uv_transm_slat_surf", Uv_transm_slat_surf},
                        {"Sol_refl_slat_surf_outd_BB", Sol_refl_slat_surf_outd_BB},
                        {"Sol_refl_slat_surf_ind_BB", Sol_refl_slat_surf_ind_BB},
                        {"Sol_transm_slat_surf_BB", Sol_transm_slat_surf_BB},
                        {"Vis_refl_slat_surf_outd_BB", Vis_refl_slat_surf_outd_BB},
                        {"Vis_refl_slat_surf_ind_BB", Vis_refl_slat_surf_ind_BB},
                        {"Vis_transm_slat_surf_BB", Vis_transm_slat_surf_BB},
                        {"Uv_refl_slat_surf_outd_BB", Uv_refl_slat_surf_outd_BB},
                        {"Uv_refl_slat_surf_ind_BB", Uv_refl_slat_surf_ind_BB},
                        {"Uv_transm_slat_surf_BB", Uv_transm_slat_surf_BB}});
}

}  // namespace qor::calc
