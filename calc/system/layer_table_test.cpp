// The layer table against a database of the one schema: stack order, links to gas mixes and panes,
// the values a row gives its layer, and the layers whose element is not there.

#include "system/layer_table.h"

#include <gtest/gtest.h>

#include "data/gas.h"
#include "data/library_state.h"
#include "entry/qor_db.h"
#include "system/layer_checks.h"
#include "system/testing/layer_test_support.h"
#include "data/testing/table_test_support.h"
#include "test_database.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

const char* kLinkedRows =
    "INSERT INTO Gas_mix (Gas_mix_id, name, conduction1, conduction2, conduction3, conduction4, density1, density2, "
    "density3, density4, dynvisc1, dynvisc2, dynvisc3, dynvisc4, Cp1, Cp2, Cp3, Cp4) VALUES "
    "(2, 'Argon', 1.584e-2, 1.634e-2, 1.684e-2, 1.734e-2, 1.829, 1.762, 1.699, 1.640, "
    "2.038e-5, 2.101e-5, 2.164e-5, 2.228e-5, 519, 519, 519, 519);"
    "INSERT INTO Pane (PaneID, name, thickness, conduction, single_layer, Ra) VALUES (1, 'Float 4 mm', 4, 1, -1, 98);"
    "INSERT INTO Pane_integrated_data (PaneID, angle, reflection_solar_outdoor, transmission_solar_outdoor) "
    "VALUES (1, 0, 0.08, 0.82);";

std::string DemoRows() {
  std::string rows;
  for (const char* file : {"gases.sql", "panes.sql", "transparent_systems.sql"}) {
    rows += qor::dbbuild::ReadSqlFile(std::string(QOR_DEMO_DIR) + "/" + file).text;
  }
  return rows;
}

// A database with the rows, made the running call's, and the settings of the call.
class Call {
public:
  explicit Call(const std::string& rows, SettingsRow settings = {}, bool linkedRows = true)
      : database_((linkedRows ? kLinkedRows : "") + rows), db_(database_.Path().string()), current_(db_),
        settings_(settings) {}
  LayerTable* Layers() { return db_.Layers().get(); }

private:
  qor::dbbuild::TestDatabase database_;
  QorDB db_;
  CurrentCall current_;
  ScopedSettings settings_;
};

std::vector<int> Ids(const std::vector<Layer*>& layers) {
  std::vector<int> ids;
  for (const Layer* layer : layers) ids.push_back(layer->Layer_id);
  return ids;
}

TEST(LayerTable, LayersComeInStackOrderWhateverOrderTheQueryDelivers) {
  qor::ui::ScopedRecordingPresenter boxes;
  // A query that delivers its rows backwards.
  Call call(
      "DROP VIEW LayerQ;"
      "CREATE VIEW LayerQ AS SELECT Transparent_system_id, Layer_id, type, Gas_mix_id, gap_thickness, Pane_id, "
      "absorbtion_fraction, temperature, flipped, width_opening_bottom, width_opening_top, width_opening_side, "
      "to_indoor, from_outdoor, from_indoor, from_layer, flux, Shading_id FROM Layer "
      "ORDER BY Transparent_system_id, Layer_id DESC;"
      "INSERT INTO Layer (Transparent_system_id, Layer_id, type, Pane_id, Gas_mix_id, gap_thickness) VALUES "
      "(7, 1, 'Pane', 1, 0, 0), (7, 2, 'Gap', 0, 2, 16), (7, 3, 'Pane', 1, 0, 0), (8, 1, 'Pane', 1, 0, 0);");
  auto layers = GetLayers(7, call.Layers());
  ASSERT_TRUE(layers);
  EXPECT_EQ(Ids(*layers), (std::vector<int>{1, 2, 3}));
  const Layer& gap = *(*layers)[1];
  EXPECT_EQ(gap.Type(), "Gap");
  EXPECT_EQ(gap.GetName(), "Argon");
  EXPECT_EQ(gap.Thickness(), 16);
  EXPECT_EQ((*layers)[0]->GetName(), "Float 4 mm");
  EXPECT_EQ((*layers)[0]->pane, (*layers)[2]->pane);  // one pane record for both layers
  EXPECT_EQ(CheckLayerInputs(*layers, 1, 1), 0);
  // Asked again: the same layers, linked the same way.
  auto again = GetLayers(7, call.Layers());
  EXPECT_EQ(*again, *layers);
  EXPECT_EQ(gap.Type(), "Gap");
  EXPECT_TRUE(boxes->Boxes().empty());
}

TEST(LayerTable, RowValuesBecomeTheLayersFields) {
  qor::ui::ScopedRecordingPresenter boxes;
  Call call(
      "INSERT INTO Layer (Transparent_system_id, Layer_id, type, Pane_id, Gas_mix_id, gap_thickness, flipped, "
      "width_opening_bottom, width_opening_top, width_opening_side, to_indoor, from_outdoor, from_indoor, from_layer, "
      "flux, temperature, absorbtion_fraction) VALUES "
      "(1, 1, 'Pane', 1, 2, 30, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),"
      "(1, 2, 'Gap', 1, 2, 20, 0, 10, 12, 3, 1, 1, 0, 'x', 5, 12.5, 0.25),"
      "(1, 3, 'Pane', 1, 2, 30, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);");
  auto layers = GetLayers(1, call.Layers());
  ASSERT_TRUE(layers);
  ASSERT_EQ(layers->size(), 3u);
  const Layer& pane = *(*layers)[0];
  EXPECT_EQ(pane.flipped, 1);      // -1 (yes) counts as flipped
  EXPECT_EQ(pane.Gas_mix_id, 0);   // read for gaps only
  EXPECT_EQ(pane.gap_thickness, 0);
  EXPECT_EQ((*layers)[2]->flipped, 1);
  const Layer& gap = *(*layers)[1];
  EXPECT_EQ(gap.flipped, 0);
  EXPECT_EQ(gap.Pane_id, 0);  // read for panes only
  EXPECT_EQ(gap.width_opening_bottom, 10);
  EXPECT_EQ(gap.width_opening_top, 12);
  EXPECT_EQ(gap.width_opening_side, 3);
  EXPECT_EQ(gap.ToIndoor(), 1);
  EXPECT_EQ(gap.FromOutdoor(), 1);
  EXPECT_EQ(gap.FromLayer(), 0);  // a text gives no source gap
  EXPECT_EQ(gap.flux, 5);
  EXPECT_EQ(gap.temperature, 12.5);
  EXPECT_EQ(gap.absorbtion_fraction, 0.25);
  EXPECT_EQ(gap.VentilationKind(), 2);
  EXPECT_TRUE(boxes->Boxes().empty());

  EXPECT_EQ(call.Layers()->FindByIdStatement(),
            "SELECT Transparent_system_id, Layer_id, type, Gas_mix_id, gap_thickness, Pane_id, absorbtion_fraction, "
            "temperature, flipped, width_opening_bottom, width_opening_top, width_opening_side, to_indoor, "
            "from_outdoor, from_indoor, from_layer, flux, Shading_id FROM LayerQ  WHERE Transparent_system_id = %d "
            "AND Layer_id = %d ORDER BY Layer_id;");
  EXPECT_EQ(call.Layers()->UpdateStatement(),
            "UPDATE LayerQ SET gap_thickness = %f, absorbtion_fraction = %f, temperature = %f, flipped = %f WHERE "
            "Transparent_system_id = %d AND Layer_id = %d;");
  (*layers)[1]->temperature = 30;
  EXPECT_EQ(call.Layers()->Update(*(*layers)[1]), 1);
}

// The values of a layer row as its layer reads them: a NULL in a column that the layer computes with
// is its fault; a NULL in a column it does not compute with reads as 0, and a text in from_layer as no
// source, without a fault; a value that cannot be read or breaks its physics is the layer's fault,
// without a box: the system that uses the layer shows it.
TEST(LayerTable, ALayerRowReadsItsValuesOrNotesTheFirstThatCannotBeUsed) {
  struct Case {
    const char* type;
    const char* set;
    std::string fault;  // empty: none
  };
  const Case cases[] = {
      {"Gap", "absorbtion_fraction = NULL, from_layer = NULL, Pane_id = NULL, Shading_id = NULL, flipped = NULL", ""},
      {"Gap", "from_layer = 'above'", ""},
      {"Gap", "flux = NULL", "flux NULL is not a number"},
      {"Gap", "width_opening_top = NULL", "width_opening_top NULL is not a number"},
      {"Gap", "temperature = NULL", "temperature NULL is not a number"},
      {"Gap", "Gas_mix_id = NULL", "Gas_mix_id NULL is not a number"},
      {"Gap", "from_indoor = NULL", "from_indoor NULL is not a number"},
      {"Gap", "temperature = -273.15", "temperature -273.15 is not above absolute zero (-273.15 degrees)"},
      {"Gap", "temperature = 100.5", "temperature 100.5 is outside the range of the calculation (-100 to 100 degrees)"},
      {"Gap", "temperature = -100", ""},
      {"Gap", "flux = 'x'", "flux 'x' is not a number"},
      {"Gap", "flux = -0.5", "flux -0.5 is negative"},
      {"Gap", "width_opening_side = -1e999", "width_opening_side -inf is not a finite number"},
      {"Gap", "gap_thickness = 4e38", "gap_thickness 4e+38 is beyond the range of the calculation"},
      {"Gap", "from_layer = 1e300", "from_layer 1e+300 is not a whole number"},
      {"Gap", "Gas_mix_id = 'argon'", "Gas_mix_id 'argon' is not a whole number"},
      {"Pane", "flipped = 1e999", ""},  // a yes/no column: any number other than 0 is yes
      {"Pane", "flux = NULL, temperature = NULL, width_opening_bottom = NULL, Gas_mix_id = NULL", ""},
      {"Pane", "flipped = NULL", "flipped NULL is not a number"},
      {"Pane", "Pane_id = NULL", "Pane_id NULL is not a number"},
      {"Shading", "Shading_id = 'blind'", "Shading_id 'blind' is not a whole number"},
      // The first column that fails, in the order of the row.
      {"Gap", "flux = 'x', gap_thickness = 'y'", "gap_thickness 'y' is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + ": " + c.set);
    qor::ui::ScopedRecordingPresenter boxes;
    Call call(std::string("INSERT INTO Layer (Transparent_system_id, Layer_id, type, Gas_mix_id, gap_thickness, "
                          "flux, temperature) VALUES (1, 2, '") +
              c.type + "', 2, 16, 3, 10);UPDATE Layer SET " + c.set + ";");
    auto layers = GetLayers(1, call.Layers());
    ASSERT_TRUE(layers);
    ASSERT_EQ(layers->size(), 1u);
    const Layer& layer = *layers->front();
    EXPECT_EQ(layer.fault ? layer.fault->Text() : "", c.fault);
    EXPECT_TRUE(boxes->Boxes().empty());
  }
}

TEST(LayerTable, UnderOnlyCenNoGapIsVentilated) {
  qor::ui::ScopedRecordingPresenter boxes;
  Call call(
      "INSERT INTO Layer (Transparent_system_id, Layer_id, type, Gas_mix_id, gap_thickness, width_opening_bottom, "
      "width_opening_top, flux) VALUES (1, 2, 'Gap', 2, 20, 10, 10, 5);",
      {.OnlyCen = 1});
  auto layers = GetLayers(1, call.Layers());
  ASSERT_EQ(layers->size(), 1u);
  const Layer& gap = *(*layers)[0];
  EXPECT_EQ(gap.width_opening_bottom + gap.width_opening_top + gap.width_opening_side + gap.flux, 0);
  EXPECT_EQ(gap.VentilationKind(), 0);
}

TEST(LayerTable, LayersWhoseElementIsMissingAreReportedOnceByTheCheck) {
  qor::ui::ScopedRecordingPresenter boxes;
  Call call(
      "INSERT INTO Layer (Transparent_system_id, Layer_id, type, Pane_id, Gas_mix_id, gap_thickness, Shading_id) "
      "VALUES (1, 1, 'Pane', 1, 0, 0, 0), (1, 2, 'Gap', 0, 9, 16, 0), (1, 3, 'Pane', 4, 0, 0, 0),"
      "(2, 1, 'Shading', 0, 0, 0, 3);");
  auto layers = GetLayers(1, call.Layers());
  ASSERT_EQ(layers->size(), 3u);
  EXPECT_EQ((*layers)[1]->Type(), "");  // the gas mix 9 does not exist
  EXPECT_EQ((*layers)[2]->Type(), "");  // nor the pane 4
  EXPECT_TRUE(boxes->Boxes().empty());  // not reported while linked
  EXPECT_EQ(CheckLayerInputs(*layers, 1, 1), 1);
  EXPECT_EQ(Texts(boxes->Boxes()), std::vector<std::string>{"Layer 2 of Transparent System: gas mix 9 not found !"});
  EXPECT_EQ(boxes->Boxes()[0].caption, "QOR error message");

  // A shading that is not there leaves its layer without element, too.
  auto shaded = GetLayers(2, call.Layers());
  ASSERT_EQ(shaded->size(), 1u);
  EXPECT_EQ((*shaded)[0]->Type(), "");
  EXPECT_EQ((*shaded)[0]->declaredType, "Shading");
}

TEST(LayerTable, ShadingLayersLinkToTheirShading) {
  qor::ui::ScopedRecordingPresenter boxes;
  Call call(
      "INSERT INTO Shading (Shading_id, name, typeID, thickness, conduction, emissivity_slat_surf_outd, "
      "emissivity_slat_surf_ind, measured, spectral, Sol_refl_slat_surf_outd, Sol_refl_slat_surf_ind) VALUES "
      "(3, 'Roller blind', 1, 0.5, 0.1, 0.85, 0.85, 0, 0, 0.55, 0.55);"
      "INSERT INTO Layer (Transparent_system_id, Layer_id, type, Shading_id, flipped) VALUES (2, 1, 'Shading', 3, 1);");
  auto layers = GetLayers(2, call.Layers());
  ASSERT_EQ(layers->size(), 1u);
  const Layer& blind = *(*layers)[0];
  EXPECT_EQ(blind.Type(), "Shading");
  ASSERT_NE(blind.shading, nullptr);
  EXPECT_EQ(blind.GetName(), "Roller blind");
  EXPECT_EQ(blind.Thickness(), 0.5);
  EXPECT_EQ(blind.IsFlipped(), 1);
  EXPECT_EQ(calcContext.Count(), 19);  // loading a shading switches the grid
}

TEST(LayerTable, DemoSystemsAreCompleteAndTheirGapsFollowEn673) {
  qor::ui::ScopedRecordingPresenter boxes;
  Call call(DemoRows(), {.OnlyCen = 1}, false);
  // h_g of EN 673 for 15 K at a mean of 10 degrees: air 16 mm, argon 16 mm, krypton 12 mm, air 12 mm.
  const struct {
    int system;
    std::size_t count;
    double hg;
  } cases[] = {{1, 3, 1.6136}, {2, 3, 1.1597}, {3, 3, 0.9580}, {4, 5, 2.0800}, {5, 5, 1.1597},
               {6, 5, 0.9580}, {7, 3, 1.1597}, {8, 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    auto layers = GetLayers(c.system, call.Layers());
    ASSERT_TRUE(layers);
    ASSERT_EQ(layers->size(), c.count);
    EXPECT_EQ(CheckLayerInputs(*layers, 1.2, 1.5), 0);
    for (std::size_t k = 0; k < c.count; ++k) {
      Layer& layer = *(*layers)[k];
      EXPECT_EQ(layer.Type(), k % 2 ? "Gap" : "Pane");
      if (k % 2 && c.hg > 0) {
        EXPECT_NEAR(layer.GapConductance(2.5, 17.5, 0), c.hg, 1e-4 * c.hg);
      }
    }
  }
  // The coating of the low-e pane faces the gap; under OnlyCen the exhaust-air gap is not ventilated.
  LayerIr ir;
  (*GetLayers(7, call.Layers()))[2]->IrProperties(ir);
  EXPECT_LT(ir.emissivityOutdoor, 0.2);
  EXPECT_EQ((*GetLayers(8, call.Layers()))[1]->VentilationKind(), 0);
  EXPECT_TRUE(boxes->Boxes().empty());
}

TEST(LayerTable, DemoExhaustAirGapIsForcedFromIndoors) {
  qor::ui::ScopedRecordingPresenter boxes;
  Call call(DemoRows(), {}, false);
  auto layers = GetLayers(8, call.Layers());
  ASSERT_EQ(layers->size(), 3u);
  const Layer& gap = *(*layers)[1];
  EXPECT_EQ(gap.VentilationKind(), 1);
  EXPECT_NE(gap.FromIndoor(), 0);
  EXPECT_EQ(gap.ToIndoor(), 0);
  EXPECT_EQ(CheckLayerInputs(*layers, 1.2, 1.5), 0);
}

TEST(LayerTable, NoRowsGiveAnEmptyListAndNoTableNoList) {
  qor::ui::ScopedRecordingPresenter boxes;
  Call call("");
  auto none = GetLayers(5, call.Layers());
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  EXPECT_TRUE(boxes->Boxes().empty());
  EXPECT_FALSE(GetLayers(5, nullptr));
  EXPECT_EQ(Texts(boxes->Boxes()), std::vector<std::string>{"LayerTable not available"});
}

}  // namespace

}  // namespace qor::calc
