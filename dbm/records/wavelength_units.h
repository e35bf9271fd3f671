#pragma once
// Wavelengths from micrometres to nanometres through the decimal that a value stands for: its shortest
// text that reads back as the value, with the decimal point moved by three places. 2.005 micrometres
// are then exactly 2005 nm, where multiplying or dividing the binary value would give a neighbour such
// as 2004.9999999999998.

namespace qor::dbm {

double MicrometresToNanometres(float micrometres);
double MicrometresToNanometres(double micrometres);

}  // namespace qor::dbm
