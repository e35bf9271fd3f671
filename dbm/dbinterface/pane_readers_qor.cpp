// Panes read from Qor product databases of versions 3.0.0 and 2.0.1 into pane records, one angle at a
// time, and the angles at which a pane has data.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ado/recordset.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/database_interface_errors.h"
#include "dbinterface/field_readers.h"
#include "dbinterface/group_rule.h"
#include "dbinterface/name_lookups.h"
#include "dbinterface/pane_spectrum_rows.h"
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

std::int16_t AngleOf(const Variant& field) {
  const std::int32_t angle = field.ToLong();  // a Null fails
  if (angle < std::numeric_limits<std::int16_t>::min() || angle > std::numeric_limits<std::int16_t>::max()) {
    throw ado::Error(ado::kOverflow, ado::CodeMeaning(ado::kOverflow));
  }
  return static_cast<std::int16_t>(angle);
}

void FillPane(const ado::Fields& f, const QorSchema& schema, ado::Connection& connection, GlazingData& record) {
  record.Setid(FieldAsLong(f.Item(schema.key)));
  record.Setunit(UnitSystem::SI);
  record.Setfilename(FieldAsString(f.Item("name")));
  if (schema.version3) {
    record.Setproductname(FieldAsString(f.Item("product_name")));
    record.Setsupplier(LookupName(connection, kSuppliers, FieldAsLong(f.Item("supplierID"))));
    record.Setgroup(KorvexGroupOrUnknown(LookupName(connection, kGroups, FieldAsLong(f.Item("groupID")))));
  }
  record.SetThickness(FieldAsSingle(f.Item("thickness")));
  record.SetConductivity(FieldAsSingle(f.Item("conduction")));
  record.SetQOR_Emissivity_front(FieldAsDouble(f.Item("emission_IR_outdoor")));
  record.SetQOR_Emissivity_back(FieldAsDouble(f.Item("emission_IR_indoor")));
  record.SetTfIR(FieldAsSingle(f.Item("transmission_IR_outdoor")));
  record.SetTbiR(FieldAsSingle(f.Item("transmission_IR_indoor")));
  record.SetGlazingType(GlazingTypeCode::Unknown);
  record.Setsingle_layer(f.Item("single_layer").ToBool());  // a Null fails
  record.Setuse_estimation(f.Item("use_estimation").ToBool());
  record.SetUse_0_30_60(f.Item("0_30_60").ToBool());
  record.Setspectral_pane(f.Item("spectral_pane").ToBool());
  record.Setwith_and_without_film(f.Item("with_and_without_film").ToBool());
  record.SetQOR_CoatingClass(Utility::UpperAscii(FieldAsString(f.Item("coatingcode"))));
  record.Setdescription(FieldAsString(f.Item("Info")));
  record.SetQOR_Frozen(f.Item("freeze").ToBool());
  record.SetAppearance("");
  record.Setfilm_outdoor_side(f.Item("film_outdoor_side").ToBool());
  if (schema.version3) {
    record.SetAcceptance(FieldAsString(f.Item("acceptance")));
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
  const ado::Fields& f = rows.GetFields();
  record.SetPrecalc_Rfsol(FieldAsSingle(f.Item("reflection_solar_outdoor")));
  record.SetPrecalc_RbSol(FieldAsSingle(f.Item("reflection_solar_indoor")));
  record.SetPrecalc_Tfsol(FieldAsSingle(f.Item("transmission_solar_outdoor")));
  record.SetPrecalc_Tbsol(FieldAsSingle(f.Item("transmission_solar_indoor")));
  record.SetPrecalc_Rfvis(FieldAsSingle(f.Item("reflection_visual_outdoor")));
  record.SetPrecalc_Rbvis(FieldAsSingle(f.Item("reflection_visual_indoor")));
  record.SetPrecalc_Tfvis(FieldAsSingle(f.Item("transmission_visual_outdoor")));
  record.SetPrecalc_Tbvis(FieldAsSingle(f.Item("transmission_visual_indoor")));
  record.SetPrecalc_Rfuv(FieldAsSingle(f.Item("reflection_UV_outdoor")));
  record.SetPrecalc_Rbuv(FieldAsSingle(f.Item("reflection_UV_indoor")));
  record.SetPrecalc_Tfuv(FieldAsSingle(f.Item("transmission_UV_outdoor")));
  record.SetPrecalc_Tbuv(FieldAsSingle(f.Item("transmission_UV_indoor")));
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
  for (; !rows.Eof(); rows.MoveNext()) {
    const ado::Fields& f = rows.GetFields();
    if (byDirection && !oneDirectionAsked) {
      // Two directions in one spectrum would give each wavelength twice.
      const std::int32_t rowDirection = FieldAsLong(f.Item("direction"));
      if (direction && *direction != rowDirection) {
        throw DatabaseInterfaceError(kDataRetrievalFailed, "The spectral data of " + record->filename() + " at " +
                                                               std::to_string(record->QOR_Angle()) +
                                                               " degrees is stored for more than one direction.");
      }
      direction = rowDirection;
    }
    const float wl = FieldAsSingle(f.Item("wavelength"));
    pane.push_back({wl, FieldAsSingle(f.Item("transmission_outdoor")), FieldAsSingle(f.Item("reflection_outdoor")),
                    FieldAsSingle(f.Item("reflection_indoor"))});
    if (record->with_and_without_film()) {
      // Version 2.0.1 keeps no reflectance of the substrate: it reads as 0.
      const float reflection = schema.version3 ? FieldAsSingle(f.Item("reflection_sub")) : 0.0f;
      substrate.push_back({wl, FieldAsSingle(f.Item("transmission_sub")), reflection, reflection});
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
  FillPane(rows.GetFields(), schema, connection, *record);
  rows.Close();
  ReadIntegratedData(connection, schema, *record);
  if (record->spectral_pane()) ReadSpectralData(connection, schema, record);
  return record;
}

std::vector<std::int16_t> ReadAngles(ado::Connection& connection, const QorSchema& schema, std::int32_t id) {
  ado::Recordset rows;
  rows.Open(connection,
            std::string("SELECT DISTINCT angle FROM Pane_integrated_data WHERE ") + schema.key + " = ? ORDER BY angle;",
            {Variant(id)});
  std::vector<std::int16_t> angles;
  for (; !rows.Eof(); rows.MoveNext()) angles.push_back(AngleOf(rows.GetFields().Item(0)));
  return angles;
}

}  // namespace

std::shared_ptr<GlazingData> QOR_DatabaseInterface::RetrievePaneQOR_30(ado::Connection& connection, std::int32_t id,
                                                                       const std::string& name,
                                                                       const std::string& group, std::int16_t angle,
                                                                       std::int32_t direction) {
  return ReadPane(connection, kQor30, id, name, group, angle, direction);
}

std::shared_ptr<GlazingData> QOR_DatabaseInterface::RetrievePaneQOR_20(ado::Connection& connection, std::int32_t id,
                                                                       const std::string& name, std::int16_t angle,
                                                                       std::int32_t direction) {
  return ReadPane(connection, kQor20, id, name, "", angle, direction);
}

std::vector<std::int16_t> QOR_DatabaseInterface::RetrieveAnglesOfPaneDataQOR_30(std::int32_t id,
                                                                                ado::Connection& connection) {
  return ReadAngles(connection, kQor30, id);
}

std::vector<std::int16_t> QOR_DatabaseInterface::RetrieveAnglesOfPaneDataQOR_20(std::int32_t id,
                                                                                ado::Connection& connection) {
  return ReadAngles(connection, kQor20, id);
}

}  // namespace qor::dbm
