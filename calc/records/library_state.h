#pragma once
// State of the calculation library that lives from load to unload.

#include <string>

#include "records/calc_context.h"

namespace qor::calc {

// The one calculation context of the process.
extern CalcContext calcContext;
// Base name of the calculation database: the file is this name plus ".mdb", else ".mde".
extern const std::string DatabaseBaseName;

}  // namespace qor::calc
