#pragma once
// Tests: a database of one of the schemas with a few rows, open on a connection, and pane records of
// given points.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "ado/recordset.h"
#include "dbinterface/pane_spectrum_rows.h"
#include "records/glazing_codes.h"
#include "records/glazing_data.h"
#include "test_database.h"

namespace qor::dbm::testing {

class OpenDatabase {
public:
  explicit OpenDatabase(const std::string& rowsSql = "", dbbuild::Schema schema = dbbuild::Schema::kQor300)
      : db_(rowsSql, "QOR.mdb", schema) {
    connection_.Open("Data Source=" + db_.Path().string());
  }

  ado::Connection& Connection() { return connection_; }
  const std::filesystem::path& Path() const { return db_.Path(); }

  // The first value of the first row of the statement, as a number.
  double Value(const std::string& sql) {
    ado::Recordset rows;
    rows.Open(connection_, sql);
    return rows.GetFields().Item(0).ToDouble();
  }

  // Every row added to the table (that meets the condition on NEW) fails with "the disk is full",
  // until AcceptInserts.
  void RefuseInserts(const std::string& table, const std::string& condition = "1") {
    connection_.Execute("CREATE TRIGGER refuse_inserts BEFORE INSERT ON " + table + " WHEN " + condition +
                        " BEGIN SELECT RAISE(ABORT, 'the disk is full'); END;");
  }
  void AcceptInserts() { connection_.Execute("DROP TRIGGER refuse_inserts;"); }

private:
  dbbuild::TestDatabase db_;
  ado::Connection connection_;
};

// A spectrum of the points in the unit, Tb the same as Tf.
inline std::shared_ptr<SpectralData> SpectrumOf(std::int32_t unit, std::initializer_list<SpectralRow> points) {
  auto spectrum = SpectrumOfRows(points);
  spectrum->SetWavelengthUnit(unit);
  return spectrum;
}

// A spectral pane record with that file name and spectrum.
inline std::shared_ptr<GlazingData> SpectralPane(const std::string& filename, std::int32_t unit,
                                                 std::initializer_list<SpectralRow> points) {
  auto pane = std::make_shared<GlazingData>();
  pane->Setfilename(filename);
  pane->Setspectral_pane(true);
  pane->SetWavelengthUnit(unit);
  pane->SetSpectralData(SpectrumOf(unit, points));
  return pane;
}

// Hangs a substrate record with the spectrum on the pane, as a pane file names one.
inline void AttachSubstrate(const std::shared_ptr<GlazingData>& pane, const std::string& filename,
                            std::shared_ptr<SpectralData> spectrum) {
  auto substrate = std::make_shared<GlazingData>();
  substrate->Setfilename(filename);
  if (spectrum) {
    substrate->SetWavelengthUnit(spectrum->WavelengthUnit());
    substrate->SetSpectralData(std::move(spectrum));
  }
  substrate->SetParent(pane);
  pane->SetSubstrateFilename(filename);
  pane->Setwith_and_without_film(true);
  pane->SetSubstrateReference(std::move(substrate));
}

}  // namespace qor::dbm::testing
