#include "library_state.h"

namespace qor::calc {

// Load-time initialisers, in this order: the context (10-angle grid, settings 0, no spectra), then the
// database base name. Both are destroyed at unload. The machine precision is measured beside the LU
// solver.
CalcContext calcContext;
const std::string DatabaseBaseName = "QOR";

}  // namespace qor::calc
