// Panes read from IGDB files and Optics5 user databases into pane records: the product with its band
// values at normal incidence, its spectrum in micrometres and its substrate.

#include <string>
#include <utility>

#include "ado/recordset.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/field_readers.h"
#include "dbinterface/name_lookups.h"
#include "dbinterface/pane_spectrum_rows.h"
#include "records/file_reference.h"
#include "records/glazing_codes.h"
#include "records/text_utility.h"

namespace qor::dbm {
namespace {

using ado::Variant;

struct GlazingKind {
  const char* word;  // the Type of the product, lower-cased
  std::int32_t code;
  const char* text;  // as the record's description names it
};

constexpr GlazingKind kKinds[] = {
    {"monolithic", GlazingTypeCode::Monolithic, "Monolithic"},
    {"coated", GlazingTypeCode::Coated, "Coated"},
    {"laminate", GlazingTypeCode::Laminate, "Laminate"},
    {"applied film", GlazingTypeCode::AppliedFilm, "Applied film"},
};
constexpr GlazingKind kUnknownKind{"", GlazingTypeCode::Unknown, "Unknown"};

const GlazingKind& KindOf(const std::string& type) {
  const std::string word = Utility::LowerAscii(type);
  for (const GlazingKind& kind : kKinds) {
    if (word == kind.word) return kind;
  }
  return kUnknownKind;
}

void ReadIntegratedData(ado::Connection& connection, GlazingData& record) {
  ado::Recordset rows;
  rows.Open(connection, "SELECT * FROM GlazingProperties WHERE GlazingID = ?;", {Variant(record.id())});
  if (rows.Eof()) return;
  const ado::Fields& f = rows.GetFields();
  record.SetPrecalc_Rfsol(FieldAsSingle(f.Item("Precalc_Rfsol")));
  record.SetPrecalc_RbSol(FieldAsSingle(f.Item("Precalc_Rbsol")));
  record.SetPrecalc_Tfsol(FieldAsSingle(f.Item("Precalc_Tsol")));
  record.SetPrecalc_Tbsol(FieldAsSingle(f.Item("Precalc_Tsol")));
  record.SetPrecalc_Rfvis(FieldAsSingle(f.Item("Precalc_Rfvis")));
  record.SetPrecalc_Rbvis(FieldAsSingle(f.Item("Precalc_Rbvis")));
  record.SetPrecalc_Tfvis(FieldAsSingle(f.Item("Precalc_Tvis")));
  record.SetPrecalc_Tbvis(FieldAsSingle(f.Item("Precalc_Tvis")));
  record.SetPrecalc_Rfuv(0);
  record.SetPrecalc_Rbuv(0);
  record.SetPrecalc_Tfuv(FieldAsSingle(f.Item("Precalc_Tuv")));
  record.SetPrecalc_Tbuv(FieldAsSingle(f.Item("Precalc_Tuv")));
}

// The rows of the record's id in ascending wavelength, in micrometres; none leave the record without
// a spectrum.
void ReadSpectralData(ado::Connection& connection, GlazingData& record) {
  ado::Recordset rows;
  rows.Open(connection, "SELECT * FROM SpectralData WHERE GlazingID = ? ORDER BY Wavelength;", {Variant(record.id())});
  std::vector<SpectralRow> points;
  for (; !rows.Eof(); rows.MoveNext()) {
    const ado::Fields& f = rows.GetFields();
    points.push_back({FieldAsSingle(f.Item("Wavelength")), FieldAsSingle(f.Item("T")), FieldAsSingle(f.Item("Rf")),
                      FieldAsSingle(f.Item("Rb"))});
  }
  if (points.empty()) return;
  record.SetWavelengthUnit(GlazingWavelengthUnit::Micrometres);
  record.SetSpectralData(SpectrumOfRows(points));
}

}  // namespace

std::shared_ptr<GlazingData> QOR_DatabaseInterface::RetrievePaneIGDB(ado::Connection& connection,
                                                                     const std::string& fileName) {
  const std::int32_t glazingId = LookupGlazingID(connection, fileName);
  if (glazingId == -1) return nullptr;
  ado::Recordset grid;
  grid.Open(connection, "SELECT * FROM qryOptics5Grid WHERE FileName = ?;", {Variant(fileName)});
  if (grid.Eof()) return nullptr;
  const ado::Fields& f = grid.GetFields();

  auto record = std::make_shared<GlazingData>();
  record->Setid(glazingId);
  record->Setunit(UnitSystem::SI);
  record->SetWavelengthUnit(GlazingWavelengthUnit::Micrometres);
  record->SetQOR_Angle(0);
  record->SetQOR_Direction(1);
  record->Setfilename(FieldAsString(f.Item("FileName")));
  record->SetThickness(FieldAsSingle(f.Item("Thickness")));
  record->Setproductname(FieldAsString(f.Item("ProductName")));
  record->SetConductivity(FieldAsSingle(f.Item("Conductivity")));
  record->SetQOR_Emissivity_front(FieldAsDouble(f.Item("ef")));
  record->SetQOR_Emissivity_back(FieldAsDouble(f.Item("eb")));
  record->SetTfIR(FieldAsSingle(f.Item("TIR")));
  record->SetTbiR(FieldAsSingle(f.Item("TIR")));
  const GlazingKind& kind = KindOf(FieldAsString(f.Item("Type")));
  record->SetGlazingType(kind.code);
  record->Setsingle_layer(kind.code == GlazingTypeCode::Monolithic);
  record->Setuse_estimation(!record->single_layer());
  record->SetUse_0_30_60(false);
  record->Setspectral_pane(true);
  const std::string substrateName = FieldAsString(f.Item("Substrate_FileName"));
  record->Setwith_and_without_film(NamesAFile(substrateName));
  record->SetQOR_CoatingClass(UnknownCoatingClass());
  record->SetQOR_Frozen(false);
  record->SetAppearance("");
  record->Setsupplier(FieldAsString(f.Item("Manufacturer")));
  record->SetAcceptance(FieldAsString(f.Item("Acceptance")));
  record->Setgroup("IGDB");
  record->Setdescription(std::string(kind.text) + " Appearance: " + record->Appearance());
  grid.Close();

  ReadIntegratedData(connection, *record);
  ReadSpectralData(connection, *record);
  if (record->with_and_without_film()) {
    auto substrate = std::make_shared<GlazingData>();
    record->SetSubstrateFilename(substrateName);
    const std::int32_t substrateId = LookupGlazingID(connection, substrateName);
    if (substrateId != -1) {
      substrate->Setid(substrateId);
      if (substrateId > 0) ReadSpectralData(connection, *substrate);
    }
    substrate->SetParent(record);
    record->SetSubstrateReference(std::move(substrate));
  }
  return record;
}

}  // namespace qor::dbm
