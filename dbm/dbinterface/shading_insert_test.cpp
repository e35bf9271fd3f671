/*
 * Stores shadings through InsertShading in a test database and reads the rows back with SQL. The
 * fixture builds shadings whose optical cells all differ and spectra whose eight values per point
 * differ, so a value written to the wrong column shows up as a wrong number. The tests go from the
 * full set of columns of one blind to what depends on its kind, its orientation and its wavelength
 * unit. The last one makes each table in turn refuse its inserts and checks that nothing stays
 * behind and that the same record can be stored afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ado/recordset.h"
#include "automation/create_object.h"
#include "automation/scoped_test_registry.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/testing/open_database.h"
#include "records/shading_file_reader.h"

namespace qor::dbm {
namespace {

using UmbrasetClass::OpticalPropertyType;
using UmbrasetClass::ScatteringType;
using UmbrasetClass::ShadingType;
using UmbrasetClass::ShadingUnit;
using UmbrasetClass::side;
using UmbrasetClass::spectrum;
using UmbrasetClass::Umbraset;

// Each of the 32 optical cells holds a value of its own: 0.01 times its number plus 1.
double CellValue(spectrum band, OpticalPropertyType type, side face, ScatteringType scattering) {
  // A mixed-radix number: band counts in ones, type in fours, face in eights and scattering in
  // sixteens, each reduced by 1 because the enumerations are used from 1. Band 2, type 1, face 2,
  // scattering 1 gives 1 + 0 + 8 + 0 = 9, so the value 0.10. The range is 0 to 31, so the values
  // run from 0.01 to 0.32 and none is 0, which keeps a filled cell apart from an empty one.
  const int cell = (static_cast<int>(band) - 1) + 4 * (static_cast<int>(type) - 1) + 8 * (static_cast<int>(face) - 1) +
                   16 * (static_cast<int>(scattering) - 1);
  return 0.01 * (cell + 1);
}

// The order of the members matters: they are built from top to bottom and destroyed in reverse.
// The registry therefore stands before the objects are created and outlives the database, and
// connection_ can bind to db_ only because db_ comes before it. GoogleTest builds a new fixture
// for each test, so ids and rows start afresh.
class ShadingInsertTest : public ::testing::Test {
protected:
  // Sets only the name and the optical cells; the kind, orientation, supplier and group keep their
  // defaults unless the test sets them.
  std::shared_ptr<Umbraset> NewShading(const std::string& name) {
    auto shading = automation::CreateObject<Umbraset>(UmbrasetClass::kUmbrasetClassId);
    shading->SetName(name);
    // 4 bands, 2 types, 2 sides and 2 scatterings make the 32 cells, filled by the same formula
    // that the assertions use.
    for (int b = 1; b <= 4; ++b) {
      for (int t = 1; t <= 2; ++t) {
        for (int s = 1; s <= 2; ++s) {
          for (int c = 1; c <= 2; ++c) {
            shading->SetOpticalProperty(spectrum{b}, OpticalPropertyType{t}, side{s}, ScatteringType{c},
                                        CellValue(spectrum{b}, OpticalPropertyType{t}, side{s}, ScatteringType{c}));
          }
        }
      }
    }
    return shading;
  }

  std::shared_ptr<UmbrasetClass::SpectralData> NewSpectrum(ShadingUnit unit, const std::vector<double>& wavelengths) {
    auto points = automation::CreateObject<UmbrasetClass::SpectralData>(UmbrasetClass::kSpectralDataClassId);
    points->SetWavelengthUnit(unit);
    // Takes the highest index, not the number of points: three wavelengths pass 2, and count()
    // then gives 3. The list must not be empty, or -1 would be passed.
    points->Allocate(static_cast<std::int32_t>(wavelengths.size()) - 1);
    for (std::int32_t i = 0; i < points->count(); ++i) {
      points->Setwl(i, wavelengths[static_cast<std::size_t>(i)]);
      // The same eight values at every point; the first digit tells beam-beam (1) from
      // beam-diffuse (2), the second the column, so a swap of any two shows.
      points->SetTf_BB(i, 0.11);
      points->SetTb_BB(i, 0.12);
      points->SetRf_BB(i, 0.13);
      points->SetRb_BB(i, 0.14);
      points->SetTf_BD(i, 0.21);
      points->SetTb_BD(i, 0.22);
      points->SetRf_BD(i, 0.23);
      points->SetRb_BD(i, 0.24);
    }
    return points;
  }

  // The stored wavelengths of the shading's spectral rows, ascending.
  std::vector<double> Wavelengths(std::int32_t id) {
    ado::Recordset rows;
    // Sorted by the query, so the expected lists are ascending whatever the order in which the
    // points were given.
    rows.Open(connection_, "SELECT wavelength FROM Shading_spectral_data WHERE Shading_ID = ? ORDER BY wavelength;",
              {ado::Variant(id)});
    std::vector<double> wl;
    for (; !rows.Eof(); rows.MoveNext()) wl.push_back(rows.GetFields().Item(0).ToDouble());
    return wl;
  }

  automation::ScopedTestRegistry registry_{{UMBRASET_LIBRARY}};
  // The seeded group is the one row that the failure test still expects to find after a rollback.
  testing::OpenDatabase db_{"INSERT INTO Groups (GroupID, GroupName) VALUES (5, 'User');"};
  ado::Connection& connection_ = db_.Connection();
  QOR_DatabaseInterface dbi_;
};

TEST_F(ShadingInsertTest, ASlattedBlindIsStoredWithTwentyAngleRowsAndItsSpectrumInNanometres) {
  const auto blind = NewShading("Venetian 80");
  // Differs from the seeded 'User' in letter case only. The row must still get group 5, so the
  // lookup has to ignore case and not add a second group.
  blind->SetGroup("user");
  blind->SetProductname("Lamella 80");
  blind->SetThickness(0.2);
  blind->SetAppearance("white");
  blind->SetConductivity(160);
  blind->SetEf(0.9);
  blind->SetEb(0.8);
  blind->SetTIR(0.1);
  blind->SetSingle_layer(true);
  blind->SetPermeability(0.3);
  blind->SetCrownHeight(2.5);
  blind->SetWidth(80);
  blind->SetPitch(72);
  blind->SetAngle(45);
  blind->SetInfo("aluminium");
  blind->SetQOR_Frozen(true);
  blind->SetReference("EN 13363");
  // In microns, so 0.3, 0.55 and 2.5 must come back as 300, 550 and 2500.
  blind->SetSpectralData(NewSpectrum(ShadingUnit::microns, {0.3, 0.55, 2.5}));
  dbi_.InsertShading(*blind, connection_);

  EXPECT_EQ(blind->ShadingId(), 1);
  // The supplier was left empty, so the insert must have filled it in on the caller's own object.
  EXPECT_EQ(blind->Supplier(), "Unknown");
  ado::Recordset row;
  // The join returns a row only if supplierID points to an existing supplier, so it checks the key
  // as well as the name.
  row.Open(connection_, "SELECT s.*, p.SupplierName FROM Shading s JOIN Suppliers p ON p.SupplierID = s.supplierID;");
  const ado::Fields& f = row.GetFields();
  EXPECT_EQ(f.Item("Shading_id").ToLong(), 1);
  EXPECT_EQ(f.Item("name").ToText(), "Venetian 80");
  EXPECT_EQ(f.Item("groupnameID").ToLong(), 5);
  // The test never sets the kind: 2 is the slatted blind that a new shading starts as, which is
  // also why the IR columns below are 0.
  EXPECT_EQ(f.Item("typeID").ToLong(), 2);
  EXPECT_EQ(f.Item("productname").ToText(), "Lamella 80");
  EXPECT_EQ(f.Item("thickness").ToDouble(), 0.2);
  EXPECT_EQ(f.Item("appearance").ToText(), "white");
  EXPECT_EQ(f.Item("conduction").ToDouble(), 160);
  // Ef, Eb and TIR were set to 0.9, 0.8 and 0.1, yet the device columns hold 0; the values appear
  // in the slat columns checked next.
  for (const char* column :
       {"emission_IR_outdoor", "emission_IR_indoor", "transmission_IR_outdoor", "transmission_IR_indoor"}) {
    EXPECT_EQ(f.Item(column).ToDouble(), 0) << column;
  }
  EXPECT_EQ(f.Item("emissivity_slat_surf_outd").ToDouble(), 0.9);
  EXPECT_EQ(f.Item("emissivity_slat_surf_ind").ToDouble(), 0.8);
  EXPECT_EQ(f.Item("transmissivity_slat_surf").ToDouble(), 0.1);
  EXPECT_FALSE(f.Item("measured").ToBool());
  EXPECT_TRUE(f.Item("single_layer").ToBool());
  EXPECT_TRUE(f.Item("spectral").ToBool());
  EXPECT_EQ(f.Item("permeability").ToDouble(), 0.3);
  EXPECT_TRUE(f.Item("horizontal").ToBool());
  EXPECT_FALSE(f.Item("vertical").ToBool());
  EXPECT_FALSE(f.Item("homogenious").ToBool());
  EXPECT_FALSE(f.Item("3D").ToBool());
  EXPECT_EQ(f.Item("SupplierName").ToText(), "Unknown");
  EXPECT_EQ(f.Item("Supplier_dataID").ToLong(), f.Item("supplierID").ToLong());
  EXPECT_EQ(f.Item("window_slat_distance").ToLong(), 50);
  EXPECT_EQ(f.Item("slat_curvature").ToDouble(), 2.5);
  EXPECT_EQ(f.Item("slat_length").ToDouble(), 80);
  EXPECT_EQ(f.Item("slat_distance").ToDouble(), 72);
  EXPECT_EQ(f.Item("angle").ToLong(), 45);
  EXPECT_EQ(f.Item("Info").ToText(), "aluminium");
  EXPECT_TRUE(f.Item("freeze").ToBool());
  EXPECT_EQ(f.Item("reference").ToText(), "EN 13363");

  // Outdoor is the slat's front face, indoor its back face; the transmittance is the front face's;
  // beam-diffuse in the plain columns, beam-beam in the _BB columns.
  struct SlatColumn {
    const char* column;
    spectrum band;
    OpticalPropertyType type;
    side face;
  };
  const SlatColumn slats[] = {
      {"Sol_refl_slat_surf_outd", spectrum::sol, OpticalPropertyType::Refl, side::Slatfront},
      {"Sol_refl_slat_surf_ind", spectrum::sol, OpticalPropertyType::Refl, side::Slatback},
      {"Sol_transm_slat_surf", spectrum::sol, OpticalPropertyType::Trans, side::Slatfront},
      {"Vis_refl_slat_surf_outd", spectrum::vis, OpticalPropertyType::Refl, side::Slatfront},
      {"Vis_refl_slat_surf_ind", spectrum::vis, OpticalPropertyType::Refl, side::Slatback},
      {"Vis_transm_slat_surf", spectrum::vis, OpticalPropertyType::Trans, side::Slatfront},
      {"Uv_refl_slat_surf_outd", spectrum::uv, OpticalPropertyType::Refl, side::Slatfront},
      {"Uv_refl_slat_surf_ind", spectrum::uv, OpticalPropertyType::Refl, side::Slatback},
      {"Uv_transm_slat_surf", spectrum::uv, OpticalPropertyType::Trans, side::Slatfront},
  };
  for (const SlatColumn& slat : slats) {
    // Each entry is checked twice, here for beam-diffuse and then, with "_BB" added to the column
    // name, for beam-beam: 18 columns from nine entries.
    EXPECT_EQ(f.Item(slat.column).ToDouble(), CellValue(slat.band, slat.type, slat.face, ScatteringType::BD))
        << slat.column;
    const std::string beam = std::string(slat.column) + "_BB";
    EXPECT_EQ(f.Item(beam).ToDouble(), CellValue(slat.band, slat.type, slat.face, ScatteringType::BB)) << beam;
  }

  ado::Recordset angles;
  // By rowid and not by angle, so the list also shows the order in which the rows were written.
  angles.Open(connection_, "SELECT angle FROM Shading_integrated_data_temp WHERE Shading_id = 1 ORDER BY rowid;");
  std::vector<std::int32_t> stored;
  for (; !angles.Eof(); angles.MoveNext()) stored.push_back(angles.GetFields().Item(0).ToLong());
  EXPECT_EQ(stored, (std::vector<std::int32_t>{-90, -80, -70, -60, -50, -40, -30, -20, -10, 0,
                                               10,  20,  30,  40,  50,  60,  70,  80,  90,  1000}));

  EXPECT_EQ(Wavelengths(1), (std::vector<double>{300, 550, 2500}));
  ado::Recordset spectral;
  spectral.Open(connection_,
                "SELECT T_out_BB, T_in_BB, R_out_BB, R_in_BB, T_out_BD, T_in_BD, R_out_BD, R_in_BD"
                " FROM Shading_spectral_data WHERE wavelength = 550;");
  std::vector<double> values;
  // Reads by position, so the order of the columns in the SELECT must match the order of the
  // expected values.
  for (int i = 0; i < 8; ++i) values.push_back(spectral.GetFields().Item(i).ToDouble());
  EXPECT_EQ(values, (std::vector<double>{0.11, 0.12, 0.13, 0.14, 0.21, 0.22, 0.23, 0.24}));
}

TEST_F(ShadingInsertTest, TheKindDecidesTheInfraredColumnsAndTheOrientationTheTwoFlags) {
  struct Case {
    ShadingType type;
    std::int32_t orientation;
    // In the order of irColumns below: outdoor and indoor emission, then outdoor and indoor
    // transmission. The last two are equal because one TIR feeds both.
    double ir[4];
    bool measured, horizontal, vertical;
  };
  // Orientation 3 is neither horizontal nor vertical, so both flags stay false.
  const Case cases[] = {
      {ShadingType::SlattedBlind, 1, {0, 0, 0, 0}, false, true, false},
      {ShadingType::PleatedBlind, 2, {0, 0, 0, 0}, false, false, true},
      {ShadingType::RollerBlind, 3, {0.9, 0.8, 0.1, 0.1}, true, false, false},
      {ShadingType::Generic, 2, {0.9, 0.8, 0.1, 0.1}, true, false, true},
  };
  for (const Case& c : cases) {
    const auto shading = NewShading("kind");
    shading->SetProductType(c.type);
    shading->SetOrientation(UmbrasetClass::ShadingOrientation{c.orientation});
    shading->SetEf(0.9);
    shading->SetEb(0.8);
    shading->SetTIR(0.1);
    dbi_.InsertShading(*shading, connection_);
    ado::Recordset row;
    // Looked up by the id that the insert gave back, since all four shadings have the same name.
    row.Open(connection_, "SELECT * FROM Shading WHERE Shading_id = ?;", {ado::Variant(shading->ShadingId())});
    const ado::Fields& f = row.GetFields();
    const char* irColumns[] = {"emission_IR_outdoor", "emission_IR_indoor", "transmission_IR_outdoor",
                               "transmission_IR_indoor"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.Item(irColumns[i]).ToDouble(), c.ir[i]) << irColumns[i];
    EXPECT_EQ(f.Item("emissivity_slat_surf_outd").ToDouble(), 0.9);
    EXPECT_EQ(f.Item("measured").ToBool(), c.measured);
    EXPECT_EQ(f.Item("horizontal").ToBool(), c.horizontal);
    EXPECT_EQ(f.Item("vertical").ToBool(), c.vertical);
    EXPECT_FALSE(f.Item("spectral").ToBool());
  }
  // Four shadings with 20 angle rows each; without a spectrum none of them adds a spectral row.
  EXPECT_EQ(db_.Value("SELECT count(*) FROM Shading_integrated_data_temp;"), 80);
  EXPECT_EQ(db_.Value("SELECT count(*) FROM Shading_spectral_data;"), 0);
  EXPECT_EQ(db_.Value("SELECT count(DISTINCT name) FROM Shading;"), 1);  // the same name four times
}

TEST_F(ShadingInsertTest, WavelengthsAreStoredInNanometresByTheUnitOfTheSpectrumOrElseOfTheRecord) {
  struct Case {
    ShadingUnit spectrumUnit;
    double recordUnit;
    std::vector<double> stored;
  };
  // In the first two cases the units disagree and the spectrum's decides: microns turn 0.3 into
  // 300 although the record says 1. In the last two the spectrum has unit 0, so the record
  // decides: 2 converts, 1 stores 0.3 as it is.
  const Case cases[] = {
      {ShadingUnit::microns, 1, {300, 2500}},
      {ShadingUnit::nanometers, 2, {0.3, 2.5}},  // the spectrum's own unit counts
      {ShadingUnit{0}, 2, {300, 2500}},
      {ShadingUnit{0}, 1, {0.3, 2.5}},
  };
  for (const Case& c : cases) {
    const auto shading = NewShading("units");
    shading->SetWavelengthUnit(c.recordUnit);
    shading->SetSpectralData(NewSpectrum(c.spectrumUnit, {0.3, 2.5}));
    dbi_.InsertShading(*shading, connection_);
    EXPECT_EQ(Wavelengths(shading->ShadingId()), c.stored) << static_cast<int>(c.spectrumUnit) << " " << c.recordUnit;
  }
  // A shading file in microns: each wavelength is the decimal of the file times 1000, exactly.
  const auto file = automation::CreateObject<Umbraset>(UmbrasetClass::kUmbrasetClassId);
  // The wavelengths are out of order in the text and cover several magnitudes, from 0.0001234 to
  // 12.345.
  ParseShadingText("{ Units: Microns }\n0.3 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\n0.305 * * * * * * * *\n"
                   "0.2825 * * * * * * * *\n1.1 * * * * * * * *\n2.005 * * * * * * * *\n"
                   "12.345 * * * * * * * *\n0.0001234 * * * * * * * *\n", *file);
  dbi_.InsertShading(*file, connection_);
  // The vectors are compared exactly, so a rounding residue from the conversion in any of the
  // seven wavelengths would fail the test.
  EXPECT_EQ(Wavelengths(file->ShadingId()), (std::vector<double>{0.1234, 282.5, 300, 305, 1100, 2005, 12345}));
}

TEST_F(ShadingInsertTest, AFailedStepLeavesNothingOfTheShadingAndRetrySucceeds) {
  struct Case {
    const char* table;
    std::string text;
  };
  // In the order in which InsertShading writes, so each case fails one step later and leaves more
  // to take back.
  const Case cases[] = {
      {"Shading", "The properties of this shading are not ok. Please check this file againts the required format."},
      {"Shading_integrated_data_temp",
       "The broadband optical properties of this shading are not ok. The values may be unphysical."},
      {"Shading_spectral_data", "The spectral data is not ok. It may have duplicate wavelengths or unphysical values."},
  };
  for (const Case& c : cases) {
    db_.RefuseInserts(c.table);
    const auto shading = NewShading("roller");
    // Not yet in the database, so the insert adds it before the refused step; the empty group
    // likewise leads to a new name. Both must vanish with the shading.
    shading->SetSupplier("A new supplier");
    shading->SetSpectralData(NewSpectrum(ShadingUnit::nanometers, {300, 400}));
    try {
      dbi_.InsertShading(*shading, connection_);
      ADD_FAILURE() << c.table << ": stored";
    } catch (const ado::Error& error) {
      EXPECT_EQ(error.Code(), ado::kUnspecifiedError);
      // The text of the failing step comes first, then, on a new line, the reason given by the
      // database.
      EXPECT_EQ(error.Description(), c.text + "\r\nthe disk is full");
      EXPECT_EQ(error.Source(), "QOR Database Manager");
    }
    // The id is handed over only after a commit, so it is still 0 here.
    EXPECT_EQ(shading->ShadingId(), 0);
    // The sum over five tables is 1, the seeded group: no shading, angle, spectral, supplier or
    // added group row is left.
    EXPECT_EQ(db_.Value("SELECT (SELECT count(*) FROM Shading) + (SELECT count(*) FROM Shading_integrated_data_temp) +"
                        " (SELECT count(*) FROM Shading_spectral_data) + (SELECT count(*) FROM Suppliers) +"
                        " (SELECT count(*) FROM Groups);"),
              1)
        << c.table;
    db_.AcceptInserts();
    // The same object again, unchanged since the failure, to show that a failed insert does not
    // spoil the record.
    dbi_.InsertShading(*shading, connection_);
    EXPECT_GT(shading->ShadingId(), 0);
    // Takes the database back to the seeded group alone; the next case counts rows in all five
    // tables and would otherwise find those of this one.
    dbi_.DeleteShading(shading->ShadingId(), connection_);
    connection_.Execute("DELETE FROM Suppliers;");
    connection_.Execute("DELETE FROM Groups WHERE GroupID <> 5;");
  }
}

}  // namespace
}  // namespace qor::dbm
