// The shading kinds without a database: the kind a row selects, the thermal resistance, the slat angle
// the layers read, the profile order of the slat model, and the slat values each method is given.

#include <gtest/gtest.h>

#include "optics/shading_measured.h"
#include "optics/shading_model.h"
#include "optics/shading_table.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

TEST(ShadingKinds, TheFlagsOfTheRowSelectTheKind) {
  EXPECT_EQ(SelectShadingKind(0, 0), ShadingKind::Model);
  EXPECT_EQ(SelectShadingKind(0, -1), ShadingKind::SpectralModel);
  EXPECT_EQ(SelectShadingKind(-1, 0), ShadingKind::Measured);
  EXPECT_EQ(SelectShadingKind(1, 1), ShadingKind::SpectralMeasured);
  EXPECT_NE(dynamic_cast<SpectralModelShading*>(MakeShading(ShadingKind::SpectralModel).get()), nullptr);
  EXPECT_NE(dynamic_cast<SpectralMeasuredShading*>(MakeShading(ShadingKind::SpectralMeasured).get()), nullptr);
}

TEST(ShadingKinds, ThermalResistanceNeedsAConductionOfAtLeastOneMillionth) {
  qor::ui::ScopedRecordingPresenter boxes;
  Shading_I shading;
  shading.thickness = 2;
  shading.conduction = 1e-6;
  EXPECT_DOUBLE_EQ(shading.ThermalResistance(), 2 * 0.001 / 1e-6);
  shading.conduction = 0.9e-6;
  EXPECT_EQ(shading.ThermalResistance(), 0);
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].text, "Conduction of shading is too small");
}

TEST(ShadingKinds, SlatAngleIsTheWholeDegreesOfAModelAnd1000ForAMeasuredShading) {
  Shading_I model;
  model.angle = 45.9;
  EXPECT_EQ(model.SlatAngle(), 45);
  model.angle = -30.5;
  EXPECT_EQ(model.SlatAngle(), -30);
  MeasuredShading measured;
  measured.measured = -1;
  measured.angle = 45;
  EXPECT_EQ(measured.SlatAngle(), 1000);
}

TEST(ShadingKinds, GridIndicesMapToProfilePositionsFrom90DownToMinus90) {
  // Grid 1..10 are 0..90 degrees, 11..19 are -10..-90; position p stands for 90 - 10 p degrees.
  for (int m = 1; m <= 19; ++m) {
    const int angle = m <= 10 ? 10 * (m - 1) : -10 * (m - 10);
    EXPECT_EQ(Shading::ProfileIndex(m), (90 - angle) / 10) << m;
  }
}

TEST(ShadingKinds, EachMethodIsGivenTheSlatFacesItNeeds) {
  qor::ui::ScopedRecordingPresenter boxes;
  Shading_I shading;
  shading.Sol_refl_slat_surf_outd = 0.5;
  shading.Sol_refl_slat_surf_ind = 0.3;
  shading.Sol_refl_slat_surf_outd_BB = 0.1;
  shading.Sol_refl_slat_surf_ind_BB = 0.2;
  shading.Sol_transm_slat_surf = 0.15;
  shading.Sol_transm_slat_surf_BB = 0.05;
  const ViewFactorInput vf = shading.ViewFactorInputs(1, OpticalPropertySet::kBandRow);
  EXPECT_FLOAT_EQ(vf.absorptanceOutdoorFace, 1 - 0.5 - 0.1 - 0.15 - 0.05);
  EXPECT_FLOAT_EQ(vf.absorptanceIndoorFace, 1 - 0.3 - 0.2 - 0.15 - 0.05);
  EXPECT_FLOAT_EQ(vf.transmittance, 0.2f);
  const RayTracingInput rt = shading.RayTracingInputs(1, OpticalPropertySet::kBandRow);
  EXPECT_EQ(rt.outdoorFace, (qor::shading::FaceOpticsLine{0.05f, 0.15f, 0.1f, 0.5f, 0.2f, 0.6f}));
  EXPECT_EQ(rt.indoorFace, (qor::shading::FaceOpticsLine{0.05f, 0.15f, 0.2f, 0.3f, 0.2f, 0.5f}));
  // Other bands read their own columns; an unknown band reads nothing.
  EXPECT_EQ(shading.SlatReflectanceBD(2, 2, OpticalPropertySet::kBandRow), 0);
  EXPECT_EQ(shading.SlatTransmittanceBB(4, 1, OpticalPropertySet::kBandRow), 0);
  EXPECT_TRUE(boxes->Boxes().empty());
  // A face that would send back more than it receives is scaled to a sum of 1, negatives read 0.
  shading.Sol_refl_slat_surf_outd = 1.6;
  shading.Sol_transm_slat_surf_BB = -0.05;
  const SlatFace face = shading.SlatFaceValues(1, 2, OpticalPropertySet::kBandRow);
  EXPECT_NEAR(face.R_BD + face.R_BB + face.T_BD + face.T_BB, 1.0, 1e-12);
  EXPECT_EQ(face.T_BB, 0);
  EXPECT_NEAR(face.R_BD / face.R_BB, 16, 1e-9);
  EXPECT_EQ(boxes->Boxes().size(), 1u);
}

}  // namespace

}  // namespace qor::calc
