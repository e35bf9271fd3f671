#pragma once
// The Nusselt number of a closed gas gap at the tilt of its glazing.
//
// The tilt is in degrees: 0 is a vertical glazing, 90 a horizontal one with the heat flowing up through
// it; a negative tilt leans the glazing the other way past vertical, so that its heat flows partly
// down (-90: horizontal, heat flowing down). A tilt beyond 90 either way is the glazing turned over:
// 180 - a describes the same gap as a, and 180 + a the same as -a. Tilts lie within -180 to 180 (the
// rows of the systems are refused beyond).
//
// Heat flowing up (0 to 90): EN 673, Nu = A (Gr Pr)^n, not below 1, A and n linear in the tilt between
// 0.035/0.38 vertical, 0.10/0.31 at 45 and 0.16/0.28 horizontal.
// Heat flowing down (0 to -90): ISO 15099's cavity heated from above, Nu = 1 + (Nu_v - 1) sin(phi),
// phi the glazing's angle from the horizontal (90 + tilt) and Nu_v EN 673's vertical value, so that
// convection fades from the vertical value to none (Nu = 1) as the glazing comes to lie flat.

namespace qor::calc {

// The EN 673 correlation Nu = A (Gr Pr)^n of a gap at a tilt.
struct GapCorrelation {
  double A = 0;
  double n = 0;
};

// A and n of EN 673 at a tilt of 0 to 90 degrees, linear in between; the table keeps its end values
// beyond.
GapCorrelation TiltCorrelation(double tilt);

// The tilt within -90 to 90 that describes the same gap: a glazing turned over is taken as itself.
double EquivalentTilt(double tilt);

// The Nusselt number of a gap of the Rayleigh number Gr Pr at the tilt, on either side of vertical.
double GapNusselt(double rayleigh, double tilt);

}  // namespace qor::calc
