#include "data/library_state.h"

namespace qor::calc {

CalcContext calcContext;

}  // namespace qor::calc
