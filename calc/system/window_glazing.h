#pragma once
// What a window system needs of the transparent system set in its frame, and where it finds it by
// identifier. The transparent system's table stands behind both; the window sees only this.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace qor::calc {

class Environment;
class OpticalProperties;

class WindowGlazing {
public:
  virtual ~WindowGlazing() = default;

  virtual std::string GetName() const = 0;
  // Binds the environment for the calculations that follow (the window's, in place of the system's own).
  virtual void SetEnvironment(Environment* environment) = 0;
  // The system's full calculation in the environment bound. The results stay in memory: the window's
  // environment is not the system's own, so the system's row must not be written from here. 1 when
  // calculated; 0, after the system's own message, when its layer stack is invalid or cannot be
  // solved.
  virtual int CalcAllInWindow(int angular, int spectral) = 0;

  // The results of the last calculation; none for one it could not compute (after its message).
  virtual std::optional<double> GetUValue() const = 0;
  virtual std::optional<double> GetGValue() const = 0;
  virtual std::optional<double> GetSolarTransmittance() const = 0;
  virtual std::optional<double> GetVisualTransmittance() const = 0;
  virtual std::optional<double> GetUvTransmittance() const = 0;
  // The optical properties of the whole stack from the last calculation.
  virtual const OpticalProperties& Optics() const = 0;
  // 1 when a layer uses estimated angle dependence, else 0.
  virtual int UsesEstimation() const = 0;
  // The system's report body for the section word, into the window report's stream; writes no row.
  virtual void WriteReport(int sections, std::ostream& out) = 0;
};

// The transparent systems a window system can be set in.
class WindowGlazings {
public:
  virtual ~WindowGlazings() = default;
  // The system with the identifier, owned by its table; null when there is none.
  virtual WindowGlazing* FindGlazing(std::int32_t id) = 0;
};

}  // namespace qor::calc
