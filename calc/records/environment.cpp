/*
 * Holds the boundary conditions on both sides of a construction, offers one ready-made set and
 * prints the values with their units.
 */
#include "environment.h"

Environment::Environment(EnvironmentTable* table, std::int32_t id, std::string name,
                         const EnvironmentValues& values)
    : id_(id), name_(std::move(name)), values_(values), table_(table) {}

// Air and radiant temperatures are equal on each side, which gives a mean of (2.5 + 17.5) / 2 = 10
// oC and a difference of 15 K.
Environment Environment::PrEN673(EnvironmentTable* table) {
  EnvironmentValues values;
  values.temperatureOutdoorAir = 2.5;
  values.temperatureOutdoorRadiant = 2.5;
  values.temperatureIndoorAir = 17.5;
  values.temperatureIndoorRadiant = 17.5;
  values.radiationSolarDirect = 0.0;
  // So large a coefficient all but removes the surface resistance: at 100 W/m2 the drop from air
  // to surface is 100 / 1000000 = 0.0001 K.
  values.convectionOutdoor = 1000000.0;
  values.convectionIndoor = 1000000.0;
  return Environment(table, 1, "PrEN673", values);
}

void Environment::Report(std::ostream& out) const {
  out << "--- Environment --- " << std::endl;
  out << std::endl;
  out << " name                               : " << name_ << std::endl;
  out << " id                                 : " << id_ << std::endl;
  out << std::endl;
  out << " radiant temperature outdoor        : " << values_.temperatureOutdoorRadiant << " [oC] " << std::endl;
  out << " air temperature outdoor            : " << values_.temperatureOutdoorAir << " [oC] " << std::endl;
  out << " radiant temperature indoor         : " << values_.temperatureIndoorRadiant << " [oC] " << std::endl;
  out << " air temperature indoor             : " << values_.temperatureIndoorAir << " [oC] " << std::endl;
  out << std::endl;
  out << " Solar radiation                    : " << values_.radiationSolarDirect << " [W/m2] " << std::endl;
  // Numbers follow the format settings of the caller's stream; with the defaults 1000000 appears
  // as 1e+06.
  out << " Convection coeff. outdoor          : " << values_.convectionOutdoor << " [W/(m2.K)] " << std::endl;
  out << " Convection coeff. indoor           : " << values_.convectionIndoor << " [W/(m2.K)] " << std::endl;
  out << std::endl;
  out << std::endl;
}
