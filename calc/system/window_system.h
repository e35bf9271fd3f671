#pragma once
// A window system: a transparent system set in a frame, of a given height and width, under an
// environment. It runs the transparent system's calculation in the window's environment and weights
// the results by area into the window's U-value, g-value and solar, visual and UV transmittance,
// adding the heat loss of the glazing edge (psi value times perimeter).

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "data/record_table.h"

namespace qor::calc {

class Environment;
class Frame;
class Window_systemTable;
class WindowGlazing;

class Window_system : public TableRecord {
public:
  // Columns of the row. The results, as read and after a calculation as computed, are none where the
  // row holds no number (NULL, a text that is not a number, a NaN or an infinity) and the calculation
  // did not compute them; such a result is written back as NULL and never stops the others.
  std::int32_t Window_system_id = 0;
  std::string name;
  std::optional<double> u_value;              // [W/(m2.K)]
  std::optional<double> g_value;
  std::optional<double> transmission_visual;
  std::optional<double> transmission_solar;
  std::optional<double> area_frame;               // [m2]
  std::optional<double> area_transparent_system;  // [m2]
  std::int32_t Frame_id = 0;
  std::int32_t Transparent_system_id = 0;
  double height = 0.0;  // [m]
  double width = 0.0;   // [m]
  std::int32_t Environment_id = 0;
  std::optional<double> perimeter;  // length of the glazing edge [m]
  double psi_value = 0.0;  // linear heat transfer coefficient of the glazing edge [W/(m.K)]
  std::optional<double> transmission_uv;

  // Links, owned by their tables; null when not found.
  Frame* frame = nullptr;
  WindowGlazing* transparentSystem = nullptr;
  Environment* environment = nullptr;
  Window_systemTable* table = nullptr;
  // Why the row cannot be used, naming the record, the column and its value; empty when read whole.
  std::string readFailure;
  // Whether the row of its frame or environment was found but refused (its failure was shown then).
  bool linkRefused = false;

  // Transparent area, frame area and perimeter from height, width and the frame's width. 1 when
  // computed; 0, after a message and with the record unchanged, when the frame is missing or its width
  // is negative or not less than half the window's width and height (the areas would not be areas).
  int CalcAreas();
  // The window's calculation; the flags go to the transparent system's. 1 when computed; 0, after a
  // message and with the record unchanged, when the row or its frame cannot be used, the transparent
  // system, the environment or the frame is missing, the areas cannot be had, the transparent system
  // refuses its layer stack, or a result is not finite or the U-value is below 0. The transparent
  // system's own row is not written.
  int CalcAll(int angular, int spectral);
  // The window report of the section word (0x1 basics, 0x200 system description, 0x400 environment)
  // into the report file, then the text viewer. Calculates first; 0 when that was refused (no file).
  int CreateReport(int sections);
  // Writes the record back through its table; non-zero on success.
  int Update();
  // 1 when the window has its transparent system and its frame and the system uses estimated angle
  // dependence, else 0.
  int UsesEstimation() const;

  // The report body; the record must have been calculated.
  void WriteReport(int sections, std::ostream& out) const;

private:
  // Whether the frame is there and leaves a transparent area; else false after the message.
  bool AreasPossible() const;
  // Refuses the calculation of this window with its row named: nothing is computed or written.
  int RefuseNamed(const std::string& reason) const;
  double TransparentFraction() const;
};

}  // namespace qor::calc
