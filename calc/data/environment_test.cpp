/*
 * Checks the fixed values of the standard environment and the exact text of a report. Both tests
 * pass a null table, which works because an Environment only stores that pointer, so no database
 * is needed.
 */
#include "data/environment.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qor::calc {

TEST(Environment, StandardEnvironmentHoldsTheFixedConditions) {
  const Environment standard = Environment::PrEN673(nullptr);
  EXPECT_EQ(standard.Id(), 1);
  EXPECT_EQ(standard.GetName(), "PrEN673");
  EXPECT_EQ(standard.TemperatureOutdoorAir(), 2.5);
  EXPECT_EQ(standard.TemperatureOutdoorRadiant(), 2.5);
  EXPECT_EQ(standard.TemperatureIndoorAir(), 17.5);
  EXPECT_EQ(standard.TemperatureIndoorRadiant(), 17.5);
  EXPECT_EQ(standard.RadiationSolarDirect(), 0.0);
  EXPECT_EQ(standard.ConvectionOutdoor(), 1000000.0);
  EXPECT_EQ(standard.ConvectionIndoor(), 1000000.0);
}

// The initializer follows the member order of EnvironmentValues, air before radiant: outdoors -5
// is the air and -7.25 the radiant temperature, which the report prints first. The indoor air
// starts at 21, and the expected 19.5 proves that the report uses the changed value. In the
// stream's default format -5.0 appears as -5.
TEST(Environment, ReportShowsTheTemperaturesSetInMemory) {
  EnvironmentValues values{-5.0, -7.25, 21.0, 20.5, 500.0, 23.0, 3.6};
  Environment environment(nullptr, 7, "Winter", values);
  environment.SetTemperatureIndoorAir(19.5);
  std::ostringstream out;
  environment.Report(out);
  const std::string expected =
      "--- Environment --- \n"
      "\n"
      " name                               : Winter\n"
      " id                                 : 7\n"
      "\n"
      " radiant temperature outdoor        : -7.25 [oC] \n"
      " air temperature outdoor            : -5 [oC] \n"
      " radiant temperature indoor         : 20.5 [oC] \n"
      " air temperature indoor             : 19.5 [oC] \n"
      "\n"
      " Solar radiation                    : 500 [W/m2] \n"
      " Convection coeff. outdoor          : 23 [W/(m2.K)] \n"
      " Convection coeff. indoor           : 3.6 [W/(m2.K)] \n"
      "\n"
      "\n";
  EXPECT_EQ(out.str(), expected);
}

}  // namespace qor::calc
