// The window system's areas, its area-weighted results and its refusals, on records linked by hand
// to a frame, an environment and a transparent system with set results.

#include "system/window_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "system/testing/window_glazing_test_support.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

using Reference = ReferenceWindowSetup;

class ReferenceWindow : public ::testing::Test, public Reference {
protected:
  qor::ui::ScopedRecordingPresenter boxes;
};

TEST_F(ReferenceWindow, AreasAndPerimeterOfTheReferenceWindow) {
  window.area_frame = window.area_transparent_system = window.perimeter = 99;  // stored values are not inputs
  ASSERT_EQ(window.CalcAreas(), 1);
  EXPECT_NEAR(window.area_transparent_system.value(), 1.3184, 1e-12);
  EXPECT_NEAR(window.area_frame.value(), 0.5020, 1e-12);
  EXPECT_NEAR(window.perimeter.value(), 4.62, 1e-12);
  EXPECT_TRUE(boxes->Boxes().empty());
}

// Uw = (Ag Ug + Af Uf + lg psi) / (Ag + Af); for the reference window Uw = 0.724236 Ug + 0.386069 + 0.152274
// and gw = 0.724236 gg.
TEST_F(ReferenceWindow, UValueAndTransmittancesAreTheAreaWeightedClosedForm) {
  for (const double ug : {0.5, 1.1, 2.8, 5.8}) {
    glazing.uValue = ug;
    glazing.gValue = 0.4 + ug / 20;
    ASSERT_EQ(window.CalcAll(0, 1), 1);
    const double ag = 1.03 * 1.28, af = 1.23 * 1.48 - ag, lg = 2 * (1.03 + 1.28);
    EXPECT_NEAR(window.u_value.value(), (ag * ug + af * 1.4 + lg * 0.06) / (ag + af), 1e-12) << ug;
    EXPECT_NEAR(window.u_value.value(), 0.724236 * ug + 0.386069 + 0.152274, 1e-5) << ug;
    EXPECT_NEAR(window.g_value.value(), 0.724236 * *glazing.gValue, 1e-5) << ug;
  }
  const double f = 1.3184 / 1.8204;
  EXPECT_NEAR(window.transmission_solar.value(), f * 0.5, 1e-12);
  EXPECT_NEAR(window.transmission_visual.value(), f * 0.75, 1e-12);
  EXPECT_NEAR(window.transmission_uv.value(), f * 0.375, 1e-12);
  EXPECT_TRUE(boxes->Boxes().empty());
}

TEST_F(ReferenceWindow, AnalyticLimits) {
  // No frame width: the window is all glazing plus the edge loss along its outline.
  Reference bare(0.0);
  ASSERT_EQ(bare.window.CalcAll(0, 1), 1);
  EXPECT_EQ(bare.window.area_frame, 0.0);
  EXPECT_NEAR(bare.window.perimeter.value(), 2 * (1.23 + 1.48), 1e-12);
  EXPECT_NEAR(bare.window.u_value.value(), 1.1 + 0.06 * 2 * (1.23 + 1.48) / (1.23 * 1.48), 1e-12);
  EXPECT_NEAR(bare.window.g_value.value(), 0.6, 1e-12);
  // A frame as good as the glazing and no edge loss: the glazing's U-value whatever the frame width, and the
  // two areas always make up the window.
  for (const double frameWidth : {0.0, 0.1, 0.5, 0.6}) {
    Reference same(frameWidth, 1.1);
    same.window.psi_value = 0;
    ASSERT_EQ(same.window.CalcAll(0, 1), 1) << frameWidth;
    EXPECT_NEAR(same.window.u_value.value(), 1.1, 1e-12) << frameWidth;
    EXPECT_NEAR(same.window.area_frame.value() + same.window.area_transparent_system.value(), 1.23 * 1.48, 1e-12);
  }
  EXPECT_TRUE(boxes->Boxes().empty());
}

TEST_F(ReferenceWindow, TheTransparentSystemIsCalculatedOnceInTheWindowsEnvironmentWithTheFlags) {
  ASSERT_EQ(window.CalcAll(1, 0), 1);
  EXPECT_EQ(glazing.environmentBound, &environment);
  EXPECT_EQ(glazing.calculations, (std::vector<std::pair<int, int>>{{1, 0}}));
}

// A missing link or a frame that leaves no transparent area is refused before anything is computed:
// one message, the record unchanged, the transparent system not calculated.
TEST_F(ReferenceWindow, RefusalsLeaveTheRecordUnchanged) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const char* const geometry =
      "Frame width of Window System must be at least 0 and less than half its width and height !";
  const auto none = [](Window_system&) {};
  struct Case {
    const char* name;
    double frameWidth;
    std::function<void(Window_system&)> spoil;
    const char* text;
  };
  const Case cases[] = {
      {"no transparent system", 0.1, [](Window_system& w) { w.transparentSystem = nullptr; },
       "No Transparent System found for Window System !"},
      {"no environment", 0.1, [](Window_system& w) { w.environment = nullptr; },
       "No Environment found for Window System !"},
      {"no frame", 0.1, [](Window_system& w) { w.frame = nullptr; }, "No Frame found for Window System !"},
      {"half the width", 0.615, none, geometry},
      {"half the height", 0.1, [](Window_system& w) { w.height = 0.2; }, geometry},
      {"wider than the window", 0.8, none, geometry},
      {"negative", -0.1, none, geometry},
      {"not a number", nan, none, geometry},
      {"no size", 0.0, [](Window_system& w) { w.width = 0; }, geometry},
  };
  for (const Case& c : cases) {
    Reference r(c.frameWidth);
    Window_system& w = r.window;
    w.u_value = 7, w.g_value = 8, w.transmission_solar = 9;
    w.area_frame = 10, w.area_transparent_system = 11, w.perimeter = 12;
    c.spoil(w);
    boxes->Clear();
    EXPECT_EQ(w.CalcAll(0, 1), 0) << c.name;
    ASSERT_EQ(boxes->Boxes().size(), 1u) << c.name;
    EXPECT_EQ(boxes->Boxes()[0].text, c.text) << c.name;
    EXPECT_EQ(boxes->Boxes()[0].caption, "QOR error message");
    EXPECT_EQ(boxes->Boxes()[0].BoxIcon(), qor::ui::Icon::Warning);
    EXPECT_TRUE(r.glazing.calculations.empty()) << c.name;
    EXPECT_EQ(r.glazing.environmentBound, nullptr) << c.name;
    const std::optional<double> kept[] = {w.u_value,    w.g_value, w.transmission_solar, w.area_frame,
                                          w.area_transparent_system, w.perimeter};
    EXPECT_EQ(std::vector<std::optional<double>>(std::begin(kept), std::end(kept)),
              (std::vector<std::optional<double>>{7, 8, 9, 10, 11, 12}))
        << c.name;
  }
}

TEST_F(ReferenceWindow, AStackTheTransparentSystemRefusesLeavesTheRecordUnchanged) {
  glazing.invalidStack = true;
  window.u_value = 7;
  window.area_frame = 10;
  EXPECT_EQ(window.CalcAll(0, 1), 0);
  EXPECT_EQ(glazing.calculations.size(), 1u);
  EXPECT_EQ(window.u_value, 7);
  EXPECT_EQ(window.area_frame, 10);
  // After the transparent system's own message (the stand-in shows none), the window's names both.
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].text, "Window System " + std::to_string(window.Window_system_id) + " (" + window.name +
                                        "): its transparent system " + std::to_string(window.Transparent_system_id) +
                                        " (" + glazing.GetName() + ") cannot be calculated; the window system is not "
                                        "calculated");
}

TEST_F(ReferenceWindow, UsesEstimationOnlyWithFrameAndAnEstimatingSystem) {
  EXPECT_EQ(window.UsesEstimation(), 0);
  glazing.estimation = 1;
  EXPECT_EQ(window.UsesEstimation(), 1);
  window.frame = nullptr;
  EXPECT_EQ(window.UsesEstimation(), 0);
  window.frame = &frame;
  window.transparentSystem = nullptr;
  EXPECT_EQ(window.UsesEstimation(), 0);
}

TEST_F(ReferenceWindow, AnUpdateWithoutTableNamesItAndFails) {
  EXPECT_EQ(window.Update(), 0);
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].text, "Window_systemTable not available");
  EXPECT_EQ(boxes->Boxes()[0].caption, "Error");
}

}  // namespace

}  // namespace qor::calc
