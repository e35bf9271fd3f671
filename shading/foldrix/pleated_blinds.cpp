#include "foldrix/pleated_blinds.h"

#include <cstdio>

#include "foldrix/pleated_cells.h"
#include "geometry/exchange_files.h"
#include "geometry/random15.h"
#include "geometry/shading_failure.h"

namespace qor::shading {
namespace {

void RunFromFiles() {
  std::remove(kOptlPrptOut);
  Random15 random = Random15::FromClock();
  const RayFile ray = ReadRayFile();
  const Vec3 incidence = ray.Incidence();
  const PleatFile pleat = ReadPleatFile();
  ModelCell cell = BuildPleatedCell(pleat.openingAngle, pleat.facetLength, pleat.depth, pleat.firstFace,
                                    pleat.secondFace);
  WriteResultFile(RunModelCell(cell, incidence, ray.density, random), kOptlPrptOut);
}

}  // namespace
}  // namespace qor::shading

int PleatedBlinds() { return qor::shading::RunExported("PleatedBlinds", qor::shading::RunFromFiles); }
