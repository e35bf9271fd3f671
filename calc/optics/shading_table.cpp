#include "shading_table.h"

#include "ado/ado_error.h"
#include "optics/shading_measured.h"
#include "optics/shading_model.h"
#include "data/database.h"
#include "data/library_state.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

// The columns of "ShadingQ2"; name and the four IR values are written back. The flags measured and
// spectral make the shading's class (see MakeRecord).
const RecordColumns<Shading> kColumns{
    {"Shading_id", "%d", kReadOnly, &Shading::Shading_id, WholeNumber{}},
    {"name", "'%s'", kWritten, &Shading::name, Text{}},
    {"thickness", "%f", kReadOnly, &Shading::thickness, Real{}},
    {"conduction", "%f", kReadOnly, &Shading::conduction, Real{}},
    {"emission_IR_outdoor", "%f", kWritten, &Shading::emission_IR_outdoor, Real{}},
    {"emission_IR_indoor", "%f", kWritten, &Shading::emission_IR_indoor, Real{}},
    {"transmission_IR_outdoor", "%f", kWritten, &Shading::transmission_IR_outdoor, Real{}},
    {"transmission_IR_indoor", "%f", kWritten, &Shading::transmission_IR_indoor, Real{}},
    {"measured", "%f", kReadOnly, &Shading::measured, Real{}},
    {"spectral", "%f", NotRead{}},
    {"angle", "%f", kReadOnly, &Shading::angle, Real{}},
    {"slat_length", "%f", kReadOnly, &Shading::slat_length, Real{}},
    {"slat_distance", "%f", kReadOnly, &Shading::slat_distance, Real{}},
    {"emissivity_slat_surf_outd", "%f", kReadOnly, &Shading::emissivity_slat_surf_outd, Real{}},
    {"emissivity_slat_surf_ind", "%f", kReadOnly, &Shading::emissivity_slat_surf_ind, Real{}},
    {"transmissivity_slat_surf", "%f", kReadOnly, &Shading::transmissivity_slat_surf, Real{}},
    {"Sol_refl_slat_surf_outd", "%f", kReadOnly, &Shading::Sol_refl_slat_surf_outd, Real{}},
    {"Sol_refl_slat_surf_ind", "%f", kReadOnly, &Shading::Sol_refl_slat_surf_ind, Real{}},
    {"Sol_transm_slat_surf", "%f", kReadOnly, &Shading::Sol_transm_slat_surf, Real{}},
    {"Vis_refl_slat_surf_outd", "%f", kReadOnly, &Shading::Vis_refl_slat_surf_outd, Real{}},
    {"Vis_refl_slat_surf_ind", "%f", kReadOnly, &Shading::Vis_refl_slat_surf_ind, Real{}},
    {"Vis_transm_slat_surf", "%f", kReadOnly, &Shading::Vis_transm_slat_surf, Real{}},
    {"Uv_refl_slat_surf_outd", "%f", kReadOnly, &Shading::Uv_refl_slat_surf_outd, Real{}},
    {"Uv_refl_slat_surf_ind", "%f", kReadOnly, &Shading::Uv_refl_slat_surf_ind, Real{}},
    {"Uv_transm_slat_surf", "%f", kReadOnly, &Shading::Uv_transm_slat_surf, Real{}},
    {"Info", "'%s'", kReadOnly, &Shading::Info, Text{}},
    {"Sol_refl_slat_surf_outd_BB", "%f", kReadOnly, &Shading::Sol_refl_slat_surf_outd_BB, Real{}},
    {"Sol_refl_slat_surf_ind_BB", "%f", kReadOnly, &Shading::Sol_refl_slat_surf_ind_BB, Real{}},
    {"Sol_transm_slat_surf_BB", "%f", kReadOnly, &Shading::Sol_transm_slat_surf_BB, Real{}},
    {"Vis_refl_slat_surf_outd_BB", "%f", kReadOnly, &Shading::Vis_refl_slat_surf_outd_BB, Real{}},
    {"Vis_refl_slat_surf_ind_BB", "%f", kReadOnly, &Shading::Vis_refl_slat_surf_ind_BB, Real{}},
    {"Vis_transm_slat_surf_BB", "%f", kReadOnly, &Shading::Vis_transm_slat_surf_BB, Real{}},
    {"Uv_refl_slat_surf_outd_BB", "%f", kReadOnly, &Shading::Uv_refl_slat_surf_outd_BB, Real{}},
    {"Uv_refl_slat_surf_ind_BB", "%f", kReadOnly, &Shading::Uv_refl_slat_surf_ind_BB, Real{}},
    {"Uv_transm_slat_surf_BB", "%f", kReadOnly, &Shading::Uv_transm_slat_surf_BB, Real{}},
    {"slat_curvature", "%f", kReadOnly, &Shading::slat_curvature, Real{}},
    {"typeID", "%d", kReadOnly, &Shading::typeID, WholeNumber{}},
    {"horizontal", "%b", kReadOnly, &Shading::horizontal, Real{}}};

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
    : RecordTable(owner, "ShadingQ2", kColumns), intTable_(intTable), spectralTable_(spectralTable) {}

std::vector<int> ShadingTable::Keys(const Shading& shading) const { return {shading.Shading_id}; }

std::unique_ptr<Shading> ShadingTable::MakeRecord(const qor::ado::Fields& fields) {
  const auto flag = [&fields](const char* column) { return FieldAsLong(fields, kColumns.IndexOf(column)); };
  std::unique_ptr<Shading> shading = MakeShading(SelectShadingKind(flag("measured"), flag("spectral")));
  shading->table = this;
  try {
    kColumns.Read(*shading, fields);
  } catch (const qor::ado::Error& error) {
    ShowErrors(error);
    shading->MarkReadInPart();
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
