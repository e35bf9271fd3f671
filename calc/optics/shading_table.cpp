#include "shading_table.h"

#include "ado/ado_error.h"
#include "optics/shading_measured.h"
#include "optics/shading_model.h"
#include "data/database.h"
#include "data/library_state.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

// A column that may be empty in a kind that does not compute with it: a NULL reads as 0 and is noted,
// so that the kinds that compute with the column refuse it (Shading::InputError); any other value is
// read by the rule.
template <class Rule>
struct EmptyNoted {
  Rule rule;
  template <class Member>
  void operator()(Member& member, const qor::ado::Fields& fields, int index, Shading& shading) const {
    if (!HoldsNoValue(fields.Item(index))) {
      rule(member, fields, index);
      return;
    }
    member = 0;
    shading.NoteEmptyColumn(fields.Name(index));
  }
};
// A fault's reason as the shading's messages note it after the value: "not a number" for "is not a
// number".
std::string ReasonAsNoted(const std::string& reason) { return reason.starts_with("is ") ? reason.substr(3) : reason; }

constexpr EmptyNoted<FiniteReal> kNumber{};
constexpr EmptyNoted<WholeNumber> kWholeNumber{};

// The columns of "ShadingQ2"; name and the four IR values are written back. The flags measured and
// spectral make the shading's class (see MakeRecord). A NULL reads as 0 where the kind does not
// compute with the column (the database manager leaves such columns empty) and is refused where it
// does; a text or a number that is not finite is refused.
const RecordColumns<Shading>& ShadingColumns() {
  static const RecordColumns<Shading> columns{
      {"Shading_id", "%d", kReadOnly, &Shading::Shading_id, WholeNumber{}},
      {"name", "'%s'", kWritten, &Shading::name, Text{}},
      {"thickness", "%f", kReadOnly, &Shading::thickness, kNumber},
      {"conduction", "%f", kReadOnly, &Shading::conduction, kNumber},
      {"emission_IR_outdoor", "%f", kWritten, &Shading::emission_IR_outdoor, kNumber},
      {"emission_IR_indoor", "%f", kWritten, &Shading::emission_IR_indoor, kNumber},
      {"transmission_IR_outdoor", "%f", kWritten, &Shading::transmission_IR_outdoor, kNumber},
      {"transmission_IR_indoor", "%f", kWritten, &Shading::transmission_IR_indoor, kNumber},
      {"measured", "%f", kReadOnly, &Shading::measured, kNumber},
      {"spectral", "%f", NotRead{}},
      {"angle", "%f", kReadOnly, &Shading::angle, kNumber},
      {"slat_length", "%f", kReadOnly, &Shading::slat_length, kNumber},
      {"slat_distance", "%f", kReadOnly, &Shading::slat_distance, kNumber},
      {"emissivity_slat_surf_outd", "%f", kReadOnly, &Shading::emissivity_slat_surf_outd, kNumber},
      {"emissivity_slat_surf_ind", "%f", kReadOnly, &Shading::emissivity_slat_surf_ind, kNumber},
      {"transmissivity_slat_surf", "%f", kReadOnly, &Shading::transmissivity_slat_surf, kNumber},
      {"Sol_refl_slat_surf_outd", "%f", kReadOnly, &Shading::Sol_refl_slat_surf_outd, kNumber},
      {"Sol_refl_slat_surf_ind", "%f", kReadOnly, &Shading::Sol_refl_slat_surf_ind, kNumber},
      {"Sol_transm_slat_surf", "%f", kReadOnly, &Shading::Sol_transm_slat_surf, kNumber},
      {"Vis_refl_slat_surf_outd", "%f", kReadOnly, &Shading::Vis_refl_slat_surf_outd, kNumber},
      {"Vis_refl_slat_surf_ind", "%f", kReadOnly, &Shading::Vis_refl_slat_surf_ind, kNumber},
      {"Vis_transm_slat_surf", "%f", kReadOnly, &Shading::Vis_transm_slat_surf, kNumber},
      {"Uv_refl_slat_surf_outd", "%f", kReadOnly, &Shading::Uv_refl_slat_surf_outd, kNumber},
      {"Uv_refl_slat_surf_ind", "%f", kReadOnly, &Shading::Uv_refl_slat_surf_ind, kNumber},
      {"Uv_transm_slat_surf", "%f", kReadOnly, &Shading::Uv_transm_slat_surf, kNumber},
      {"Info", "'%s'", kReadOnly, &Shading::Info, Text{}},
      {"Sol_refl_slat_surf_outd_BB", "%f", kReadOnly, &Shading::Sol_refl_slat_surf_outd_BB, kNumber},
      {"Sol_refl_slat_surf_ind_BB", "%f", kReadOnly, &Shading::Sol_refl_slat_surf_ind_BB, kNumber},
      {"Sol_transm_slat_surf_BB", "%f", kReadOnly, &Shading::Sol_transm_slat_surf_BB, kNumber},
      {"Vis_refl_slat_surf_outd_BB", "%f", kReadOnly, &Shading::Vis_refl_slat_surf_outd_BB, kNumber},
      {"Vis_refl_slat_surf_ind_BB", "%f", kReadOnly, &Shading::Vis_refl_slat_surf_ind_BB, kNumber},
      {"Vis_transm_slat_surf_BB", "%f", kReadOnly, &Shading::Vis_transm_slat_surf_BB, kNumber},
      {"Uv_refl_slat_surf_outd_BB", "%f", kReadOnly, &Shading::Uv_refl_slat_surf_outd_BB, kNumber},
      {"Uv_refl_slat_surf_ind_BB", "%f", kReadOnly, &Shading::Uv_refl_slat_surf_ind_BB, kNumber},
      {"Uv_transm_slat_surf_BB", "%f", kReadOnly, &Shading::Uv_transm_slat_surf_BB, kNumber},
      {"slat_curvature", "%f", kReadOnly, &Shading::slat_curvature, kNumber},
      {"typeID", "%d", kReadOnly, &Shading::typeID, kWholeNumber},
      {"horizontal", "%b", kReadOnly, &Shading::horizontal, kNumber}};
  return columns;
}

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
    : RecordTable(owner, "ShadingQ2", ShadingColumns()), intTable_(intTable), spectralTable_(spectralTable) {}

std::vector<int> ShadingTable::Keys(const Shading& shading) const { return {shading.Shading_id}; }

// A row that cannot be read whole, or whose numbers break their physics, still gives its shading,
// marked unusable with the reason: the call that uses it names record, column and value once.
std::unique_ptr<Shading> ShadingTable::MakeRecord(const qor::ado::Fields& fields) {
  const auto flag = [&fields](const char* column) {
    const int index = ShadingColumns().IndexOf(column);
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
  if (HoldsNoValue(fields.Item(ShadingColumns().IndexOf("spectral")))) shading->NoteEmptyColumn("spectral");
  try {
    ShadingColumns().ReadNamed(*shading, fields, "");
  } catch (const qor::ado::Error& error) {
    if (failure.empty()) failure = error.Description();
  }
  if (failure.empty()) failure = shading->InputError();
  shading->MarkUnusable(failure);
  return shading;
}

void ShadingTable::LinkRecord(Shading& shading) {
  shading.SetAngleRecords(GetShadingIntRecords(shading.Id(), intTable_));
  // Every kind places its angle rows by their angle: one that cannot be read refuses the shading.
  if (shading.ReadWhole() && shading.AngleRecords())
    for (const Data_record_shading_int* record : *shading.AngleRecords())
      if (const std::optional<ColumnFault>& angle = record->AngleFault()) {
        shading.MarkUnusable("angle = " + angle->value + " (" + ReasonAsNoted(angle->reason) + ") in an angle row");
        break;
      }
  if (shading.Kind() == ShadingKind::SpectralModel || shading.Kind() == ShadingKind::SpectralMeasured)
    shading.SetSpectralRecords(GetShadingRecords(shading.Id(), spectralTable_));
  calcContext.Build(2);
  // A shading that cannot be used is neither calculated nor saved: it is not prepared from its numbers.
  if (shading.ReadWhole()) shading.Prepare();
}

}  // namespace qor::calc
