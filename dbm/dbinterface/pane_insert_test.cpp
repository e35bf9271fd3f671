#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ado/recordset.h"
#include "automation/create_object.h"
#include "automation/expect_error.h"
#include "automation/scoped_test_registry.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/record_transaction.h"
#include "dbinterface/testing/open_database.h"
#include "records/pane_file_reader.h"
#include "ui/message_box.h"

namespace qor::dbm {
namespace {

using automation::Raises;
using GlazingWavelengthUnit::Micrometres;
using GlazingWavelengthUnit::Nanometres;
using testing::AttachSubstrate;
using testing::SpectralPane;
using testing::SpectrumOf;

const automation::ExpectedError kExists{0x80040204, "This record already exists.", "QOR database manager"};

std::shared_ptr<GlazingData> FloatPane(const std::string& name, std::int16_t angle = 0) {
  auto pane = SpectralPane(name, Nanometres,
                           {{400, 0.8f, 0.08f, 0.09f}, {500, 0.85f, 0.07f, 0.075f}, {600, 0.84f, 0.075f, 0.08f}});
  pane->SetQOR_Angle(angle);
  pane->SetPrecalc_Rfsol(0.07f);
  pane->SetPrecalc_Tfsol(0.8f);
  pane->SetPrecalc_Tbuv(0.6f);
  return pane;
}

// The message of a database failure as a write step raises it.
::testing::AssertionResult RaisesWriteFailure(const std::function<void()>& action, const std::string& description) {
  try {
    action();
  } catch (const ado::Error& error) {
    if (error.Code() == ado::kUnspecifiedError && error.Description() == description &&
        error.Source() == "QOR Database Manager") {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << std::hex << error.Code() << " \"" << error.Description() << "\" from "
                                         << error.Source();
  }
  return ::testing::AssertionFailure() << "raised nothing, or not a database error";
}

class PaneInsertTest : public ::testing::Test {
protected:
  double Value(const std::string& sql) { return db_.Value(sql); }

  // Every row the insert may add, table by table.
  std::string Everything() {
    std::string all;
    for (const char* table : {"Pane", "Pane_integrated_data", "Pane_spectral_data", "Groups", "Suppliers"}) {
      all += std::string(table) + "=" +
             std::to_string(static_cast<long>(Value(std::string("SELECT count(*) FROM ") + table))) + " ";
    }
    return all;
  }

  automation::ScopedTestRegistry registry_{{COATGRADE_LIBRARY}};
  testing::OpenDatabase db_{
      "INSERT INTO Groups (GroupID, GroupName) VALUES (1, 'KORVEX 3.1');"
      "INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (4, 'Glasbau');"};
  ado::Connection& connection_ = db_.Connection();
  QOR_DatabaseInterface dbi_;
};

TEST_F(PaneInsertTest, ANewPaneStoresItsRowItsAngleRowAndItsSpectrumInNanometres) {
  auto pane = SpectralPane("O'Neil 4.LOF", Micrometres, {{0.5f, 0.8f, 0.08f, 0.09f}, {2.5f, 0.7f, 0.1f, 0.12f}});
  pane->Setproductname("O'Neil Float");
  pane->Setunit(UnitSystem::IP);
  pane->SetThickness(0.25f);
  pane->SetConductivity(0.5f);
  pane->SetQOR_Emissivity_front(0.837);
  pane->SetQOR_Emissivity_back(0.04);
  pane->SetTfIR(0.01f);
  pane->SetTbiR(0.02f);
  pane->Setsingle_layer(true);
  pane->SetUse_0_30_60(true);
  pane->Setfilm_outdoor_side(true);
  pane->SetQOR_Frozen(true);
  pane->SetQOR_CoatingClass("ab");
  pane->SetAppearance("Clear");
  pane->SetAcceptance("#");
  pane->SetQOR_Angle(30);
  pane->SetPrecalc_Rfsol(0.071f);
  pane->SetPrecalc_RbSol(0.072f);
  pane->SetPrecalc_Tfsol(0.81f);
  pane->SetPrecalc_Tbsol(0.82f);
  pane->SetPrecalc_Rfvis(0.081f);
  pane->SetPrecalc_Rbvis(0.082f);
  pane->SetPrecalc_Tfvis(0.891f);
  pane->SetPrecalc_Tbvis(0.892f);
  pane->SetPrecalc_Rfuv(0.051f);
  pane->SetPrecalc_Rbuv(0.052f);
  pane->SetPrecalc_Tfuv(0.61f);
  pane->SetPrecalc_Tbuv(0.62f);
  dbi_.InsertPane(*pane, connection_);

  EXPECT_EQ(pane->id(), 1);
  EXPECT_EQ(pane->supplier(), "Unknown");
  EXPECT_EQ(pane->group(), "Unknown");
  ado::Recordset row;
  row.Open(connection_,
           "SELECT p.*, s.SupplierName, g.GroupName FROM Pane p JOIN Suppliers s ON s.SupplierID = p.supplierID"
           " JOIN Groups g ON g.GroupID = p.groupID;");
  const ado::Fields& f = row.GetFields();
  EXPECT_EQ(f.Item("PaneID").ToLong(), 1);
  EXPECT_EQ(f.Item("name").ToText(), "O'Neil 4.LOF");
  EXPECT_EQ(f.Item("product_name").ToText(), "O'Neil Float");
  EXPECT_EQ(f.Item("SupplierName").ToText(), "Unknown");
  EXPECT_EQ(f.Item("GroupName").ToText(), "Unknown");
  EXPECT_EQ(f.Item("thickness").ToDouble(), 6.35f);  // 0.25 inch, as a single
  EXPECT_EQ(f.Item("conduction").ToDouble(), static_cast<float>(0.5 * 1.7307));
  EXPECT_EQ(f.Item("emission_IR_outdoor").ToDouble(), 0.837);
  EXPECT_EQ(f.Item("emission_IR_indoor").ToDouble(), 0.04);
  EXPECT_EQ(f.Item("transmission_IR_outdoor").ToDouble(), 0.01f);
  EXPECT_EQ(f.Item("transmission_IR_indoor").ToDouble(), 0.02f);
  EXPECT_TRUE(f.Item("single_layer").ToBool());
  EXPECT_FALSE(f.Item("use_estimation").ToBool());
  EXPECT_TRUE(f.Item("0_30_60").ToBool());
  EXPECT_TRUE(f.Item("spectral_pane").ToBool());
  EXPECT_TRUE(f.Item("film_outdoor_side").ToBool());
  EXPECT_FALSE(f.Item("with_and_without_film").ToBool());
  EXPECT_EQ(f.Item("Ra").ToDouble(), 0);
  EXPECT_EQ(f.Item("info").ToText(), "Appearance: Clear");
  EXPECT_TRUE(f.Item("freeze").ToBool());
  EXPECT_EQ(f.Item("coatingcode").ToText(), "AB");
  EXPECT_EQ(f.Item("acceptance").ToText(), "#");

  ado::Recordset angle;
  angle.Open(connection_, "SELECT * FROM Pane_integrated_data;");
  std::vector<double> values;
  for (int i = 0; i < angle.GetFields().Count(); ++i) values.push_back(angle.GetFields().Item(i).ToDouble());
  EXPECT_EQ(values, (std::vector<double>{1, 30, 0.071f, 0.072f, 0.81f, 0.82f, 0.081f, 0.082f, 0.891f, 0.892f, 0.051f,
                                         0.052f, 0.61f, 0.62f}));

  ado::Recordset spectrum;
  spectrum.Open(connection_, "SELECT * FROM Pane_spectral_data ORDER BY wavelength;");
  std::vector<std::vector<double>> rows;
  for (; !spectrum.Eof(); spectrum.MoveNext()) {
    std::vector<double> r;
    for (int i = 0; i < spectrum.GetFields().Count(); ++i) r.push_back(spectrum.GetFields().Item(i).ToDouble());
    rows.push_back(r);
  }
  // PaneID, angle, direction (the database's), wavelength, Tf, Rf, Rb, no substrate.
  EXPECT_EQ(rows, (std::vector<std::vector<double>>{{1, 30, 0, 500, 0.8f, 0.08f, 0.09f, 0, 0},
                                                    {1, 30, 0, 2500, 0.7f, 0.1f, 0.12f, 0, 0}}));
}

TEST_F(PaneInsertTest, TheTextOfThePaneRowFollowsTheRecord) {
  struct Case {
    std::string description, appearance, coatingClass, info, coatingcode;
  };
  const Case cases[] = {
      {"Type: Coated", "Blue", "", "Type: Coated", "XX"},
      {"", "", "su", "", "SU"},
      {"", "Grey", "Ax", "Appearance: Grey", "AX"},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto pane = FloatPane("pane " + std::to_string(++n));
    pane->Setdescription(c.description);
    pane->SetAppearance(c.appearance);
    pane->SetQOR_CoatingClass(c.coatingClass);
    pane->Setsupplier("GLASBAU");
    pane->Setgroup("korvex 3.1");
    dbi_.InsertPane(*pane, connection_);
    ado::Recordset row;
    row.Open(connection_, "SELECT info, coatingcode, supplierID, groupID FROM Pane WHERE PaneID = ?;",
             {ado::Variant(pane->id())});
    EXPECT_EQ(row.GetFields().Item("info").ToText(), c.info);
    EXPECT_EQ(row.GetFields().Item("coatingcode").ToText(), c.coatingcode);
    EXPECT_EQ(row.GetFields().Item("supplierID").ToLong(), 4);
    EXPECT_EQ(row.GetFields().Item("groupID").ToLong(), 1);
  }
  EXPECT_EQ(Everything(), "Pane=3 Pane_integrated_data=3 Pane_spectral_data=9 Groups=1 Suppliers=1 ");
}

TEST_F(PaneInsertTest, AnglesOfOnePaneShareItsRowAndAnAngleItHasIsRefusedBeforeAnythingIsWritten) {
  for (const std::int16_t angle : {0, 30, 60}) {
    auto pane = FloatPane("Float 4", angle);
    pane->Setgroup("KORVEX 3.1");
    dbi_.InsertPane(*pane, connection_);
    EXPECT_EQ(pane->id(), 1);
  }
  EXPECT_EQ(Everything(), "Pane=1 Pane_integrated_data=3 Pane_spectral_data=9 Groups=1 Suppliers=2 ");
  EXPECT_EQ(Value("SELECT count(DISTINCT angle) FROM Pane_spectral_data WHERE PaneID = 1;"), 3);

  ui::ScopedRecordingPresenter boxes;
  auto again = FloatPane("FLOAT 4", 30);
  again->Setgroup("korvex 3.1");
  AttachSubstrate(again, "misfit", SpectrumOf(Nanometres, {{400, 0.9f, 0.1f, 0.1f}}));  // would be asked about
  EXPECT_TRUE(Raises([&] { dbi_.InsertPane(*again, connection_); }, kExists));
  EXPECT_EQ(again->id(), -1);
  EXPECT_TRUE(boxes->Boxes().empty());
  EXPECT_EQ(Everything(), "Pane=1 Pane_integrated_data=3 Pane_spectral_data=9 Groups=1 Suppliers=2 ");

  // A stored angle whose solar reflectance is -1 is stored all the same.
  auto marked = FloatPane("Float 4", 45);
  marked->Setgroup("KORVEX 3.1");
  marked->SetPrecalc_Rfsol(-1);
  dbi_.InsertPane(*marked, connection_);
  EXPECT_TRUE(Raises([&] { dbi_.InsertPane(*marked, connection_); }, kExists));
  EXPECT_EQ(Value("SELECT count(*) FROM Pane_integrated_data WHERE angle = 45;"), 1);

  auto otherGroup = FloatPane("Float 4", 30);
  otherGroup->Setgroup("User");
  dbi_.InsertPane(*otherGroup, connection_);
  EXPECT_EQ(otherGroup->id(), 2);
}

TEST_F(PaneInsertTest, APaneWithoutANameIsRefusedAndOneWithoutSpectrumGetsNoSpectralRows) {
  auto nameless = FloatPane("");
  EXPECT_TRUE(Raises([&] { dbi_.InsertPane(*nameless, connection_); },
                     {0x80040201, "Data retrieval failed.", "QOR database manager"}));
  EXPECT_EQ(nameless->group(), "Unknown");
  EXPECT_EQ(Everything(), "Pane=0 Pane_integrated_data=0 Pane_spectral_data=0 Groups=1 Suppliers=1 ");

  auto broadband = FloatPane("broadband");
  broadband->Setspectral_pane(false);
  dbi_.InsertPane(*broadband, connection_);
  auto noSpectrum = FloatPane("no spectrum");
  noSpectrum->SetSpectralData(nullptr);
  dbi_.InsertPane(*noSpectrum, connection_);
  EXPECT_EQ(Everything(), "Pane=2 Pane_integrated_data=2 Pane_spectral_data=0 Groups=2 Suppliers=2 ");
}

TEST_F(PaneInsertTest, TheSubstrateIsStoredBesideThePaneOrDroppedWithItsFlag) {
  auto coated = FloatPane("coated");
  AttachSubstrate(
      coated, "clear",
      SpectrumOf(Micrometres, {{0.4f, 0.9f, 0.081f, 0.5f}, {0.5f, 0.91f, 0.082f, 0.5f}, {0.6f, 0.92f, 0.083f, 0.5f}}));
  dbi_.InsertPane(*coated, connection_);
  EXPECT_EQ(Value("SELECT with_and_without_film FROM Pane WHERE name = 'coated';"), -1);

  ado::Recordset sub;
  sub.Open(connection_,
           "SELECT transmission_sub, reflection_sub FROM Pane_spectral_data WHERE PaneID = 1 ORDER BY wavelength;");
  std::vector<double> values;
  for (; !sub.Eof(); sub.MoveNext()) {
    values.push_back(sub.GetFields().Item(0).ToDouble());
    values.push_back(sub.GetFields().Item(1).ToDouble());
  }
  EXPECT_EQ(values, (std::vector<double>{0.9f, 0.081f, 0.91f, 0.082f, 0.92f, 0.083f}));

  ui::ScopedRecordingPresenter boxes;
  boxes->QueueAnswer(ui::IDYES);
  boxes->QueueAnswer(ui::IDNO);
  auto misfit = FloatPane("misfit");
  AttachSubstrate(misfit, "clear", SpectrumOf(Nanometres, {{400, 0.9f, 0.08f, 0.08f}}));
  dbi_.InsertPane(*misfit, connection_);
  EXPECT_EQ(boxes->Boxes().size(), 2u);
  EXPECT_FALSE(dbi_.IgnoreIncompatibleSubstrates());
  EXPECT_EQ(Value("SELECT with_and_without_film FROM Pane WHERE name = 'misfit';"), 0);
  EXPECT_EQ(Value("SELECT max(transmission_sub) + max(reflection_sub) FROM Pane_spectral_data WHERE PaneID = 2;"), 0);

  boxes->QueueAnswer(ui::IDNO);
  auto refused = FloatPane("refused");
  AttachSubstrate(refused, "clear", SpectrumOf(Nanometres, {{400, 0.9f, 0.08f, 0.08f}}));
  EXPECT_TRUE(Raises([&] { dbi_.InsertPane(*refused, connection_); },
                     {0x80040207, "Data for this pane and its substrate are not given at identical wavelengths.",
                      "QOR database manager"}));
  EXPECT_EQ(Value("SELECT count(*) FROM Pane WHERE name = 'refused';"), 0);
}

TEST_F(PaneInsertTest, AFailedStepLeavesNothingOfTheRecordAndRetrySucceeds) {
  struct Case {
    const char* table;
    std::string text;
  };
  const Case cases[] = {
      {"Pane", "The properties of float are not ok. Please check this file againts the required format."},
      {"Pane_integrated_data", "The broadband optical properties of float are not ok. The values may be unphysical."},
      {"Pane_spectral_data",
       "The spectral data of float is not ok. It may have duplicate wavelengths or unphysical values."},
  };
  for (const Case& c : cases) {
    testing::OpenDatabase db;
    QOR_DatabaseInterface dbi;
    db.RefuseInserts(c.table);
    auto pane = FloatPane("float");
    pane->Setsupplier("A new supplier");
    EXPECT_TRUE(RaisesWriteFailure([&] { dbi.InsertPane(*pane, db.Connection()); }, c.text + "\r\nthe disk is full"))
        << c.table;
    EXPECT_EQ(pane->id(), -1);
    EXPECT_EQ(db.Value("SELECT (SELECT count(*) FROM Pane) + (SELECT count(*) FROM Pane_integrated_data) +"
                       " (SELECT count(*) FROM Pane_spectral_data) + (SELECT count(*) FROM Suppliers) +"
                       " (SELECT count(*) FROM Groups);"),
              0)
        << c.table;
    db.AcceptInserts();
    dbi.InsertPane(*pane, db.Connection());
    EXPECT_EQ(pane->id(), 1);
  }
}

TEST_F(PaneInsertTest, AFailedAngleOfAReusedPaneLeavesThePaneAsItWasAndRetrySucceeds) {
  dbi_.InsertPane(*FloatPane("float", 0), connection_);
  const std::string before = Everything();
  db_.RefuseInserts("Pane_spectral_data");
  auto second = FloatPane("float", 30);
  EXPECT_TRUE(
      RaisesWriteFailure([&] { dbi_.InsertPane(*second, connection_); },
                         "The spectral data of float is not ok. It may have duplicate wavelengths or unphysical values."
                         "\r\nthe disk is full"));
  EXPECT_EQ(Everything(), before);
  db_.AcceptInserts();
  dbi_.InsertPane(*second, connection_);
  EXPECT_EQ(second->id(), 1);
  EXPECT_EQ(Value("SELECT count(*) FROM Pane_spectral_data WHERE angle = 30;"), 3);
}

TEST_F(PaneInsertTest, TheAnglesOfOnePaneWrittenAsOneRecordGoOrStayTogether) {
  const auto copyAngles = [&] {
    RecordTransaction pane(connection_);
    for (const std::int16_t angle : {0, 30, 60}) dbi_.InsertPane(*FloatPane("float", angle), connection_);
    pane.Commit();
  };
  db_.RefuseInserts("Pane_spectral_data", "NEW.angle = 60");
  EXPECT_THROW(copyAngles(), ado::Error);
  EXPECT_EQ(Everything(), "Pane=0 Pane_integrated_data=0 Pane_spectral_data=0 Groups=1 Suppliers=1 ");
  db_.AcceptInserts();
  copyAngles();  // the retry copies every angle again
  EXPECT_EQ(Everything(), "Pane=1 Pane_integrated_data=3 Pane_spectral_data=9 Groups=2 Suppliers=2 ");
}

// The numbers of the spectral rows of a pane file, read here independently of the program's reader:
// wavelength (micrometres), T, Rf, Rb per line.
std::vector<std::vector<double>> FileRows(const std::string& file) {
  std::ifstream in(std::string(QOR_PANE_FILES_DIR) + "/" + file);
  std::vector<std::vector<double>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;
    std::istringstream numbers(line);
    std::vector<double> row(4);
    numbers >> row[0] >> row[1] >> row[2] >> row[3];
    rows.push_back(row);
  }
  return rows;
}

TEST_F(PaneInsertTest, TheRealPaneFilesAreStoredInNanometresWithTheFilesValues) {
  ui::ScopedRecordingPresenter boxes;
  boxes->QueueAnswer(ui::IDYES);  // LOW-E_5.LOF has more points than its substrate CLEAR5.LOF: drop it
  boxes->QueueAnswer(ui::IDNO);
  for (const char* file : {"CLEAR_3.DAT", "CLEAR5.LOF", "LOW-E_5.LOF"}) {
    const auto pane = ParseSpectralFile(QOR_PANE_FILES_DIR, file);
    FillFileReferences(QOR_PANE_FILES_DIR, pane);
    dbi_.InsertPane(*pane, connection_);

    const auto expected = FileRows(file);
    ASSERT_GT(expected.size(), 100u) << file;
    ado::Recordset rows;
    rows.Open(connection_,
              "SELECT wavelength, transmission_outdoor, reflection_outdoor, reflection_indoor FROM Pane_spectral_data"
              " WHERE PaneID = ? ORDER BY wavelength;",
              {ado::Variant(pane->id())});
    std::size_t n = 0;
    for (; !rows.Eof(); rows.MoveNext(), ++n) {
      ASSERT_LT(n, expected.size()) << file;
      const ado::Fields& f = rows.GetFields();
      EXPECT_EQ(f.Item(0).ToDouble(), static_cast<float>(expected[n][0] * 1000)) << file << " row " << n;
      for (int column = 1; column < 4; ++column) {
        EXPECT_EQ(f.Item(column).ToDouble(), static_cast<float>(expected[n][column])) << file << " row " << n;
      }
    }
    EXPECT_EQ(n, expected.size()) << file;
  }
  EXPECT_EQ(boxes->Boxes().size(), 2u);
  EXPECT_EQ(Value("SELECT max(transmission_sub) FROM Pane_spectral_data;"), 0);
}

}  // namespace
}  // namespace qor::dbm
