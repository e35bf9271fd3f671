// Panes read from Qor product databases of versions 3.0.0 and 2.0.1 into pane records, one angle at a
// time, and the angles at which a pane has data.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ado/recordset.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/database_interface_errors.h"
#include "dbinterface/database_refusal.h"
#include "dbinterface/group_rule.h"
#include "dbinterface/name_lookups.h"
#include "dbinterface/pane_spectrum_rows.h"
#include "dbinterface/source_row.h"
#include "dbinterface/table_columns.h"
#include "records/glazing_codes.h"
#include "records/text_utility.h"

namespace qor::dbm {
namespace {

using ado::Variant;

// What differs between the two versions: the name of the pane's key, and whether the pane has a
// product name, supplier, group, acceptance and substrate reflectance of its own (version 3.0.0).
struct QorSchema {
  const char* key;
  bool version3;
};
constexpr QorSchema kQor30{"PaneID", true};
constexpr QorSchema kQor20{"Pane_id", false};

constexpr char kSpectralTable[] = "Pane_spectral_data";

void FillPane(const SourceRow& row, const QorSchema& schema, ado::Connection& connection, GlazingData& record) {
  record.Setid(row.Long(schema.key));
  record.Setunit(UnitSystem::SI);
  record.Setfilename(row.String("name"));
  if (schema.version3) {
    record.Setproductname(row.String("product_name"));
    record.Setsupplier(LookupName(connection, kSuppliers, row.Long("supplierID")));
    record.Setgroup(KorvexGroupOrUnknown(LookupName(connection, kGroups, row.Long("groupID"))));
  }
  record.SetThickness(row.Single("thickness"));
  record.SetConductivity(row.Single("conduction"));
  record.SetQOR_Emissivity_front(row.Double("emission_IR_outdoor"));
  record.SetQOR_Emissivity_back(row.Double("emission_IR_indoor"));
  record.SetTfIR(row.Single("transmission_IR_outdoor"));
  record.SetTbiR(row.Single("transmission_IR_indoor"));
  record.SetGlazingType(GlazingTypeCode::Unknown);
  record.Setsingle_layer(row.Bool("single_layer"));
  record.Setuse_estimation(row.Bool("use_estimation"));
  record.SetUse_0_30_60(row.Bool("0_30_60"));
  record.Setspectral_pane(row.Bool("spectral_pane"));
  record.Setwith_and_without_film(row.Bool("with_and_without_film"));
  record.SetQOR_CoatingClass(Utility::UpperAscii(row.String("coatingcode")));
  record.Setdescription(row.String("Info"));
  record.SetQOR_Frozen(row.Bool("freeze"));
  record.SetAppearance("");
  record.Setfilm_outdoor_side(row.Bool("film_outdoor_side"));
  if (schema.version3) {
    record.SetAcceptance(row.String("acceptance"));
  } else {
    record.Setsupplier(kUnknownText);
    record.SetAcceptance("");
    record.Setgroup(kUnknownText);
  }
}

// The twelve band values at the record's angle. In version 3.0.0 an angle without a row leaves -1 in
// Precalc_Rfsol; otherwise the values stay as they were.
void ReadIntegratedData(ado::Connection& connection, const QorSchema& schema, GlazingData& record) {
  if (schema.version3) record.SetPrecalc_Rfsol(-1);
  ado::Recordset rows;
  rows.Open(connection, std::string("SELECT * FROM Pane_integrated_data WHERE ") + schema.key + " = ? AND angle = ?;",
            {Variant(record.id()), Variant::FromInt16(record.QOR_Angle())});
  if (rows.Eof()) return;
  const SourceRow row(rows.GetFields(), connection, "Pane_integrated_data", {schema.key, "angle"});
  record.SetPrecalc_Rfsol(row.Single("reflection_solar_outdoor"));
  record.SetPrecalc_RbSol(row.Single("reflection_solar_indoor"));
  record.SetPrecalc_Tfsol(row.Single("transmission_solar_outdoor"));
  record.SetPrecalc_Tbsol(row.Single("transmission_solar_indoor"));
  record.SetPrecalc_Rfvis(row.Single("reflection_visual_outdoor"));
  record.SetPrecalc_Rbvis(row.Single("reflection_visual_indoor"));
  record.SetPrecalc_Tfvis(row.Single("transmission_visual_outdoor"));
  record.SetPrecalc_Tbvis(row.Single("transmission_visual_indoor"));
  record.SetPrecalc_Rfuv(row.Single("reflection_UV_outdoor"));
  record.SetPrecalc_Rbuv(row.Single("reflection_UV_indoor"));
  record.SetPrecalc_Tfuv(row.Single("transmission_UV_outdoor"));
  record.SetPrecalc_Tbuv(row.Single("transmission_UV_indoor"));
}

// The spectrum at the record's angle, in nanometres, of the record's direction, or with direction 0
// of the one direction stored at that angle; with with_and_without_film the substrate's spectrum from
// the same rows as a substrate record. A version 2.0.1 table without an angle column holds the
// spectrum at normal incidence; one without a direction column holds one direction.
void ReadSpectralData(ado::Connection& connection, const QorSchema& schema,
                      const std::shared_ptr<GlazingData>& record) {
  const bool byAngle = schema.version3 || HasColumn(connection, kSpectralTable, "angle");
  const bool byDirection = schema.version3 || HasColumn(connection, kSpectralTable, "direction");
  if (!byAngle && record->QOR_Angle() != 0) return;
  std::string sql = std::string("SELECT * FROM ") + kSpectralTable + " WHERE " + schema.key + " = ?";
  std::vector<Variant> parameters{Variant(record->id())};
  if (byAngle) {
    sql += " AND angle = ?";
    parameters.push_back(Variant::FromInt16(record->QOR_Angle()));
  }
  const bool oneDirectionAsked = byDirection && record->QOR_Direction() != 0;
  if (oneDirectionAsked) {
    sql += " AND direction = ?";
    parameters.emplace_back(record->QOR_Direction());
  }
  ado::Recordset rows;
  rows.Open(connection, sql + " ORDER BY wavelength;", parameters);

  std::vector<SpectralRow> pane;
  std::vector<SpectralRow> substrate;
  std::optional<std::int32_t> direction;
  const SourceRow row(rows.GetFields(), connection, kSpectralTable, {schema.key, "angle", "direction", "wavelength"});
  for (; !rows.Eof(); rows.MoveNext()) {
    if (byDirection && !oneDirectionAsked) {
      // Two directions in one spectrum would give each wavelength twice.
      const std::int32_t rowDirection = row.Long("direction");
      if (direction && *direction != rowDirection) {
        throw DatabaseInterfaceError(kDataRetrievalFailed, "The spectral data of " + record->filename() + " at " +
                                                               std::to_string(record->QOR_Angle()) +
                                                               " degrees is stored for more than one direction.");
      }
      direction = rowDirection;
    }
    const float wl = row.Single("wavelength");
    pane.push_back({wl, row.Single("transmission_outdoor"), row.Single("reflection_outdoor"),
                    row.Single("reflection_indoor")});
    if (record->with_and_without_film()) {
      // Version 2.0.1 keeps no reflectance of the substrate: it reads as 0.
      const float reflection = schema.version3 ? row.Single("reflection_sub") : 0.0f;
      substrate.push_back({wl, row.Single("transmission_sub"), reflection, reflection});
    }
  }
  if (pane.empty()) return;
  record->SetWavelengthUnit(GlazingWavelengthUnit::Nanometres);
  record->SetSpectralData(SpectrumOfRows(pane));
  if (record->with_and_without_film()) {
    auto substrateRecord = std::make_shared<GlazingData>();
    substrateRecord->SetWavelengthUnit(GlazingWavelengthUnit::Nanometres);
    substrateRecord->SetSpectralData(SpectrumOfRows(substrate));
    substrateRecord->SetParent(record);
    record->SetSubstrateReference(std::move(substrateRecord));
  }
}

std::shared_ptr<GlazingData> ReadPane(ado::Connection& connection, const QorSchema& schema, std::int32_t id,
                                      const std::string& name, const std::string& group, std::int16_t angle,
                                      std::int32_t direction) {
  RaiseErrorUnless(!name.empty() || id > 0, kDataRetrievalFailed);
  std::string sql = std::string("SELECT * FROM Pane WHERE ") + schema.key + " = ?";
  std::vector<Variant> parameters{Variant(id)};
  if (id <= 0) {
    sql = "SELECT * FROM Pane WHERE name = ?";
    parameters = {Variant(name)};
    if (schema.version3 && !group.empty()) {
      sql += " AND groupID = ?";
      parameters.emplace_back(LookupId(connection, kGroups, group));  // -1 for a group it lacks: no row
    }
  }
  ado::Recordset rows;
  rows.Open(connection, sql + " ORDER BY " + schema.key + ";", parameters);
  if (rows.Eof()) return nullptr;
  auto record = std::make_shared<GlazingData>();
  record->SetQOR_Angle(angle);
  record->SetQOR_Direction(direction);
  FillPane(SourceRow(rows.GetFields(), connection, "Pane", {schema.key, "name"}), schema, connection, *record);
  rows.Close();
  ReadIntegratedData(connection, schema, *record);
  if (record->spectral_pane()) ReadSpectralData(connection, schema, record);
  return record;
}

std::vector<std::int16_t> ReadAngles(ado::Connection& connection, const QorSchema& schema, std::int32_t id) {
  ado::Recordset rows;
  rows.Open(connection,
            std::string("SELECT DISTINCT ") + schema.key + ", angle FROM Pane_integrated_data WHERE " + schema.key +
                " = ? ORDER BY angle;",
            {Variant(id)});
  const SourceRow row(rows.GetFields(), connection, "Pane_integrated_data", {schema.key, "angle"});
  std::vector<std::int16_t> angles;
  for (; !rows.Eof(); rows.MoveNext()) angles.push_back(row.Integer("angle"));
  return angles;
}

}  // namespace

std::shared_ptr<GlazingData> QOR_DatabaseInterface::RetrievePaneQOR_30(ado::Connection& connection, std::int32_t id,
                                                                       const std::string& name,
                                                                       const std::string& group, std::int16_t angle,
                                                                       std::int32_t direction) {
  return NamingAHeldDatabase(connection,
                             [&] { return ReadPane(connection, kQor30, id, name, group, angle, direction); });
}

std::shared_ptr<GlazingData> QOR_DatabaseInterface::RetrievePaneQOR_20(ado::Connection& connection, std::int32_t id,
                                                                       const std::string& name, std::int16_t angle,
                                                                       std::int32_t direction) {
  return NamingAHeldDatabase(connection, [&] { return ReadPane(connection, kQor20, id, name, "", angle, direction); });
}

std::vector<std::int16_t> QOR_DatabaseInterface::RetrieveAnglesOfPaneDataQOR_30(std::int32_t id,
                                                                                ado::Connection& connection) {
  return NamingAHeldDatabase(connection, [&] { return ReadAngles(connection, kQor30, id); });
}

std::vector<std::int16_t> QOR_DatabaseInterface::RetrieveAnglesOfPaneDataQOR_20(std::int32_t id,
                                                                                ado::Connection& connection) {
  return NamingAHeldDatabase(connection, [&] { return ReadAngles(connection, kQor20, id); });
}

}  // namespace qor::dbm
