/*
 * Runs the current-directory model with the pleated cell's reader inside RunExported, which
 * supplies the returned status.
 */
#include "foldrix/pleated_blinds.h"

#include "foldrix/pleated_cells.h"
#include "geometry/model_inputs.h"
#include "geometry/shading_failure.h"

int PleatedBlinds() {
  return qor::shading::RunExported("PleatedBlinds",
                                   [] { qor::shading::RunModelInCurrentDirectory(qor::shading::ReadPleatedCell); });
}
