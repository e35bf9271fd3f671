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
// spectral make the shading's class (see MakeRecord). A NULL number reads as 0 (the database manager
// leaves the columns a kind does not use empty); a text or a number that is not finite is refused.
const RecordColumns<Shading> kColumns{
    {"Shading_id", "%d", kReadOnly, &Shading::Shading_id, WholeNumber{}},
    {"name", "'%s'", kWritten, &Shading::name, Text{}},
    {"thickness", "%f", kReadOnly, &Shading::thickness, FiniteReal{}},
    {"conduction", "%f", kReadOnly, &Shading::conduction, FiniteReal{}},
    {"emission_IR_outdoor", "%f", kWritten, &Shading::emission_IR_outdoor, FiniteReal{}},
    {"emission_IR_indoor", "%f", kWritten, &Shading::emission_IR_indoor, FiniteReal{}},
    {"transmission_IR_outdoor", "%f", kWritten, &Shading::transmission_IR_outdoor, FiniteReal{}},
    {"transmission_IR_indoor", "%f", kWritten, &Shading::transmission_IR_indoor, FiniteReal{}},
    {"measured", "%f", kReadOnly, &Shading::measured, FiniteReal{}},
    {"spectral", "%f", NotRead{}},
    {"angle", "%f", kReadOnly, &Shading::angle, FiniteReal{}},
    {"slat_length", "%f", kReadOnly, &Shading::slat_length, FiniteReal{}},
    {"slat_distance", "%f", kReadOnly, &Shading::slat_distance, FiniteReal{}},
    {"emissivity_slat_surf_outd", "%f", kReadOnly, &Shading::emissivity_slat_surf_outd, FiniteReal{}},
    {"emissivity_slat_surf_ind", "%f", kReadOnly, &Shading::emissivity_slat_surf_ind, FiniteReal{}},
    {"transmissivity_slat_surf", "%f", kReadOnly, &Shading::transmissivity_slat_surf, FiniteReal{}},
    {"Sol_refl_slat_surf_outd", "%f", kReadOnly, &Shading::Sol_refl_slat_surf_outd, FiniteReal{}},
    {"Sol_refl_slat_surf_ind", "%f", kReadOnly, &Shading::Sol_refl_slat_surf_ind, FiniteReal{}},
    {"Sol_transm_slat_surf", "%f", kReadOnly, &Shading::Sol_transm_slat_surf, FiniteReal{}},
    {"Vis_refl_slat_surf_outd", "%f", kReadOnly, &Shading::Vis_refl_slat_surf_outd, FiniteReal{}},
    {"Vis_refl_slat_surf_ind", "%f", kReadOnly, &Shading::Vis_refl_slat_surf_ind, FiniteReal{}},
    {"Vis_transm_slat_surf", "%f", kReadOnly, &Shading::Vis_transm_slat_surf, FiniteReal{}},
    {"Uv_refl_slat_surf_outd", "%f", kReadOnly, &Shading::Uv_refl_slat_surf_outd, FiniteReal{}},
    {"Uv_refl_slat_surf_ind", "%f", kReadOnly, &Shading::Uv_refl_slat_surf_ind, FiniteReal{}},
    {"Uv_transm_slat_surf", "%f", kReadOnly, &Shading::Uv_transm_slat_surf, FiniteReal{}},
    {"Info", "'%s'", kReadOnly, &Shading::Info, Text{}},
    {"Sol_refl_slat_surf_outd_BB", "%f", kReadOnly, &Shading::Sol_refl_slat_surf_outd_BB, FiniteReal{}},
    {"Sol_refl_slat_surf_ind_BB", "%f", kReadOnly, &Shading::Sol_refl_slat_surf_ind_BB, FiniteReal{}},
    {"Sol_transm_slat_surf_BB", "%f", kReadOnly, &Shading::Sol_transm_slat_surf_BB, FiniteReal{}},
    {"Vis_refl_slat_surf_outd_BB", "%f", kReadOnly, &Shading::Vis_refl_slat_surf_outd_BB, FiniteReal{}},
    {"Vis_refl_slat_surf_ind_BB", "%f", kReadOnly, &Shading::Vis_refl_slat_surf_ind_BB, FiniteReal{}},
    {"Vis_transm_slat_surf_BB", "%f", kReadOnly, &Shading::Vis_transm_slat_surf_BB, FiniteReal{}},
    {"Uv_refl_slat_surf_outd_BB", "%f", kReadOnly, &Shading::Uv_refl_slat_surf_outd_BB, FiniteReal{}},
    {"Uv_refl_slat_surf_ind_BB", "%f", kReadOnly, &Shading::Uv_refl_slat_surf_ind_BB, FiniteReal{}},
    {"Uv_transm_slat_surf_BB", "%f", kReadOnly, &Shading::Uv_transm_slat_surf_BB, FiniteReal{}},
    {"slat_curvature", "%f", kReadOnly, &Shading::slat_curvature, FiniteReal{}},
    {"typeID", "%d", kReadOnly, &Shading::typeID, WholeNumber{}},
    {"horizontal", "%b", kReadOnly, &Shading::horizontal, FiniteReal{}}};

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

// A row that cannot be read whole, or whose numbers break their physics, still gives its shading,
// marked unusable with the reason: the call that uses it names record, column and value once.
std::unique_ptr<Shading> ShadingTable::MakeRecord(const qor::ado::Fields& fields) {
  const auto flag = [&fields](const char* column) {
    const int index = kColumns.IndexOf(column);
    try {
      return FieldAsLong(fields, index);
    } catch (const qor::ado::Error& error) {
      throw NamedReadError(error, "", fields, index);
    }
  };
  std::unique_ptr<Shading> shading;
  std::string failure;
  try {
    shading = MakeShading(SelectShadingKind(flag("measured"), flag("spectral")));
  } catch (const qor::ado::Error& error) {
    shading = MakeShading(ShadingKind::Model);
    failure = error.Description();
  }
  shading->table = this;
  try {
    kColumns.ReadNamed(*shading, fields, "");
  } catch (const qor::ado::Error& error) {
    if (failure.empty()) failure = error.Description();
  }
  if (failure.empty()) failure = shading->InputError();
  shading->MarkUnusable(failure);
  return shading;
}

void ShadingTable::LinkRecord(Shading& shading) {
  shading.SetAngleRecords(GetShadingIntRecords(shading.Id(), intTable_));
  if (shading.Kind() == ShadingKind::SpectralModel || shading.Kind() == ShadingKind::SpectralMeasured)
    shading.SetSpectralRecords(GetShadingRecords(shading.Id(), spectralTable_));
  calcContext.Build(2);
  // A shading that cannot be used is neither calculated nor saved: it is not prepared from its numbers.
  if (shading.ReadWhole()) shading.Prepare();
}

}  // namespace qor::calc
