/*
 * Pins down how a gas mix turns its four stored points into current values, and how it prints
 * those points. Each test takes a fresh mix without a table from one helper, so no test sees a
 * temperature that another has set. The report test sets no temperature, since the report prints
 * the stored points only.
 */
#include "data/gas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace qor::calc {

namespace {

// Conductivities of the edge cases: 0.020, 0.022, 0.024, 0.026 at -10, 0, 10, 20 degrees Celsius.
Gas Sample() {
  return Gas(nullptr, 4, "Sample", {0.020, 0.022, 0.024, 0.026}, {1.3, 1.2, 1.1, 1.0},
             {1.6e-5, 1.7e-5, 1.8e-5, 1.9e-5}, {1000, 1004, 1008, 1012});
}

}  // namespace

TEST(Gas, TemperatureInterpolatesLinearlyAndClampsAtBothEnds) {
  struct Case {
    double t, conductivity, density, viscosity, cp;
  };
  // At 17.5 the position is (17.5 + 10) * 0.1 = 2.75, so the conductivity is 0.25 * 0.024 + 0.75 *
  // 0.026 = 0.0255.
  const Case cases[] = {
      {-30, 0.020, 1.3, 1.6e-5, 1000}, {-10, 0.020, 1.3, 1.6e-5, 1000}, {-5, 0.021, 1.25, 1.65e-5, 1002},
      {0, 0.022, 1.2, 1.7e-5, 1004},   {5, 0.023, 1.15, 1.75e-5, 1006}, {10, 0.024, 1.1, 1.8e-5, 1008},
      {15, 0.025, 1.05, 1.85e-5, 1010}, {17.5, 0.0255, 1.025, 1.875e-5, 1011}, {20, 0.026, 1.0, 1.9e-5, 1012},
      {45, 0.026, 1.0, 1.9e-5, 1012},
  };
  Gas gas = Sample();
  for (const Case& c : cases) {
    gas.SetTemperature(c.t);
    EXPECT_NEAR(gas.Conductivity(), c.conductivity, 1e-12) << "t = " << c.t;
    EXPECT_NEAR(gas.Density(), c.density, 1e-12) << "t = " << c.t;
    // Viscosities are near 1e-5, so the tolerance is much tighter than for the other properties.
    EXPECT_NEAR(gas.Viscosity(), c.viscosity, 1e-17) << "t = " << c.t;
    EXPECT_NEAR(gas.Cp(), c.cp, 1e-9) << "t = " << c.t;
  }
}

TEST(Gas, TemperatureThatIsNotANumberGivesValuesThatAreNotNumbers) {
  Gas gas = Sample();
  gas.SetTemperature(std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(gas.Conductivity()));
  EXPECT_TRUE(std::isnan(gas.Density()));
  EXPECT_TRUE(std::isnan(gas.Viscosity()));
  EXPECT_TRUE(std::isnan(gas.Cp()));
  // Each call computes all values afresh from the stored points, so a valid temperature clears the
  // earlier not-a-number results.
  gas.SetTemperature(0);
  EXPECT_DOUBLE_EQ(gas.Conductivity(), 0.022);
}

TEST(Gas, ReportListsTheFourPropertiesAtTheStoredTemperatures) {
  std::ostringstream out;
  Sample().Report(out);
  const std::string expected =
      "                                    -10 oC           0 oC          10 oC          20 oC \n"
      "conduction                :            0.02          0.022          0.024          0.026\n"
      "dynamic viscosity         :         1.6e-05        1.7e-05        1.8e-05        1.9e-05\n"
      "density                   :             1.3            1.2            1.1              1\n"
      "CP                        :            1000           1004           1008           1012\n"
      "\n"
      "\n";
  EXPECT_EQ(out.str(), expected);
}

}  // namespace qor::calc
