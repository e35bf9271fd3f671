// The pane insert: a pane at one angle into a Qor product database of version 3.0.0, checked first and
// then written in one transaction, its Pane row (new, or the one of its name and group), its angle row
// and its spectral rows.

#include <cstddef>
#include <string>
#include <vector>

#include "ado/recordset.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/database_interface_errors.h"
#include "dbinterface/database_refusal.h"
#include "dbinterface/name_lookups.h"
#include "dbinterface/pane_spectrum_validation.h"
#include "dbinterface/record_transaction.h"
#include "dbinterface/write_step.h"
#include "records/glazing_codes.h"
#include "records/text_utility.h"

namespace qor::dbm {
namespace {

using ado::CursorType;
using ado::LockType;
using ado::Variant;

Variant Single(float value) { return Variant::FromSingle(value); }
Variant Flag(bool value) { return Variant::FromBool(value); }

std::int64_t Count(ado::Connection& connection, const std::string& sql, const std::vector<Variant>& parameters) {
  ado::Recordset rows;
  rows.Open(connection, sql, parameters);
  return rows.GetFields().Item(0).ToLong();
}

// The PaneID of the first pane of that name in that group; -1 when there is none. Only the key is
// read, so a value that no record takes in another column of the row does not matter.
std::int32_t PaneOfNameAndGroup(ado::Connection& connection, const std::string& name, const std::string& group) {
  ado::Recordset rows;
  rows.Open(connection, "SELECT PaneID FROM Pane WHERE name = ? AND groupID = ? ORDER BY PaneID LIMIT 1;",
            {Variant(name), Variant(LookupId(connection, kGroups, group))});
  return rows.Eof() ? -1 : rows.GetFields().Item(0).ToLong();
}

std::string InfoText(const GlazingData& data) {
  if (!data.description().empty()) return data.description();
  return data.Appearance().empty() ? "" : "Appearance: " + data.Appearance();
}

// The columns of a new Pane row, on the row begun with AddNew.
void WritePaneFields(const GlazingData& data, ado::Recordset& row, std::int32_t supplierId, std::int32_t groupId,
                     const std::string& coatingCode) {
  row.SetField("name", Variant(data.filename()));
  row.SetField("product_name", Variant(data.productname()));
  row.SetField("supplierID", Variant(supplierId));
  row.SetField("groupID", Variant(groupId));
  row.SetField("thickness", Single(data.ConvertedThickness(UnitSystem::SI)));
  row.SetField("conduction", Single(data.ConvertedConductivity(UnitSystem::SI)));
  row.SetField("emission_IR_outdoor", Variant(data.QOR_Emissivity_front()));
  row.SetField("emission_IR_indoor", Variant(data.QOR_Emissivity_back()));
  row.SetField("transmission_IR_outdoor", Single(data.TfIR()));
  row.SetField("transmission_IR_indoor", Single(data.TbiR()));
  row.SetField("single_layer", Flag(data.single_layer()));
  row.SetField("use_estimation", Flag(data.use_estimation()));
  row.SetField("0_30_60", Flag(data.Use_0_30_60()));
  row.SetField("spectral_pane", Flag(data.spectral_pane()));
  row.SetField("film_outdoor_side", Flag(data.film_outdoor_side()));
  row.SetField("with_and_without_film", Flag(data.with_and_without_film()));
  row.SetField("Ra", Variant::FromInt16(0));
  row.SetField("info", Variant(InfoText(data)));
  row.SetField("freeze", Flag(data.QOR_Frozen()));
  row.SetField("coatingcode", Variant(coatingCode));
  row.SetField("acceptance", Variant(data.Acceptance()));
}

std::int32_t InsertPaneRow(const GlazingData& data, ado::Connection& connection, const std::string& coatingCode) {
  const std::int32_t supplierId = FindOrAddName(connection, kSuppliers, data.supplier());
  const std::int32_t groupId = FindOrAddName(connection, kGroups, data.group());
  return AddKeyedRow(
      connection, "Pane", "PaneID",
      "The properties of " + data.filename() + " are not ok. Please check this file againts the required format.",
      [&](ado::Recordset& row) { WritePaneFields(data, row, supplierId, groupId, coatingCode); });
}

void InsertPaneIntegratedData(const GlazingData& data, std::int32_t id, ado::Connection& connection) {
  const std::string failure =
      "The broadband optical properties of " + data.filename() + " are not ok. The values may be unphysical.";
  RunWriteStep(failure, [&] {
    ado::Recordset row;
    row.OpenTable(connection, "Pane_integrated_data", CursorType::Static, LockType::BatchOptimistic);
    row.AddNew();
    row.SetField("PaneID", Variant(id));
    row.SetField("angle", Variant::FromInt16(data.QOR_Angle()));
    row.SetField("reflection_solar_outdoor", Single(data.Precalc_Rfsol()));
    row.SetField("reflection_solar_indoor", Single(data.Precalc_RbSol()));
    row.SetField("transmission_solar_outdoor", Single(data.Precalc_Tfsol()));
    row.SetField("transmission_solar_indoor", Single(data.Precalc_Tbsol()));
    row.SetField("reflection_visual_outdoor", Single(data.Precalc_Rfvis()));
    row.SetField("reflection_visual_indoor", Single(data.Precalc_Rbvis()));
    row.SetField("transmission_visual_outdoor", Single(data.Precalc_Tfvis()));
    row.SetField("transmission_visual_indoor", Single(data.Precalc_Tbvis()));
    row.SetField("reflection_UV_outdoor", Single(data.Precalc_Rfuv()));
    row.SetField("reflection_UV_indoor", Single(data.Precalc_Rbuv()));
    row.SetField("transmission_UV_outdoor", Single(data.Precalc_Tfuv()));
    row.SetField("transmission_UV_indoor", Single(data.Precalc_Tbuv()));
    row.UpdateBatch();
  });
}

// One row per point, the wavelength in nanometres; the substrate's Tf and Rf beside the pane's values,
// 0 without a substrate. Tb is not stored: it is read back as Tf.
void InsertPaneSpectralData(const GlazingData& data, std::int32_t id, ado::Connection& connection) {
  const auto& spectrum = data.SpectralData();
  if (!data.spectral_pane() || !spectrum) return;
  const auto substrate = data.HasSubstrate() ? data.SubstrateReference()->SpectralData() : nullptr;
  ado::Recordset rows;
  rows.OpenTable(connection, "Pane_spectral_data", CursorType::Static, LockType::BatchOptimistic);
  const std::string failure =
      "The spectral data of " + data.filename() + " is not ok. It may have duplicate wavelengths or unphysical values.";
  RunWriteStep(failure, [&] {
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(spectrum->count()); ++i) {
      rows.AddNew();
      rows.SetField("PaneID", Variant(id));
      rows.SetField("angle", Variant::FromInt16(data.QOR_Angle()));
      rows.SetField("wavelength", Single(spectrum->ConvertedWl(i, GlazingWavelengthUnit::Nanometres)));
      rows.SetField("transmission_outdoor", Single(spectrum->Tf(i)));
      rows.SetField("reflection_outdoor", Single(spectrum->Rf(i)));
      rows.SetField("reflection_indoor", Single(spectrum->Rb(i)));
      rows.SetField("transmission_sub", substrate ? Single(substrate->Tf(i)) : Variant::FromInt16(0));
      rows.SetField("reflection_sub", substrate ? Single(substrate->Rf(i)) : Variant::FromInt16(0));
    }
    rows.UpdateBatch();
  });
}

}  // namespace

void QOR_DatabaseInterface::InsertPane(GlazingData& data, ado::Connection& connection) {
  NamingARefusingDatabase(connection, RecordChange::Store, [&] {
    if (data.supplier().empty()) data.Setsupplier(kUnknownText);
    if (data.group().empty()) data.Setgroup(kUnknownText);
    RaiseErrorUnless(!data.filename().empty(), kDataRetrievalFailed);

    // Everything that can refuse the pane is asked before the first write, so that no question waits
    // with a transaction open and a refused pane leaves the database as it was.
    const std::int32_t existing = PaneOfNameAndGroup(connection, data.filename(), data.group());
    if (existing >= 0) {
      RaiseErrorUnless(Count(connection, "SELECT count(*) FROM Pane_integrated_data WHERE PaneID = ? AND angle = ?;",
                             {Variant(existing), Variant::FromInt16(data.QOR_Angle())}) == 0,
                       kRecordExists);
    }
    if (data.spectral_pane() && data.SpectralData()) ValidatePaneSpectralData(data, ignoreIncompatibleSubstrates_);
    std::string coatingCode;  // of a new Pane row
    if (existing < 0) {
      coatingCode =
          Utility::UpperAscii(data.QOR_CoatingClass().empty() ? UnknownCoatingClass() : data.QOR_CoatingClass());
    }

    RecordTransaction transaction(connection);
    const std::int32_t id = existing >= 0 ? existing : InsertPaneRow(data, connection, coatingCode);
    InsertPaneIntegratedData(data, id, connection);
    InsertPaneSpectralData(data, id, connection);
    transaction.Commit();
    data.Setid(id);
  });
}

}  // namespace qor::dbm
