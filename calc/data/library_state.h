#pragma once
// State of the calculation layers that lives from load to unload.

#include "data/calc_context.h"

namespace qor::calc {

// The one calculation context of the process: built at load with the 10-angle grid, settings 0 and
// no spectra; read again at every exported call.
extern CalcContext calcContext;

}  // namespace qor::calc
