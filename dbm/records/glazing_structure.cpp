/*
 * Checks a layer's thickness before storing it, so bad values never land.
 */
#include "glazing_structure.h"

#include "value_check.h"

namespace qor::dbm {

void GlazingStructure::SetThickness(float value) {
  RequireNotNegative(value);
  thickness_ = value;
}

}  // namespace qor::dbm
