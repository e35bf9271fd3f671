#include "value_check.h"

#include "automation/automation_error.h"
#include "program_names.h"

namespace qor::dbm {

void RequireNotNegative(double value) {
  if (!(value >= 0)) throw automation::PlatformError(automation::kInvalidProcedureCall, kProjectSource);
}

}  // namespace qor::dbm
