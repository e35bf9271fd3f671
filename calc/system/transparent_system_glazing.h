#pragma once
// Transparent systems as the glazings of window systems: each system of the transparent-system
// table seen through what a window needs of it.

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "system/window_glazing.h"

namespace qor::calc {

class Transparent_system;
class Transparent_systemTable;

class TransparentSystemGlazing : public WindowGlazing {
public:
  explicit TransparentSystemGlazing(Transparent_system& system) : system_(system) {}

  std::string GetName() const override;
  void SetEnvironment(Environment* environment) override;
  // The system's CalcAll, which writes its row; the row is then written back as it was read, so that
  // results of the window's environment never stay in it.
  int CalcAllInWindow(int angular, int spectral) override;
  std::optional<double> GetUValue() const override;
  std::optional<double> GetGValue() const override;
  std::optional<double> GetSolarTransmittance() const override;
  std::optional<double> GetVisualTransmittance() const override;
  std::optional<double> GetUvTransmittance() const override;
  const OpticalProperties& Optics() const override;
  int UsesEstimation() const override;
  void WriteReport(int sections, std::ostream& out) override;

private:
  Transparent_system& system_;
};

class TransparentSystemGlazings : public WindowGlazings {
public:
  explicit TransparentSystemGlazings(Transparent_systemTable& table) : table_(table) {}
  // The system of the table with the identifier; null when there is none.
  WindowGlazing* FindGlazing(std::int32_t id) override;

private:
  Transparent_systemTable& table_;
  std::map<const Transparent_system*, std::unique_ptr<TransparentSystemGlazing>> glazings_;
};

}  // namespace qor::calc
