#include "shading_table.h"

#include "ado/ado_error.h"
#include "optics/shading_measured.h"
#include "optics/shading_model.h"
#include "data/database.h"
#include "data/library_state.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

// The columns of "ShadingQ2" in SELECT order; name and the four IR values are written back.
constexpr const char* kColumns[] = {
    "Shading_id", "name", "thickness", "conduction", "emission_IR_outdoor", "emission_IR_indoor",
    "transmission_IR_outdoor", "transmission_IR_indoor", "measured", "spectral", "angle", "slat_length",
    "slat_distance", "emissivity_slat_surf_outd", "emissivity_slat_surf_ind", "transmissivity_slat_surf",
    "Sol_refl_slat_surf_outd", "Sol_refl_slat_surf_ind", "Sol_transm_slat_surf", "Vis_refl_slat_surf_outd",
    "Vis_refl_slat_surf_ind", "Vis_transm_slat_surf", "Uv_refl_slat_surf_outd", "Uv_refl_slat_surf_ind",
    "Uv_transm_slat_surf", "Info", "Sol_refl_slat_surf_outd_BB", "Sol_refl_slat_surf_ind_BB",
    "Sol_transm_slat_surf_BB", "Vis_refl_slat_surf_outd_BB", "Vis_refl_slat_surf_ind_BB", "Vis_transm_slat_surf_BB",
    "Uv_refl_slat_surf_outd_BB", "Uv_refl_slat_surf_ind_BB", "Uv_transm_slat_surf_BB", "slat_curvature", "typeID",
    "horizontal"};
enum Column { kShadingId, kName, kThickness, kConduction, kEmissionIrOutdoor, kEmissionIrIndoor,
              kTransmissionIrOutdoor, kTransmissionIrIndoor, kMeasured, kSpectral, kAngle, kSlatLength,
              kSlatDistance, kInfo = 25, kSlatCurvature = 35, kTypeId, kHorizontal };

const char* Format(int column) {
  switch (column) {
    case kShadingId: case kTypeId: return "%d";
    case kName: case kInfo: return "'%s'";
    case kHorizontal: return "%b";
    default: return "%f";
  }
}

bool Written(int column) { return column == kName || (column >= kEmissionIrOutdoor && column <= kTransmissionIrIndoor); }

}  // namespace

ShadingKind SelectShadingKind(int measured, int spectral) {
  if (measured == 0) return spectral == 0 ? ShadingKind::Model : ShadingKind::SpectralModel;
  return spectral == 0 ? ShadingKind::Measured : ShadingKind::SpectralMeasured;
}

std::unique_ptr<Shading> MakeShading(ShadingKind kind) {
  switch (kind) {
    case ShadingKind::Model: return std::make_unique<Shading_I>();
    case ShadingKind::SpectralModel: return std::make_unique<SpectralModelShading>();
    case ShadingKind::Measured: return std::make_unique<MeasuredShading>();
    case ShadingKind::SpectralMeasured: return std::make_unique<SpectralMeasuredShading>();
  }
  return nullptr;
}

ShadingTable::ShadingTable(Database* owner, Data_record_shading_intTable* intTable,
                           Data_record_shadingTable* spectralTable)
    : RecordTable(owner, "ShadingQ2"), intTable_(intTable), spectralTable_(spectralTable) {
  int column = 0;
  for (const char* name : kColumns) {
    AddColumn(TableColumn(column + 1, name, Format(column), Written(column) ? 1 : 0, 1));
    ++column;
  }
}

std::vector<int> ShadingTable::Keys(const Shading& shading) const { return {shading.Shading_id}; }

void ShadingTable::UpdateValues(std::vector<qor::ado::Variant>& values, const Shading& shading) const {
  values.emplace_back(shading.name);
  values.emplace_back(shading.emission_IR_outdoor);
  values.emplace_back(shading.emission_IR_indoor);
  values.emplace_back(shading.transmission_IR_outdoor);
  values.emplace_back(shading.transmission_IR_indoor);
  values.emplace_back(shading.Shading_id);
}

std::unique_ptr<Shading> ShadingTable::MakeRecord(const qor::ado::Fields& fields) {
  std::unique_ptr<Shading> shading =
      MakeShading(SelectShadingKind(FieldAsLong(fields, kMeasured), FieldAsLong(fields, kSpectral)));
  shading->table = this;
  Shading& s = *shading;
  try {
    s.Shading_id = FieldAsLong(fields, kShadingId);
    s.typeID = FieldAsLong(fields, kTypeId);
    s.name = FieldAsText(fields, kName);
    s.Info = FieldAsText(fields, kInfo);
    double* const doubles[] = {
        nullptr, nullptr, &s.thickness, &s.conduction, &s.emission_IR_outdoor, &s.emission_IR_indoor,
        &s.transmission_IR_outdoor, &s.transmission_IR_indoor, &s.measured, nullptr, &s.angle, &s.slat_length,
        &s.slat_distance, &s.emissivity_slat_surf_outd, &s.emissivity_slat_surf_ind, &s.transmissivity_slat_surf,
        &s.Sol_refl_slat_surf_outd, &s.Sol_refl_slat_surf_ind, &s.Sol_transm_slat_surf, &s.Vis_refl_slat_surf_outd,
        &s.Vis_refl_slat_surf_ind, &s.Vis_transm_slat_surf, &s.Uv_refl_slat_surf_outd, &s.Uv_refl_slat_surf_ind,
        &s.Uv_transm_slat_surf, nullptr, &s.Sol_refl_slat_surf_outd_BB, &s.Sol_refl_slat_surf_ind_BB,
        &s.Sol_transm_slat_surf_BB, &s.Vis_refl_slat_surf_outd_BB, &s.Vis_refl_slat_surf_ind_BB,
        &s.Vis_transm_slat_surf_BB, &s.Uv_refl_slat_surf_outd_BB, &s.Uv_refl_slat_surf_ind_BB,
        &s.Uv_transm_slat_surf_BB, &s.slat_curvature, nullptr, &s.horizontal};
    int column = 0;
    for (double* target : doubles) {
      if (target) *target = FieldAsDouble(fields, column);
      ++column;
    }
  } catch (const qor::ado::Error& error) {
    ShowErrors(error);
    s.MarkReadInPart();
  }
  return shading;
}

void ShadingTable::LinkRecord(Shading& shading) {
  shading.SetAngleRecords(GetShadingIntRecords(shading.Id(), intTable_));
  if (shading.Kind() == ShadingKind::SpectralModel || shading.Kind() == ShadingKind::SpectralMeasured)
    shading.SetSpectralRecords(GetShadingRecords(shading.Id(), spectralTable_));
  calcContext.Build(2);
  shading.Prepare();
}

}  // namespace qor::calc
