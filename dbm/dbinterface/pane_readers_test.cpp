/*
 * Fills small databases with hand-written rows, reads panes back through QOR_DatabaseInterface and
 * compares each field, spectrum and raised error with the values put in. Three sources are
 * covered: the version 3 and version 2 pane databases, which are read at a requested angle and
 * direction, and IGDB, which is read by file name. The row scripts are shared state, since the
 * tests of damaged sources reuse them and append one statement that spoils a value or drops a
 * column. A changed row can therefore break expectations far from the test it was changed for.
 * Spectra are flattened by PointsOf and band values by PrecalcOf before they are compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ado/recordset.h"
#include "automation/expect_error.h"
#include "automation/scoped_test_registry.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/pane_spectrum_validation.h"
#include "dbinterface/testing/open_database.h"
#include "ui/message_box.h"

namespace qor::dbm {
namespace {

using automation::Raises;
using GlazingWavelengthUnit::Micrometres;
using GlazingWavelengthUnit::Nanometres;
using testing::OpenDatabase;

// Raised when a search has nothing to go on, that is an id of 0 or -1 with an empty name. It
// differs from a search that finds no pane, which returns null.
const automation::ExpectedError kRetrievalFailed{0x80040201, "Data retrieval failed.", "QOR database manager"};

// The five vectors run in parallel: the same index in each belongs to one wavelength. Equality is
// exact, with no tolerance, so expected values have to be float literals such as 0.2f, which round
// in the same way as the values read.
struct Spectrum {
  std::vector<float> wl, Tf, Tb, Rf, Rb;
  friend bool operator==(const Spectrum&, const Spectrum&) = default;
};

// A record without spectral data gives five empty vectors, so a missing spectrum shows up as a
// mismatch and not as a crash. The record itself has to exist, because callers dereference the
// pane pointer before the call.
Spectrum PointsOf(const GlazingData& record) {
  Spectrum s;
  const auto& spectrum = record.SpectralData();
  // The pointer is tested first, so count() is not called when there is no spectrum. The count is
  // cast to the signed type of the index to keep the comparison free of mixed signs.
  for (std::ptrdiff_t i = 0; spectrum && i < static_cast<std::ptrdiff_t>(spectrum->count()); ++i) {
    s.wl.push_back(spectrum->wl(i));
    s.Tf.push_back(spectrum->Tf(i));
    s.Tb.push_back(spectrum->Tb(i));
    s.Rf.push_back(spectrum->Rf(i));
    s.Rb.push_back(spectrum->Rb(i));
  }
  return s;
}

// The twelve band values in the order of the angle row's columns.
std::vector<float> PrecalcOf(const GlazingData& r) {
  // Each band lists front reflectance, back reflectance, front transmittance and back
  // transmittance, for solar, visible and UV in turn. The expected lists in the tests are
  // positional, so a change of order here has to be made there too.
  return {r.Precalc_Rfsol(), r.Precalc_RbSol(), r.Precalc_Tfsol(), r.Precalc_Tbsol(),
          r.Precalc_Rfvis(), r.Precalc_Rbvis(), r.Precalc_Tfvis(), r.Precalc_Tbvis(),
          r.Precalc_Rfuv(),  r.Precalc_Rbuv(),  r.Precalc_Tfuv(),  r.Precalc_Tbuv()};
}

// Pane 7 at 60, 0 and 30 degrees (30 twice), spectral rows in no order; pane 8 of the same name in
// the group User; pane 9 with a substrate; pane 10 broadband with spectral rows all the same; pane 11
// with a Null flag, 12 with Nulls elsewhere; pane 13 with two directions at 30 degrees.
const char kQor30[] =
    "INSERT INTO Groups (GroupID, GroupName) VALUES (1, 'KORVEX 3.1'), (2, 'User'), (3, 'korvexglas');"
    "INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (4, 'Glasbau');"
    "INSERT INTO Pane (PaneID, name, product_name, supplierID, groupID, thickness, conduction, emission_IR_outdoor,"
    " emission_IR_indoor, transmission_IR_outdoor, transmission_IR_indoor, single_layer, use_estimation, \"0_30_60\","
    " film_outdoor_side, spectral_pane, with_and_without_film, info, freeze, coatingcode, acceptance) VALUES"
    " (7, 'Float 4', 'Optifloat', 4, 1, 3.9, 1.0, 0.837, 0.84, 0.01, 0.02, -1, 0, -1, 0, -1, 0, 'clear float', -1, "
    "'ax', '#'),"
    " (8, 'Float 4', NULL, 4, 2, 4, 1, 0.84, 0.84, 0, 0, -1, 0, 0, 0, 0, 0, NULL, 0, NULL, NULL),"
    " (9, 'O''Brien coated', NULL, 9, 3, 6, 1, 0.04, 0.84, 0, 0, 0, -1, 0, -1, -1, -1, NULL, 0, 'DC', NULL),"
    " (10, 'broadband', NULL, NULL, 99, 4, 1, 0.84, 0.84, 0, 0, -1, 0, 0, 0, 0, 0, NULL, 0, NULL, NULL),"
    " (11, 'Null flag', NULL, NULL, 1, 4, 1, 0.84, 0.84, 0, 0, NULL, 0, 0, 0, 0, 0, NULL, 0, NULL, NULL),"
    " (12, 'Nulls', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, NULL),"
    " (13, 'two-way', NULL, NULL, 1, 4, 1, 0.84, 0.84, 0, 0, -1, 0, 0, 0, -1, 0, NULL, 0, NULL, NULL);"
    "INSERT INTO Pane_integrated_data (PaneID, angle, reflection_solar_outdoor, reflection_solar_indoor,"
    " transmission_solar_outdoor, transmission_solar_indoor, reflection_visual_outdoor, reflection_visual_indoor,"
    " transmission_visual_outdoor, transmission_visual_indoor, reflection_UV_outdoor, reflection_UV_indoor,"
    " transmission_UV_outdoor, transmission_UV_indoor) VALUES"
    " (7, 60, 0.2, 0.2, 0.6, 0.6, 0.2, 0.2, 0.7, 0.7, 0.1, 0.1, 0.5, 0.5),"
    " (7, 0, 0.071, 0.072, 0.81, 0.82, 0.081, 0.082, 0.891, 0.892, 0.051, 0.052, 0.61, 0.62),"
    " (7, 30, 0.08, 0.08, 0.8, 0.8, 0.09, 0.09, 0.88, 0.88, 0.06, 0.06, 0.6, 0.6),"
    " (7, 30, 0.08, 0.08, 0.8, 0.8, 0.09, 0.09, 0.88, 0.88, 0.06, 0.06, 0.6, 0.6),"
    " (9, 0, 0.1, 0.1, 0.5, 0.5, 0.1, 0.1, 0.6, 0.6, 0.1, 0.1, 0.3, 0.3), (13, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);"
    "INSERT INTO Pane_spectral_data (PaneID, angle, direction, wavelength, transmission_outdoor, reflection_outdoor,"
    " reflection_indoor, transmission_sub, reflection_sub) VALUES"
    " (7, 0, 0, 500, 0.85, 0.07, 0.075, 0, 0), (7, 0, 0, 300, 0.2, 0.06, 0.065, 0, 0), (7, 0, 0, 2500, 0.7, 0.1, 0.12, "
    "0, 0),"
    " (7, 30, 0, 300, 0.19, 0.07, 0.07, 0, 0), (7, 30, 0, 500, 0.84, 0.08, 0.08, 0, 0),"
    " (7, 60, 0, 500, 0.7, 0.2, 0.2, 0, 0),"
    " (9, 0, 0, 600, 0.5, 0.2, 0.3, 0.9, 0.08), (9, 0, 0, 400, 0.4, 0.25, 0.35, 0.88, 0.081),"
    " (10, 0, 0, 500, 0.8, 0.1, 0.1, 0, 0),"
    " (13, 30, 1, 500, 0.8, 0.1, 0.1, 0, 0), (13, 30, 2, 500, 0.7, 0.2, 0.2, 0, 0), (13, 30, 2, 400, 0.6, 0.2, 0.2, 0, "
    "0);";

// GoogleTest builds a new fixture object for each test, so each starts from freshly inserted rows
// and cannot see what another test wrote.
class QorPaneReadersTest : public ::testing::Test {
protected:
  OpenDatabase db_{kQor30};
  // Members are initialised in the order of declaration, and this reference is taken from db_, so
  // it has to stay below it.
  ado::Connection& connection_ = db_.Connection();
  QOR_DatabaseInterface dbi_;
};

TEST_F(QorPaneReadersTest, AVersion3PaneIsReadAtOneAngleWithItsSpectrumInNanometres) {
  // The name belongs to pane 10 and the group to pane 8, so a reader that let either of them take
  // part in the search could not return pane 7.
  const auto pane = dbi_.RetrievePaneQOR_30(connection_, 7, "broadband", "User", 0, 0);  // the id wins
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->id(), 7);
  EXPECT_EQ(pane->unit(), UnitSystem::SI);
  EXPECT_EQ(pane->QOR_Angle(), 0);
  EXPECT_EQ(pane->QOR_Direction(), 0);
  EXPECT_EQ(pane->filename(), "Float 4");
  EXPECT_EQ(pane->productname(), "Optifloat");
  EXPECT_EQ(pane->supplier(), "Glasbau");
  EXPECT_EQ(pane->group(), "KORVEX 3.1");
  EXPECT_EQ(pane->Thickness(), 3.9f);
  EXPECT_EQ(pane->Conductivity(), 1.0f);
  // The expected emissivities are double literals, while thickness and conductivity are compared
  // with floats. An emissivity that passed through a float on its way would fail, because 0.837f
  // widened to double is not 0.837.
  EXPECT_EQ(pane->QOR_Emissivity_front(), 0.837);
  EXPECT_EQ(pane->QOR_Emissivity_back(), 0.84);
  EXPECT_EQ(pane->TfIR(), 0.01f);
  EXPECT_EQ(pane->TbiR(), 0.02f);
  EXPECT_EQ(pane->GlazingType(), GlazingTypeCode::Unknown);
  EXPECT_TRUE(pane->single_layer());
  EXPECT_FALSE(pane->use_estimation());
  EXPECT_TRUE(pane->Use_0_30_60());
  EXPECT_TRUE(pane->spectral_pane());
  EXPECT_FALSE(pane->with_and_without_film());
  EXPECT_FALSE(pane->film_outdoor_side());
  // The class is stored as 'ax' and comes back in upper case.
  EXPECT_EQ(pane->QOR_CoatingClass(), "AX");
  EXPECT_EQ(pane->description(), "clear float");
  EXPECT_TRUE(pane->QOR_Frozen());
  EXPECT_EQ(pane->Appearance(), "");
  EXPECT_EQ(pane->Acceptance(), "#");
  // Pane 7 has twelve different values at 0 degrees, so two swapped columns or a row taken from
  // another angle would show.
  EXPECT_EQ(PrecalcOf(*pane), (std::vector<float>{0.071f, 0.072f, 0.81f, 0.82f, 0.081f, 0.082f, 0.891f, 0.892f, 0.051f,
                                                  0.052f, 0.61f, 0.62f}));
  EXPECT_EQ(pane->WavelengthUnit(), Nanometres);
  ASSERT_TRUE(pane->SpectralData());
  EXPECT_EQ(pane->SpectralData()->WavelengthUnit(), Nanometres);
  // The rows were inserted as 500, 300, 2500 and have to come back ascending, each value staying
  // with its wavelength. The table has one transmission column for the pane, which fills both Tf
  // and Tb, while the outdoor and indoor reflections go to Rf and Rb.
  EXPECT_EQ(
      PointsOf(*pane),
      (Spectrum{
          {300, 500, 2500}, {0.2f, 0.85f, 0.7f}, {0.2f, 0.85f, 0.7f}, {0.06f, 0.07f, 0.1f}, {0.065f, 0.075f, 0.12f}}));
  EXPECT_FALSE(pane->HasSubstrate());

  // The integrated row for 30 degrees is stored twice, and the read still yields one set of band
  // values. Only the spectral rows of that angle are taken, hence 300 and 500 without the 2500
  // stored at 0 degrees.
  const auto at30 = dbi_.RetrievePaneQOR_30(connection_, 7, "", "", 30, 0);
  EXPECT_EQ(PointsOf(*at30).wl, (std::vector<float>{300, 500}));
  EXPECT_EQ(at30->Precalc_Tfsol(), 0.8f);
  const auto at45 = dbi_.RetrievePaneQOR_30(connection_, 7, "", "", 45, 0);  // an angle without data
  // In version 3 the band values read -1 for an angle without a row, and the pane is still
  // returned. The version 2 reader leaves them at 0 in the same situation.
  EXPECT_EQ(at45->Precalc_Rfsol(), -1.0f);
  EXPECT_FALSE(at45->SpectralData());
}

TEST_F(QorPaneReadersTest, AVersion3PaneIsFoundByNameAndGroupWithTheGroupRule) {
  // An id of 0 or below hands the search over to the name, which is matched without regard to
  // case. Panes 7 and 8 share this name, and with an empty group the result is pane 7.
  EXPECT_EQ(dbi_.RetrievePaneQOR_30(connection_, 0, "FLOAT 4", "", 0, 0)->id(), 7);
  const auto user = dbi_.RetrievePaneQOR_30(connection_, -1, "Float 4", "user", 0, 0);
  ASSERT_TRUE(user);
  EXPECT_EQ(user->id(), 8);
  // The group User serves to find the pane but is reported as Unknown, whereas the two groups
  // whose names start with KORVEX, in either case, are reported as stored.
  EXPECT_EQ(user->group(), "Unknown");
  EXPECT_EQ(user->productname(), "");
  EXPECT_EQ(user->QOR_CoatingClass(), "");
  // The apostrophe has to survive being used as a search value; a name pasted unescaped into the
  // SQL text would end the string literal after the O.
  const auto quoted = dbi_.RetrievePaneQOR_30(connection_, 0, "O'Brien coated", "KORVEXGLAS", 0, 0);
  ASSERT_TRUE(quoted);
  EXPECT_EQ(quoted->group(), "korvexglas");
  // A supplier id without a matching row gives an empty name, while a group id without one gives
  // Unknown. Pane 9 refers to supplier 9 and pane 10 to group 99, neither of which is inserted.
  EXPECT_EQ(quoted->supplier(), "");                                                      // no such supplier
  EXPECT_EQ(dbi_.RetrievePaneQOR_30(connection_, 10, "", "", 0, 0)->group(), "Unknown");  // no such group
  // A name that exists but not in the given group finds nothing, as does the unknown id 99 below.
  // Both return null and raise no error.
  EXPECT_FALSE(dbi_.RetrievePaneQOR_30(connection_, 0, "Float 4", "No such group", 0, 0));
  EXPECT_FALSE(dbi_.RetrievePaneQOR_30(connection_, 99, "", "", 0, 0));
  EXPECT_TRUE(Raises([&] { dbi_.RetrievePaneQOR_30(connection_, 0, "", "User", 0, 0); }, kRetrievalFailed));
  EXPECT_TRUE(Raises([&] { dbi_.RetrievePaneQOR_20(connection_, -1, "", 0, 0); }, kRetrievalFailed));
}

TEST_F(QorPaneReadersTest, NullsReadAsZeroOrEmptyExceptInAFlag) {
  // Pane 12 has Null in its supplier, group and numeric columns but real zeros in its flags, which
  // is why it can be read at all.
  const auto nulls = dbi_.RetrievePaneQOR_30(connection_, 12, "", "", 0, 0);
  ASSERT_TRUE(nulls);
  EXPECT_EQ(nulls->Thickness(), 0.0f);
  EXPECT_EQ(nulls->QOR_Emissivity_front(), 0.0);
  EXPECT_EQ(nulls->description(), "");
  EXPECT_EQ(nulls->group(), "Unknown");
  // Pane 11 is Null only in single_layer among its flags. A flag has no neutral value to fall back
  // on, so the read has to raise. The failure inside the try block reports a read that went
  // through.
  try {
    dbi_.RetrievePaneQOR_30(connection_, 11, "", "", 0, 0);
    ADD_FAILURE() << "a Null flag was read";
  } catch (const ado::Error& error) {
    EXPECT_EQ(error.Code(), ado::kInvalidUseOfNull);
  }
  // Not a spectral pane: no spectrum, whatever rows there are.
  const auto broadband = dbi_.RetrievePaneQOR_30(connection_, 10, "", "", 0, 0);
  // Pane 10 does have a spectral row at 500, but its spectral_pane flag is 0 and the flag decides.
  // The unit then stays at micrometres, although spectral panes from this same database report
  // nanometres.
  EXPECT_FALSE(broadband->SpectralData());
  EXPECT_EQ(broadband->WavelengthUnit(), Micrometres);
}

TEST_F(QorPaneReadersTest, TheAnglesOfAPaneAreDistinctAndAscending) {
  // Pane 7 is stored with the angles 60, 0, 30 and 30, which come back as 0, 30, 60. A pane
  // without integrated rows, such as 12, gives an empty list and no error.
  EXPECT_EQ(dbi_.RetrieveAnglesOfPaneDataQOR_30(7, connection_), (std::vector<std::int16_t>{0, 30, 60}));
  EXPECT_TRUE(dbi_.RetrieveAnglesOfPaneDataQOR_30(12, connection_).empty());
}

TEST_F(QorPaneReadersTest, OneDirectionIsReadAndTwoAtOneAngleAreNotMerged) {
  // Direction 2 has its rows stored as 500 then 400. After sorting, 0.6 has to stay with 400 and
  // 0.7 with 500, and the 0.8 of direction 1 at 500 must not appear.
  const auto second = dbi_.RetrievePaneQOR_30(connection_, 13, "", "", 30, 2);
  EXPECT_EQ(PointsOf(*second).wl, (std::vector<float>{400, 500}));
  EXPECT_EQ(PointsOf(*second).Tf, (std::vector<float>{0.6f, 0.7f}));
  EXPECT_EQ(PointsOf(*dbi_.RetrievePaneQOR_30(connection_, 13, "", "", 30, 1)).wl, (std::vector<float>{500}));
  // Direction 0 does not pick a direction. Pane 13 has rows for 1 and 2 at this angle, and joining
  // them would put the wavelength 500 into one spectrum twice, so the reader raises and names the
  // pane and the angle.
  EXPECT_TRUE(Raises([&] { dbi_.RetrievePaneQOR_30(connection_, 13, "", "", 30, 0); },
                     {0x80040201, "The spectral data of two-way at 30 degrees is stored for more than one direction.",
                      "QOR database manager"}));
}

TEST_F(QorPaneReadersTest, TheSubstrateSharesThePanesRowsAndPassesTheComparison) {
  const auto pane = dbi_.RetrievePaneQOR_30(connection_, 9, "", "", 0, 0);
  // Both conditions are asserted together because the lines below dereference the pane and its
  // substrate; a plain EXPECT would carry on into a null pointer.
  ASSERT_TRUE(pane && pane->HasSubstrate());
  EXPECT_EQ(pane->SubstrateFilename(), "");
  const GlazingData& substrate = *pane->SubstrateReference();
  EXPECT_EQ(substrate.WavelengthUnit(), Nanometres);
  EXPECT_EQ(substrate.Parent(), pane);
  // The substrate's values sit in the pane's own spectral rows, so both share the wavelengths 400
  // and 600. The single transmission_sub and reflection_sub columns each serve the front and the
  // back: at 400 that is 0.88 twice and 0.081 twice.
  EXPECT_EQ(PointsOf(substrate),
            (Spectrum{{400, 600}, {0.88f, 0.9f}, {0.88f, 0.9f}, {0.081f, 0.08f}, {0.081f, 0.08f}}));
  EXPECT_EQ(PointsOf(*pane).Rb, (std::vector<float>{0.35f, 0.3f}));
  // The presenter has to be in place before the validation runs, so that a message box it shows is
  // recorded. A pane that passes keeps its substrate and leaves the record empty.
  ui::ScopedRecordingPresenter boxes;
  bool ignore = false;
  ValidatePaneSpectralData(*pane, ignore);
  EXPECT_TRUE(pane->HasSubstrate());
  EXPECT_TRUE(boxes->Boxes().empty());
}

TEST_F(QorPaneReadersTest, APaneCopiedAtItsAnglesGetsOneRowAndThreeAngles) {
  automation::ScopedTestRegistry registry{{COATGRADE_LIBRARY}};
  OpenDatabase target;
  // Each pass reads pane 7 at one angle and inserts it as a separate object. The first insert
  // creates the Pane row, and the later ones have to recognise it and add only the rows of their
  // angle.
  for (const std::int16_t angle : dbi_.RetrieveAnglesOfPaneDataQOR_30(7, connection_)) {
    const auto pane = dbi_.RetrievePaneQOR_30(connection_, 7, "", "", angle, 0);
    dbi_.InsertPane(*pane, target.Connection());
    // After the insert the object carries its id in the target database, 1, and no longer the
    // source id 7. A second Pane row would show here as another id.
    EXPECT_EQ(pane->id(), 1);
  }
  EXPECT_EQ(target.Value("SELECT count(*) FROM Pane;"), 1);
  // Three and not four, because the duplicate row at 30 degrees is read once.
  EXPECT_EQ(target.Value("SELECT count(*) FROM Pane_integrated_data WHERE PaneID = 1;"), 3);
  // The sum of the spectral rows per angle: 3 at 0 degrees, 2 at 30 and 1 at 60.
  EXPECT_EQ(target.Value("SELECT count(*) FROM Pane_spectral_data WHERE PaneID = 1;"), 6);
  // Reading both databases at 30 degrees shows that the rows kept their angle in the copy, which
  // the counts alone would not reveal.
  const auto back = dbi_.RetrievePaneQOR_30(target.Connection(), 1, "", "", 30, 0);
  EXPECT_EQ(PointsOf(*back), PointsOf(*dbi_.RetrievePaneQOR_30(connection_, 7, "", "", 30, 0)));
  EXPECT_EQ(back->group(), "KORVEX 3.1");
  EXPECT_EQ(back->QOR_CoatingClass(), "AX");
}

// Pane 3 with a substrate and rows without angle or direction; pane 4 broadband.
const char kQor201[] =
    "INSERT INTO Pane (Pane_id, name, thickness, conduction, emission_IR_outdoor, emission_IR_indoor, single_layer,"
    " use_estimation, \"0_30_60\", spectral_pane, with_and_without_film, coatingcode, Info, freeze, film_outdoor_side)"
    " VALUES (3, 'Film 6', 6, 1, 0.3, 0.84, 0, -1, 0, -1, -1, 'sx', 'a film', 0, -1),"
    " (4, 'Broad', 4, 1, 0.84, 0.84, -1, 0, 0, 0, 0, NULL, NULL, 0, 0);"
    "INSERT INTO Pane_integrated_data (Pane_id, angle, transmission_solar_outdoor) VALUES (3, 0, 0.5), (3, 30, 0.45);"
    "INSERT INTO Pane_spectral_data (Pane_id, wavelength, transmission_outdoor, reflection_outdoor, reflection_indoor,"
    " transmission_sub) VALUES (3, 700, 0.6, 0.1, 0.2, 0.9), (3, 350, 0.3, 0.1, 0.2, 0.8);";

TEST(Version2PaneReader, APaneHasNoSupplierGroupOrProductNameAndItsSpectrumIsAtNormalIncidence) {
  OpenDatabase db(kQor201, dbbuild::Schema::kQor201);
  QOR_DatabaseInterface dbi;
  // With an id of 0 the name is used, and it matches 'Film 6' despite the lower case.
  const auto pane = dbi.RetrievePaneQOR_20(db.Connection(), 0, "film 6", 0, 0);
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->id(), 3);
  EXPECT_EQ(pane->filename(), "Film 6");
  // Version 2 has no supplier to look up and reports Unknown, unlike the version 3 reader, which
  // gives an empty name for a supplier it cannot find.
  EXPECT_EQ(pane->supplier(), "Unknown");
  EXPECT_EQ(pane->group(), "Unknown");
  EXPECT_EQ(pane->productname(), "");
  EXPECT_EQ(pane->Acceptance(), "");
  EXPECT_EQ(pane->QOR_CoatingClass(), "SX");
  EXPECT_EQ(pane->description(), "a film");
  EXPECT_TRUE(pane->film_outdoor_side());
  EXPECT_EQ(pane->Precalc_Tfsol(), 0.5f);
  EXPECT_EQ(PointsOf(*pane), (Spectrum{{350, 700}, {0.3f, 0.6f}, {0.3f, 0.6f}, {0.1f, 0.1f}, {0.2f, 0.2f}}));
  ASSERT_TRUE(pane->HasSubstrate());
  // No reflectance of the substrate is kept in this version.
  EXPECT_EQ(PointsOf(*pane->SubstrateReference()), (Spectrum{{350, 700}, {0.8f, 0.9f}, {0.8f, 0.9f}, {0, 0}, {0, 0}}));

  // The integrated rows carry an angle, so 0.45 is found for 30 degrees. The spectral rows carry
  // none and count as normal incidence, so they are withheld at other angles.
  const auto at30 = dbi.RetrievePaneQOR_20(db.Connection(), 3, "", 30, 0);
  EXPECT_EQ(at30->Precalc_Tfsol(), 0.45f);
  EXPECT_FALSE(at30->SpectralData());  // the rows are those of normal incidence
  const auto at45 = dbi.RetrievePaneQOR_20(db.Connection(), 3, "", 45, 0);
  EXPECT_EQ(at45->Precalc_Rfsol(), 0.0f);  // an angle without a row: the values stay as they were
  EXPECT_EQ(dbi.RetrieveAnglesOfPaneDataQOR_20(3, db.Connection()), (std::vector<std::int16_t>{0, 30}));
  EXPECT_FALSE(dbi.RetrievePaneQOR_20(db.Connection(), 4, "", 0, 0)->SpectralData());
}

TEST(Version2PaneReader, RowsWithAnAngleAndADirectionAreReadPerAngleAndDirection) {
  // The order of the statements matters. The columns have to exist before they are set, and the
  // UPDATE has no condition, so it must follow the two original rows but precede the rows at 30
  // degrees. Run last, it would turn those into rows of angle 0 and direction 1 as well.
  OpenDatabase db(std::string("ALTER TABLE Pane_spectral_data ADD COLUMN angle SMALLINT;"
                              "ALTER TABLE Pane_spectral_data ADD COLUMN direction INTEGER;") +
                      kQor201 +
                      "UPDATE Pane_spectral_data SET angle = 0, direction = 1;"
                      "INSERT INTO Pane_spectral_data (Pane_id, angle, direction, wavelength, transmission_outdoor)"
                      " VALUES (3, 30, 1, 350, 0.25), (3, 30, 2, 350, 0.26);",
                  dbbuild::Schema::kQor201);
  QOR_DatabaseInterface dbi;
  // The rows at angle 0 are stored with direction 1 and asked for with 0. Only one direction
  // exists there, so nothing is ambiguous and both rows are read; at 30 degrees the same request
  // raises.
  EXPECT_EQ(PointsOf(*dbi.RetrievePaneQOR_20(db.Connection(), 3, "", 0, 0)).wl, (std::vector<float>{350, 700}));
  EXPECT_EQ(PointsOf(*dbi.RetrievePaneQOR_20(db.Connection(), 3, "", 30, 2)).Tf, (std::vector<float>{0.26f}));
  EXPECT_TRUE(Raises([&] { dbi.RetrievePaneQOR_20(db.Connection(), 3, "", 30, 0); },
                     {0x80040201, "The spectral data of Film 6 at 30 degrees is stored for more than one direction.",
                      "QOR database manager"}));
}

// 101 monolithic; 102 an applied film on 101, 103 a laminate whose substrate the database lacks,
// 104 to 107 the words that name no substrate and the types that name no kind; 108 the same file
// name as 101.
const char kIgdb[] =
    "INSERT INTO GlazingProperties (GlazingID, FileName, ProductName, Manufacturer, Type, Thickness, Conductivity,"
    " EmissivityFront, EmissivityBack, TIR, SubstrateFileName, Acceptance, Precalc_Rfsol, Precalc_Rbsol,"
    " Precalc_Tsol, Precalc_Rfvis, Precalc_Rbvis, Precalc_Tvis, Precalc_Tuv) VALUES"
    " (101, 'CLEAR_6.DAT', 'Clear 6', 'Generic', 'MonoLithic', 5.7, 1.0, 0.84, 0.83, 0.12, 'N/A', '#',"
    "  0.071, 0.072, 0.8, 0.081, 0.082, 0.88, 0.6),"
    " (102, 'O''Film.LOF', 'Film', 'Filmco', 'APPLIED FILM', 6, 1, 0.1, 0.84, 0, 'CLEAR_6.DAT', NULL,"
    "  0.2, 0.1, 0.5, 0.2, 0.1, 0.6, 0.01),"
    " (103, 'lam.LOF', NULL, NULL, 'laminate', 6.4, 1, 0.84, 0.84, 0, 'missing.dat', NULL, 0, 0, 0, 0, 0, 0, 0),"
    " (104, 'w1.LOF', NULL, NULL, 'applied  film', 4, 1, 0.84, 0.84, 0, 'unknown', NULL, 0, 0, 0, 0, 0, 0, 0),"
    " (105, 'w2.LOF', NULL, NULL, NULL, 4, 1, 0.84, 0.84, 0, NULL, NULL, 0, 0, 0, 0, 0, 0, 0),"
    " (106, 'w3.LOF', NULL, NULL, 'Coated', 4, 1, 0.84, 0.84, 0, ' n/a ', NULL, 0, 0, 0, 0, 0, 0, 0),"
    " (107, 'w4.LOF', NULL, NULL, 'film', 4, 1, 0.84, 0.84, 0, '', NULL, 0, 0, 0, 0, 0, 0, 0),"
    " (108, 'clear_6.dat', 'Another', NULL, 'coated', 4, 1, 0.84, 0.84, 0, 'N/A', NULL, 0, 0, 0, 0, 0, 0, 0);"
    "INSERT INTO SpectralData (GlazingID, Wavelength, T, Rf, Rb) VALUES"
    " (101, 2.5, 0.8, 0.07, 0.071), (101, 0.3, 0.2, 0.06, 0.061), (101, 0.5, 0.9, 0.08, 0.081),"
    " (102, 0.5, 0.6, 0.2, 0.1), (102, 0.3, 0.1, 0.2, 0.1), (102, 2.5, 0.5, 0.2, 0.1);";

class IgdbPaneReaderTest : public ::testing::Test {
protected:
  // Declared first, so the registry is in place before the database is opened and is taken down
  // after the other two members are gone.
  automation::ScopedTestRegistry registry_{{COATGRADE_LIBRARY}};
  OpenDatabase db_{kIgdb, dbbuild::Schema::kIgdb};
  QOR_DatabaseInterface dbi_;
};

TEST_F(IgdbPaneReaderTest, AProductIsReadWithItsValuesAtNormalIncidenceAndItsSpectrumInMicrometres) {
  const auto pane = dbi_.RetrievePaneIGDB(db_.Connection(), "CLEAR_6.DAT");
  ASSERT_TRUE(pane);
  // File names are matched without regard to case, so 'clear_6.dat' of product 108 fits as well.
  EXPECT_EQ(pane->id(), 101);  // the first of the two rows of that name
  EXPECT_EQ(pane->unit(), UnitSystem::SI);
  EXPECT_EQ(pane->QOR_Angle(), 0);
  // IGDB panes come with direction 1, while the version 3 pane read above reports the 0 it was
  // asked for.
  EXPECT_EQ(pane->QOR_Direction(), 1);
  EXPECT_EQ(pane->filename(), "CLEAR_6.DAT");
  EXPECT_EQ(pane->Thickness(), 5.7f);
  EXPECT_EQ(pane->productname(), "Clear 6");
  EXPECT_EQ(pane->Conductivity(), 1.0f);
  EXPECT_EQ(pane->QOR_Emissivity_front(), 0.84);
  EXPECT_EQ(pane->QOR_Emissivity_back(), 0.83);
  EXPECT_EQ(pane->TfIR(), 0.12f);
  // The table has a single TIR column, which supplies both the front and the back value.
  EXPECT_EQ(pane->TbiR(), 0.12f);
  EXPECT_EQ(pane->GlazingType(), GlazingTypeCode::Monolithic);
  // The flags follow from the type. A monolithic product is a single layer without estimation, and
  // the other types listed in the next test give the reverse.
  EXPECT_TRUE(pane->single_layer());
  EXPECT_FALSE(pane->use_estimation());
  EXPECT_FALSE(pane->Use_0_30_60());
  EXPECT_TRUE(pane->spectral_pane());
  EXPECT_FALSE(pane->with_and_without_film());
  EXPECT_FALSE(pane->HasSubstrate());
  EXPECT_EQ(pane->QOR_CoatingClass(), "XX");
  EXPECT_FALSE(pane->QOR_Frozen());
  EXPECT_EQ(pane->supplier(), "Generic");
  EXPECT_EQ(pane->Acceptance(), "#");
  EXPECT_EQ(pane->group(), "IGDB");
  EXPECT_EQ(pane->description(), "Monolithic Appearance: ");
  // Precalc_Tsol, Precalc_Tvis and Precalc_Tuv each fill a front and a back value, hence the pairs
  // 0.8, 0.88 and 0.6. No UV reflectance is supplied, so those two places are 0.
  EXPECT_EQ(PrecalcOf(*pane),
            (std::vector<float>{0.071f, 0.072f, 0.8f, 0.8f, 0.081f, 0.082f, 0.88f, 0.88f, 0, 0, 0.6f, 0.6f}));
  EXPECT_EQ(pane->WavelengthUnit(), Micrometres);
  EXPECT_EQ(pane->SpectralData()->WavelengthUnit(), Micrometres);
  // Rows stored as 2.5, 0.3, 0.5 come back ascending and unscaled: 0.3 stays 0.3 and does not
  // become 300.
  EXPECT_EQ(PointsOf(*pane), (Spectrum{{0.3f, 0.5f, 2.5f},
                                       {0.2f, 0.9f, 0.8f},
                                       {0.2f, 0.9f, 0.8f},
                                       {0.06f, 0.08f, 0.07f},
                                       {0.061f, 0.081f, 0.071f}}));
  EXPECT_FALSE(dbi_.RetrievePaneIGDB(db_.Connection(), "none.dat"));
}

TEST_F(IgdbPaneReaderTest, TheTypeGivesTheKindAndTheSubstrateNameASubstrateUnlessItIsAFiller) {
  // The expected outcome for one product; substrate stands for both HasSubstrate and
  // with_and_without_film, which have to agree.
  struct Case {
    const char* file;
    std::int32_t kind;
    const char* description;
    bool substrate;
  };
  // Type words are matched without regard to case but otherwise exactly: 'applied  film' with two
  // spaces, 'film' and Null all give Unknown. A substrate name counts as absent when it is Null,
  // empty, unknown or n/a, even with blanks around it. The name 'missing.dat' is still a
  // substrate, although no such product exists.
  const Case cases[] = {
      {"O'Film.LOF", GlazingTypeCode::AppliedFilm, "Applied film Appearance: ", true},
      {"lam.LOF", GlazingTypeCode::Laminate, "Laminate Appearance: ", true},
      {"w1.LOF", GlazingTypeCode::Unknown, "Unknown Appearance: ", false},
      {"w2.LOF", GlazingTypeCode::Unknown, "Unknown Appearance: ", false},
      {"w3.LOF", GlazingTypeCode::Coated, "Coated Appearance: ", false},
      {"w4.LOF", GlazingTypeCode::Unknown, "Unknown Appearance: ", false},
  };
  for (const Case& c : cases) {
    const auto pane = dbi_.RetrievePaneIGDB(db_.Connection(), c.file);
    // The file name is attached to each message because all cases share these lines and a failure
    // would not otherwise tell which product it came from.
    ASSERT_TRUE(pane) << c.file;
    EXPECT_EQ(pane->GlazingType(), c.kind) << c.file;
    EXPECT_EQ(pane->single_layer(), false) << c.file;
    EXPECT_EQ(pane->use_estimation(), true) << c.file;
    EXPECT_EQ(pane->description(), c.description) << c.file;
    EXPECT_EQ(pane->HasSubstrate(), c.substrate) << c.file;
    EXPECT_EQ(pane->with_and_without_film(), c.substrate) << c.file;
  }
}

TEST_F(IgdbPaneReaderTest, AnAppliedFilmComesWithItsSubstrateFromTheSameDatabase) {
  const auto film = dbi_.RetrievePaneIGDB(db_.Connection(), "o'film.lof");
  ASSERT_TRUE(film && film->HasSubstrate());
  EXPECT_EQ(film->SubstrateFilename(), "CLEAR_6.DAT");
  const GlazingData& substrate = *film->SubstrateReference();
  // The substrate is looked up by its file name in the same table and resolves to 101, the same
  // first match as in a direct read.
  EXPECT_EQ(substrate.id(), 101);
  EXPECT_EQ(substrate.WavelengthUnit(), Micrometres);
  EXPECT_EQ(PointsOf(substrate).Tf, (std::vector<float>{0.2f, 0.9f, 0.8f}));
  ui::ScopedRecordingPresenter boxes;
  bool ignore = false;
  // The film and its substrate both have points at 0.3, 0.5 and 2.5, stored in different orders.
  // The comparison has to accept them without a message box and keep the substrate.
  ValidatePaneSpectralData(*film, ignore);
  EXPECT_TRUE(film->HasSubstrate());
  EXPECT_TRUE(boxes->Boxes().empty());

  const auto laminate = dbi_.RetrievePaneIGDB(db_.Connection(), "lam.LOF");
  EXPECT_EQ(laminate->SubstrateFilename(), "missing.dat");
  // A substrate that cannot be found is still represented by an object, with id -1 and no
  // spectrum, so the missing name stays available to callers.
  EXPECT_EQ(laminate->SubstrateReference()->id(), -1);
  EXPECT_FALSE(laminate->SubstrateReference()->SpectralData());
  EXPECT_FALSE(laminate->SpectralData());  // a product without spectral rows
  // The flag is set for IGDB products even when no spectral rows exist, so it does not guarantee
  // that SpectralData() is non-null.
  EXPECT_TRUE(laminate->spectral_pane());
  EXPECT_EQ(laminate->WavelengthUnit(), Micrometres);
}

// A source whose column holds a value that its reader cannot convert: the error keeps its number and
// text and names the column, the value as stored and the row.
TEST(DamagedSources, AValueThatCannotBeConvertedNamesTheColumnAndTheRow) {
  using Read = std::function<void(QOR_DatabaseInterface&, ado::Connection&)>;
  // The four readers are wrapped in one signature so that a table row can carry its own read.
  // Their fixed arguments select pane 7, pane 3 or CLEAR_6.DAT, so a damage statement has to hit
  // rows that these reads reach.
  const Read pane30 = [](QOR_DatabaseInterface& dbi, ado::Connection& c) { dbi.RetrievePaneQOR_30(c, 7, "", "", 0, 0); };
  const Read angles30 = [](QOR_DatabaseInterface& dbi, ado::Connection& c) { dbi.RetrieveAnglesOfPaneDataQOR_30(7, c); };
  const Read pane20 = [](QOR_DatabaseInterface& dbi, ado::Connection& c) { dbi.RetrievePaneQOR_20(c, 3, "", 0, 0); };
  const Read igdb = [](QOR_DatabaseInterface& dbi, ado::Connection& c) { dbi.RetrievePaneIGDB(c, "CLEAR_6.DAT"); };
  struct Case {
    dbbuild::Schema schema;
    const char* damage;
    Read read;
    // Overflow means that the number is valid but too large for its target: an angle of 40000
    // exceeds the 16-bit limit of 32767, and a thickness of 1e39 exceeds the float maximum of
    // about 3.4e38. Text where a number belongs is a type mismatch instead.
    std::uint32_t code;
    // Text is quoted, binary data is only named as such, and a long value is cut short with three
    // dots. The column goes by the name the reader selects, so EmissivityBack appears as eb when
    // it is read through the query.
    std::string description;
  };
  using dbbuild::Schema;
  // The ending shared by the cases that damage the Pane row itself; errors in other tables
  // identify their row by that table's own keys.
  const std::string pane7 = " of the Pane row of PaneID 7 and name 'Float 4'";
  // Some damages reach further than the expected text suggests. The one at wavelength 500 changes
  // pane 7 at 0, 30 and 60 degrees, yet the read at 0 has to report angle 0. The one that also
  // sets transmission_sub to Null has to complain about the empty string in reflection_outdoor,
  // because a Null number is accepted and empty text is not.
  const Case cases[] = {
      {Schema::kQor300, "UPDATE Pane SET thickness = '4 mm' WHERE PaneID = 7;", pane30, ado::kTypeMismatch,
       "Type mismatch in column thickness ('4 mm')" + pane7},
      {Schema::kQor300, "UPDATE Pane SET thickness = X'00ff' WHERE PaneID = 7;", pane30, ado::kTypeMismatch,
       "Type mismatch in column thickness (binary data)" + pane7},
      {Schema::kQor300, "UPDATE Pane SET emission_IR_indoor = printf('%.50c', 'x') WHERE PaneID = 7;", pane30,
       ado::kTypeMismatch,
       "Type mismatch in column emission_IR_indoor ('xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...')" + pane7},
      {Schema::kQor300, "UPDATE Pane SET freeze = NULL WHERE PaneID = 7;", pane30, ado::kInvalidUseOfNull,
       "Invalid use of Null in column freeze (Null)" + pane7},
      {Schema::kQor300, "UPDATE Pane SET with_and_without_film = 'yes' WHERE PaneID = 7;", pane30, ado::kTypeMismatch,
       "Type mismatch in column with_and_without_film ('yes')" + pane7},
      {Schema::kQor300, "UPDATE Pane SET supplierID = 1e10 WHERE PaneID = 7;", pane30, ado::kOverflow,
       "Overflow in column supplierID (10000000000)" + pane7},
      {Schema::kQor300, "UPDATE Groups SET GroupName = NULL WHERE GroupID = 1;", pane30, ado::kInvalidUseOfNull,
       "Invalid use of Null in column GroupName (Null) of the Groups row of GroupID 1"},
      {Schema::kQor300, "UPDATE Pane_integrated_data SET transmission_visual_indoor = 'n/a' WHERE PaneID = 7 AND angle = 0;",
       pane30, ado::kTypeMismatch,
       "Type mismatch in column transmission_visual_indoor ('n/a') of the Pane_integrated_data row of PaneID 7 and "
       "angle 0"},
      {Schema::kQor300, "UPDATE Pane_spectral_data SET reflection_indoor = '7%' WHERE PaneID = 7 AND wavelength = 500;",
       pane30, ado::kTypeMismatch,
       "Type mismatch in column reflection_indoor ('7%') of the Pane_spectral_data row of PaneID 7, angle 0, "
       "direction 0 and wavelength 500"},
      {Schema::kQor300, "UPDATE Pane_integrated_data SET angle = 40000 WHERE PaneID = 7 AND angle = 60;", angles30,
       ado::kOverflow, "Overflow in column angle (40000) of the Pane_integrated_data row of PaneID 7 and angle 40000"},
      {Schema::kQor300, "UPDATE Pane_integrated_data SET angle = 'normal' WHERE PaneID = 7 AND angle = 0;", angles30,
       ado::kTypeMismatch,
       "Type mismatch in column angle ('normal') of the Pane_integrated_data row of PaneID 7 and angle 'normal'"},
      {Schema::kQor201, "UPDATE Pane SET conduction = 'one' WHERE Pane_id = 3;", pane20, ado::kTypeMismatch,
       "Type mismatch in column conduction ('one') of the Pane row of Pane_id 3 and name 'Film 6'"},
      {Schema::kQor201, "UPDATE Pane_spectral_data SET transmission_sub = NULL, reflection_outdoor = '' WHERE wavelength = 700;",
       pane20, ado::kTypeMismatch,
       "Type mismatch in column reflection_outdoor ('') of the Pane_spectral_data row of Pane_id 3 and wavelength 700"},
      {Schema::kIgdb, "UPDATE GlazingProperties SET Thickness = 'thick' WHERE GlazingID = 101;", igdb,
       ado::kTypeMismatch, "Type mismatch in column Thickness ('thick') of the qryOptics5Grid row of FileName 'CLEAR_6.DAT'"},
      {Schema::kIgdb, "UPDATE GlazingProperties SET EmissivityBack = '0,83' WHERE GlazingID = 101;", igdb,
       ado::kTypeMismatch, "Type mismatch in column eb ('0,83') of the qryOptics5Grid row of FileName 'CLEAR_6.DAT'"},
      {Schema::kIgdb, "UPDATE GlazingProperties SET Precalc_Tuv = -1e40 WHERE GlazingID = 101;", igdb, ado::kOverflow,
       "Overflow in column Precalc_Tuv (-1e+40) of the GlazingProperties row of GlazingID 101 and FileName "
       "'CLEAR_6.DAT'"},
      {Schema::kIgdb, "UPDATE SpectralData SET Rb = 'x' WHERE GlazingID = 101 AND Wavelength = 0.5;", igdb,
       ado::kTypeMismatch, "Type mismatch in column Rb ('x') of the SpectralData row of GlazingID 101 and Wavelength 0.5"},
      {Schema::kIgdb, "UPDATE GlazingProperties SET Thickness = 1e39 WHERE GlazingID = 101;", igdb, ado::kOverflow,
       "Overflow in column Thickness (1e+39) of the qryOptics5Grid row of FileName 'CLEAR_6.DAT'"},
      {Schema::kIgdb, "UPDATE SpectralData SET Wavelength = 1e300 WHERE GlazingID = 101 AND Wavelength = 0.3;", igdb,
       ado::kOverflow,
       "Overflow in column Wavelength (1e+300) of the SpectralData row of GlazingID 101 and Wavelength 1e+300"},
  };
  automation::ScopedTestRegistry registry({COATGRADE_LIBRARY});
  for (const Case& c : cases) {
    // The rows have to match the schema's tables and column names. Anything other than the two QOR
    // schemas falls through to the IGDB rows, so a further schema needs a branch of its own.
    const char* rows = c.schema == Schema::kQor300 ? kQor30 : c.schema == Schema::kQor201 ? kQor201 : kIgdb;
    // The damage is appended after the inserts, since an UPDATE run before them would find no rows
    // and the read would succeed.
    OpenDatabase db(std::string(rows) + c.damage, c.schema);
    QOR_DatabaseInterface dbi;
    try {
      c.read(dbi, db.Connection());
      // Reached only when the read did not throw. It records a failure without throwing, so the
      // loop goes on to the remaining cases.
      ADD_FAILURE() << c.damage << ": read";
    } catch (const ado::Error& error) {
      EXPECT_EQ(error.Code(), c.code) << c.damage;
      EXPECT_EQ(error.Description(), c.description) << c.damage;
    }
  }
}

// A source that lacks a column its reader reads: the error names the database, the table (or query)
// and the column.
TEST(DamagedSources, AColumnThatTheSourceLacksIsNamedWithItsTableAndDatabase) {
  using Read = std::function<void(QOR_DatabaseInterface&, ado::Connection&)>;
  const Read pane30 = [](QOR_DatabaseInterface& dbi, ado::Connection& c) { dbi.RetrievePaneQOR_30(c, 7, "", "", 0, 0); };
  const Read pane20 = [](QOR_DatabaseInterface& dbi, ado::Connection& c) { dbi.RetrievePaneQOR_20(c, 3, "", 0, 0); };
  const Read igdb = [](QOR_DatabaseInterface& dbi, ado::Connection& c) { dbi.RetrievePaneIGDB(c, "CLEAR_6.DAT"); };
  using dbbuild::Schema;
  // The column and the table are put into the expected message, so they have to be spelled as the
  // damage statement spells them. Where a view uses the column, the view is dropped first, because
  // the database engine refuses to drop a column that a view still refers to.
  const struct {
    Schema schema;
    const char* damage;
    Read read;
    const char* column;
    const char* table;
  } cases[] = {
      {Schema::kQor300, "DROP VIEW Pane_spectral_dataQ; ALTER TABLE Pane_spectral_data DROP COLUMN reflection_indoor;",
       pane30, "reflection_indoor", "Pane_spectral_data"},
      {Schema::kQor300, "DROP VIEW qryPaneImport; ALTER TABLE Pane DROP COLUMN acceptance;", pane30, "acceptance", "Pane"},
      {Schema::kQor201, "ALTER TABLE Pane_spectral_data DROP COLUMN reflection_indoor;", pane20, "reflection_indoor",
       "Pane_spectral_data"},
      {Schema::kIgdb, "ALTER TABLE SpectralData DROP COLUMN Rb;", igdb, "Rb", "SpectralData"},
      {Schema::kIgdb, "ALTER TABLE GlazingProperties DROP COLUMN Precalc_Tuv;", igdb, "Precalc_Tuv", "GlazingProperties"},
  };
  // The code and description of what the read raises.
  const auto failureOf = [](const Read& read, ado::Connection& connection) -> std::pair<std::uint32_t, std::string> {
    QOR_DatabaseInterface dbi;
    try {
      read(dbi, connection);
    } catch (const ado::Error& error) {
      return {error.Code(), error.Description()};
    }
    // A read that succeeds yields a code of 0 and this text, so the comparison below fails with a
    // readable message and needs no separate check.
    return {0, "nothing raised"};
  };
  automation::ScopedTestRegistry registry({COATGRADE_LIBRARY});
  for (const auto& c : cases) {
    const char* rows = c.schema == Schema::kQor300 ? kQor30 : c.schema == Schema::kQor201 ? kQor201 : kIgdb;
    OpenDatabase db(std::string(rows) + c.damage, c.schema);
    // The message contains the path of the database, which is known only once this case's database
    // has been opened, so it cannot be part of the table above.
    const std::string named = "The database " + db.Path().string() + " lacks the column " + c.column + " of " +
                              c.table + ", which the manager reads.";
    // The code is converted to std::uint32_t so that the deduced pair has the same type as the one
    // failureOf returns. Code and description are then compared in one step.
    EXPECT_EQ(failureOf(c.read, db.Connection()), std::pair(std::uint32_t{ado::kItemNotFound}, named)) << c.damage;
  }
}

}  // namespace
}  // namespace qor::dbm
