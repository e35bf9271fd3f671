#include "system/long_wave_exchange.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "data/testing/table_test_support.h"
#include "matrix/matrix_error.h"
#include "ui/message_box.h"

namespace qor::calc {
namespace {

constexpr double kSigma = 5.6703e-8;

double Kelvin4(double celsius) { return std::pow(celsius + 273.0, 4); }

// Long-wave properties of one layer: emissivity of its outdoor and indoor face, transmittance.
struct IrLayer {
  double emissivityOutdoor, emissivityIndoor, t;
};
constexpr IrLayer kIrGap{0.0, 0.0, 1.0};

LongWaveExchange MakeExchange(const std::vector<IrLayer>& layers) {
  LongWaveExchange exchange;
  EXPECT_TRUE(exchange.Init(static_cast<int>(layers.size())));
  for (std::size_t d = 0; d < layers.size(); ++d) {
    const IrLayer& l = layers[d];
    exchange.SetLayer(int(d) + 1, 1 - l.emissivityOutdoor - l.t, 1 - l.emissivityIndoor - l.t, l.t, l.t);
  }
  EXPECT_TRUE(exchange.BuildFactors());
  return exchange;
}

Vector Temperatures(const std::vector<float>& values) {
  Vector t(static_cast<int>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) t(int(i) + 1) = values[i];
  return t;
}

TEST(LongWaveExchange, BlackBodyEmissionAtZeroCelsius) {
  EXPECT_NEAR(BlackBodyEmission(0.0, 1.0), 314.96, 0.005);
  EXPECT_DOUBLE_EQ(BlackBodyEmission(20.0, 0.5), 0.5 * kSigma * Kelvin4(20.0));
}

TEST(LongWaveExchange, OpaqueLayerBetweenItsEnvironments) {
  LongWaveExchange exchange = MakeExchange({{0.84, 0.84, 0.0}});
  const int N = 2;
  const Matrix& f = exchange.FactorMatrix();
  EXPECT_FLOAT_EQ(f(N + 1, 1), 0.84f);
  EXPECT_FLOAT_EQ(f(N + 1, N + 1), 0.16f);  // reflected back out
  EXPECT_EQ(f(1, N + 1), 1.0f);
  EXPECT_EQ(f(N, N + 2), 1.0f);

  // Nodes: 1 outdoor face, 2 centre, 3 indoor face, 4 outdoor air, 5 outdoor radiant, 6 indoor.
  const Vector t = Temperatures({5, 8, 12, 0, -10, 20});
  exchange.BuildExchange(t);
  exchange.BuildConductances(t);
  const double outdoorToFace = 0.84 * kSigma * (Kelvin4(-10) - Kelvin4(5));
  EXPECT_NEAR(exchange.ExchangeMatrix()(N + 1, 1), outdoorToFace, 1e-4);
  EXPECT_NEAR(exchange.Conductances()(1, 5), std::fabs(outdoorToFace) / 15.0, 1e-5);
  EXPECT_EQ(exchange.Conductances()(5, 1), exchange.Conductances()(1, 5));
  EXPECT_NEAR(exchange.SumB(), outdoorToFace, 1e-4);
  EXPECT_NEAR(exchange.SumA(), 0.84 * kSigma * (Kelvin4(20) - Kelvin4(12)), 1e-4);
}

// Two faces across a gap: the radiative coefficient of two parallel grey surfaces.
TEST(LongWaveExchange, RadiativeCoefficientOfTwoFacesAcrossAGap) {
  const double e1 = 0.84, e2 = 0.10;
  LongWaveExchange exchange = MakeExchange({{0.84, e1, 0.0}, kIrGap, {e2, 0.84, 0.0}});
  // The faces across the gap are nodes 3 and 5.
  const Vector t = Temperatures({0, 0.5, 1, 7, 13, 14, 15, 0, 0, 20});
  exchange.BuildExchange(t);
  exchange.BuildConductances(t);
  const double t1 = 1 + 273.0, t2 = 13 + 273.0;
  const double hr = kSigma * (t1 * t1 + t2 * t2) * (t1 + t2) / (1 / e1 + 1 / e2 - 1);
  EXPECT_NEAR(exchange.Conductances()(3, 5), hr, 1e-5 * hr);
}

// Temperatures counted from a reference: the inner pane and the room 1e-4 K above the rest, all near
// 21 degrees. The faces across the gap exchange h_r times 1e-4, h_r that of two parallel grey surfaces
// at 21 degrees, to the single precision of the exchange itself, not to the rounding of emissions of
// 400 W/m2 (3e-5 W/m2, half the exchange).
TEST(LongWaveExchange, ASmallDifferenceCountedFromAReferenceKeepsItsDigits) {
  const double e1 = 0.84, e2 = 0.10, reference = 21, difference = 1e-4;
  LongWaveExchange exchange = MakeExchange({{0.84, e1, 0.0}, kIrGap, {e2, 0.84, 0.0}});
  const float d = static_cast<float>(difference);
  const Vector t = Temperatures({0, 0, 0, 0, d, d, d, 0, 0, d});
  exchange.BuildExchange(t, reference);
  exchange.BuildConductances(t);
  const double k = reference + 273.0;
  const double hr = kSigma * 4 * k * k * k / (1 / e1 + 1 / e2 - 1);
  // Faces 2 and 5, the nodes 3 and 5.
  EXPECT_NEAR(exchange.ExchangeMatrix()(5, 2), hr * difference, 1e-5 * hr * difference);
  EXPECT_NEAR(exchange.Conductances()(3, 5), hr, 1e-5 * hr);
  EXPECT_NEAR(ExcessEmission(20.0, 0.0, 0.5), BlackBodyEmission(20.0, 0.5) - BlackBodyEmission(0.0, 0.5), 1e-9);
}

// At one temperature everywhere nothing is exchanged (the factors obey reciprocity) and no
// conductance is formed, whatever the layers.
TEST(LongWaveExchange, NothingIsExchangedAtOneTemperature) {
  LongWaveExchange exchange = MakeExchange({{0.84, 0.3, 0.1}, kIrGap, {0.6, 0.84, 0.25}, kIrGap, {0.84, 0.84, 0}});
  const Vector t(14);  // all nodes at 0 degrees
  exchange.BuildExchange(t);
  exchange.BuildConductances(t);
  for (int i = 1; i <= 12; ++i)
    for (int j = 1; j <= 12; ++j) EXPECT_NEAR(exchange.ExchangeMatrix()(i, j), 0.0, 1e-4) << i << "," << j;
  for (int i = 1; i <= 14; ++i)
    for (int j = 1; j <= 14; ++j) EXPECT_EQ(exchange.Conductances()(i, j), 0.0f) << i << "," << j;
}

// Through an IR-transmitting layer the two environments exchange radiation directly: each of them
// counts that exchange, and what both give up is what the layer gains.
TEST(LongWaveExchange, EnvironmentFluxesIncludeTheirMutualExchange) {
  const double e1 = 0.84, e2 = 0.1, tau = 0.2;
  LongWaveExchange exchange = MakeExchange({{e1, e2, tau}});
  const double to = -5, t1 = 5, t2 = 8, ti = 20;
  const Vector t = Temperatures({float(t1), 6, float(t2), 0, float(to), float(ti)});
  exchange.BuildExchange(t);
  const double direct = tau * kSigma * (Kelvin4(to) - Kelvin4(ti));
  const double outdoorFace = e1 * kSigma * (Kelvin4(to) - Kelvin4(t1));
  const double indoorFace = e2 * kSigma * (Kelvin4(ti) - Kelvin4(t2));
  EXPECT_NEAR(exchange.SumB(), outdoorFace + direct, 1e-4);
  EXPECT_NEAR(exchange.SumA(), indoorFace - direct, 1e-4);
  EXPECT_NEAR(exchange.SumA() + exchange.SumB(), outdoorFace + indoorFace, 1e-4);
}

// A face of emissivity 0 on an IR-opaque layer is a perfect mirror: it emits and absorbs nothing, so it
// exchanges no long-wave radiation with any surface, and two of them facing each other close a cavity
// whose irradiance is undetermined. The exchange is well posed for all of them, and what the other
// surfaces emit is still absorbed somewhere or reaches an environment.
TEST(LongWaveExchange, FacesOfEmissivityZeroExchangeNothingAndNeedNoSingularSolve) {
  struct Case {
    const char* name;
    std::vector<IrLayer> layers;
    bool gapAcrossMirror;  // the gap of a double glazing has a face of emissivity 0
  };
  const Case cases[] = {
      {"two faces of emissivity 0 across a gap", {{0.84, 0, 0}, kIrGap, {0, 0.84, 0}}, true},
      {"one face of emissivity 0 across a gap", {{0.84, 0, 0}, kIrGap, {0.84, 0.84, 0}}, true},
      {"mirrors on both sides of an IR-clear layer", {{0.84, 0, 0}, kIrGap, {0, 0, 1}, kIrGap, {0, 0.84, 0}}, false},
      {"a middle pane of emissivity 0 on both faces",
       {{0.84, 0.84, 0}, kIrGap, {0, 0, 0}, kIrGap, {0.84, 0.84, 0}},
       false},
      {"a single pane of emissivity 0 on both faces", {{0, 0, 0}}, false},
  };
  ui::ScopedRecordingPresenter boxes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetMatrixMessages();
    LongWaveExchange exchange = MakeExchange(c.layers);
    const int n = static_cast<int>(c.layers.size()), N = 2 * n;
    // Every layer node at its own temperature; the environments at -10 and 20 degrees.
    std::vector<float> values;
    for (int node = 1; node <= 2 * n + 1; ++node) values.push_back(static_cast<float>(node));
    values.insert(values.end(), {0, -10, 20});
    const Vector t = Temperatures(values);
    exchange.BuildExchange(t);
    exchange.BuildConductances(t);
    const auto emissivity = [&](int surface) {
      if (surface > N) return 1.0;
      const IrLayer& l = c.layers[static_cast<std::size_t>(surface + 1) / 2 - 1];
      return surface % 2 == 1 ? l.emissivityOutdoor : l.emissivityIndoor;
    };
    for (int i = 1; i <= N + 2; ++i) {
      double emitted = 0;
      for (int j = 1; j <= N + 2; ++j) {
        emitted += exchange.FactorMatrix()(i, j);
        if (emissivity(i) == 0 || emissivity(j) == 0) {
          EXPECT_EQ(exchange.ExchangeMatrix()(i, j), 0.0f) << i << "," << j;
        }
      }
      if (emissivity(i) > 0) {
        EXPECT_NEAR(emitted, 1.0, 1e-5) << i;
      }
    }
    if (c.gapAcrossMirror) {
      EXPECT_EQ(exchange.Conductances()(3, 5), 0.0f);
    }
    // The outdoor face of an opaque outer layer against the outdoor environment: e sigma (Te^4 - T^4).
    const double e = c.layers.front().emissivityOutdoor;
    EXPECT_NEAR(exchange.ExchangeMatrix()(N + 1, 1), e * kSigma * (Kelvin4(-10) - Kelvin4(1)), 1e-4);
    EXPECT_EQ(Texts(boxes->Boxes()), std::vector<std::string>{});
  }
}

// Radiation that can enter a closed cavity of mirrors but never leave it (a layer that transmits only
// inwards) accumulates for ever: that stack has no solution, and the solve says so.
TEST(LongWaveExchange, ACavityThatRadiationEntersButNeverLeavesIsSingular) {
  ui::ScopedRecordingPresenter boxes;
  ResetMatrixMessages();
  LongWaveExchange exchange;
  ASSERT_TRUE(exchange.Init(2));
  exchange.SetLayer(1, 0.2, 1.0, 0.5, 0.0);
  exchange.SetLayer(2, 1.0, 0.16, 0.0, 0.0);
  EXPECT_FALSE(exchange.BuildFactors());
  EXPECT_EQ(Texts(boxes->Boxes()), (std::vector<std::string>{"\nSingular matrix", " and incompatible system"}));
}

}  // namespace
}  // namespace qor::calc
