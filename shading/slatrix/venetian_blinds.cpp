#include "slatrix/venetian_blinds.h"

#include <cstdio>

#include "geometry/exchange_files.h"
#include "geometry/random15.h"
#include "geometry/shading_failure.h"
#include "slatrix/venetian_cells.h"

namespace qor::shading {
namespace {

ModelCell CurvedSlatCellFromFiles() {
  const CurvedSlatFile slat = ReadCurvedSlatFile();
  // Marker 1 asks for persiana.dat to be derived afresh; otherwise the one on disk is used.
  if (slat.marker == 1.0) WriteSlatArcFile(DeriveSlatArc(slat));
  return BuildCurvedSlatCell(ReadSlatArcFile());
}

void RunFromFiles() {
  std::remove(kOptlPrptOut);
  Random15 random = Random15::FromClock();
  const RayFile ray = ReadRayFile();
  const Vec3 incidence = ray.Incidence();
  const FlatSlatFile flat = ReadFlatSlatFile();
  ModelCell cell = flat.flatFlag == 1 ? BuildFlatSlatCell(flat.slatAngle, flat.width, flat.depth, flat.distance,
                                                          flat.firstFace, flat.secondFace)
                                      : CurvedSlatCellFromFiles();
  WriteResultFile(RunModelCell(cell, incidence, ray.density, random), kOptlPrptOut);
}

}  // namespace
}  // namespace qor::shading

int VenetianBlinds() { return qor::shading::RunExported("VenetianBlinds", qor::shading::RunFromFiles); }
