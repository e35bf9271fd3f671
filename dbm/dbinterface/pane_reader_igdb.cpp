// Panes read from IGDB files and Optics5 user databases into pane records: the product with its band
// values at normal incidence, its spectrum in micrometres and its substrate.

#include <string>
#include <utility>

#include "ado/recordset.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/database_refusal.h"
#include "dbinterface/name_lookups.h"
#include "dbinterface/pane_spectrum_rows.h"
#include "dbinterface/source_row.h"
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
  const SourceRow row(rows.GetFields(), connection, "GlazingProperties", {"GlazingID", "FileName"});
  record.SetPrecalc_Rfsol(row.Single("Precalc_Rfsol"));
  record.SetPrecalc_RbSol(row.Single("Precalc_Rbsol"));
  record.SetPrecalc_Tfsol(row.Single("Precalc_Tsol"));
  record.SetPrecalc_Tbsol(row.Single("Precalc_Tsol"));
  record.SetPrecalc_Rfvis(row.Single("Precalc_Rfvis"));
  record.SetPrecalc_Rbvis(row.Single("Precalc_Rbvis"));
  record.SetPrecalc_Tfvis(row.Single("Precalc_Tvis"));
  record.SetPrecalc_Tbvis(row.Single("Precalc_Tvis"));
  record.SetPrecalc_Rfuv(0);
  record.SetPrecalc_Rbuv(0);
  record.SetPrecalc_Tfuv(row.Single("Precalc_Tuv"));
  record.SetPrecalc_Tbuv(row.Single("Precalc_Tuv"));
}

// The rows of the record's id in ascending wavelength, in micrometres; none leave the record without
// a spectrum.
void ReadSpectralData(ado::Connection& connection, GlazingData& record) {
  ado::Recordset rows;
  rows.Open(connection, "SELECT * FROM SpectralData WHERE GlazingID = ? ORDER BY Wavelength;", {Variant(record.id())});
  std::vector<SpectralRow> points;
  const SourceRow row(rows.GetFields(), connection, "SpectralData", {"GlazingID", "Wavelength"});
  for (; !rows.Eof(); rows.MoveNext()) {
    points.push_back({row.NotNegativeSingle("Wavelength"), row.NotNegativeSingle("T"), row.NotNegativeSingle("Rf"),
                      row.NotNegativeSingle("Rb")});
  }
  if (points.empty()) return;
  record.SetWavelengthUnit(GlazingWavelengthUnit::Micrometres);
  record.SetSpectralData(SpectrumOfRows(points));
}

}  // namespace

std::shared_ptr<GlazingData> QOR_DatabaseInterface::RetrievePaneIGDB(ado::Connection& connection,
                                                                     const std::string& fileName) {
  return NamingAHeldDatabase(connection, [&]() -> std::shared_ptr<GlazingData> {
    const std::int32_t glazingId = LookupGlazingID(connection, fileName);
    if (glazingId == -1) return nullptr;
    ado::Recordset grid;
    grid.Open(connection, "SELECT * FROM qryOptics5Grid WHERE FileName = ?;", {Variant(fileName)});
    if (grid.Eof()) return nullptr;
    const SourceRow row(grid.GetFields(), connection, "qryOptics5Grid", {"FileName"});

    auto record = std::make_shared<GlazingData>();
    record->Setid(glazingId);
    record->Setunit(UnitSystem::SI);
    record->SetWavelengthUnit(GlazingWavelengthUnit::Micrometres);
    record->SetQOR_Angle(0);
    record->SetQOR_Direction(1);
    record->Setfilename(row.String("FileName"));
    record->SetThickness(row.NotNegativeSingle("Thickness"));
    record->Setproductname(row.String("ProductName"));
    record->SetConductivity(row.NotNegativeSingle("Conductivity"));
    record->SetQOR_Emissivity_front(row.Double("ef"));
    record->SetQOR_Emissivity_back(row.Double("eb"));
    record->SetTfIR(row.NotNegativeSingle("TIR"));
    record->SetTbiR(row.NotNegativeSingle("TIR"));
    const GlazingKind& kind = KindOf(row.String("Type"));
    record->SetGlazingType(kind.code);
    record->Setsingle_layer(kind.code == GlazingTypeCode::Monolithic);
    record->Setuse_estimation(!record->single_layer());
    record->SetUse_0_30_60(false);
    record->Setspectral_pane(true);
    const std::string substrateName = row.String("Substrate_FileName");
    record->Setwith_and_without_film(NamesAFile(substrateName));
    record->SetQOR_CoatingClass(UnknownCoatingClass());
    record->SetQOR_Frozen(false);
    record->SetAppearance("");
    record->Setsupplier(row.String("Manufacturer"));
    record->SetAcceptance(row.String("Acceptance"));
    record->Setgroup("IGDB");
    record->Setdescription(std::string(kind.text) + " Appearance: " + record->Appearance());
    grid.Close();

    ReadIntegratedData(connection, *record);
    ReadSpectralData(connection, *record);
    if (record->with_and_without_film()) {
      // A substrate that the database lacks keeps the id -1 and no name of a new record.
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
  });
}

}  // namespace qor::dbm
