#pragma once
// The three bands of the standard wavelengths and their tables in the calculation context.

#include "data/calc_context.h"

namespace qor::calc {

// The value of a band is the row of its band value in an optical property set.
enum class Band { Sol = 1, UV = 2, Vis = 3 };

// "solar", "visual" or "UV", as messages name the band.
const char* BandName(Band band);
int BandSize(const CalcContext& context, Band band);
// 1-based; 0 beyond the band. The solar weight is that of the air mass of the settings.
double BandWavelength(const CalcContext& context, Band band, int k);
double BandWeight(const CalcContext& context, Band band, int k);

}  // namespace qor::calc
