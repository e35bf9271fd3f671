/*
 * Runs the venetian-blind model on the files of the current directory, with ReadVenetianCell
 * supplying the cell, and returns its status as an int.
 */
#include "slatrix/venetian_blinds.h"

#include "geometry/model_inputs.h"
#include "geometry/shading_failure.h"
#include "slatrix/venetian_cells.h"

int VenetianBlinds() {
  return qor::shading::RunExported("VenetianBlinds",
                                   [] { qor::shading::RunModelInCurrentDirectory(qor::shading::ReadVenetianCell); });
}
