/*
 * Reads the ray request before the cell, both from one folder, and passes them to the tracer.
 */
#include "geometry/model_inputs.h"

#include "geometry/random15.h"

namespace qor::shading {

ModelInputs ReadModelInputs(ExchangeFolder& folder, CellReader readCell) {
  const RayFile ray = ReadRayFile(kRayoDat, folder);
  const Vec3 incidence = ray.Incidence();
  return {readCell(folder), incidence, ray.density};
}

void RunModelInCurrentDirectory(CellReader readCell) {
  // Goes first, so that a throw while reading or tracing leaves no earlier call's results.
  CurrentDirectory().Remove(kOptlPrptOut);
  const Random15 random = Random15::FromClock();
  const ModelInputs inputs = ReadModelInputs(CurrentDirectory(), readCell);
  WriteResultFile(RunModelCell(inputs.cell, inputs.incidence, inputs.density, random), kOptlPrptOut);
}

}  // namespace qor::shading
