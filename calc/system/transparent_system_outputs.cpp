// The optical properties of the whole stack as a table in "qortable.tmp" or as graph data in
// "qorplot.tmp": the optics are computed only when the layers' data allow what was asked.

#include "optics/output_file.h"
#include "data/show_message.h"
#include "system/transparent_system.h"

namespace qor::calc {

namespace {

constexpr int kStackCurves = 3;  // outdoor and indoor reflectance

}  // namespace

bool Transparent_system::PrepareOutput(int angular, int spectral, bool graph, const char* operation) {
  if (CheckLayers() != 0) {
    WriteBackUnchanged(operation);
    return false;
  }
  BandMarks sol, vis, uv;
  QueryMarks(sol, vis, uv);
  // A graph of spectra draws the solar band; a table shows whichever band has the data.
  bool compute = false;
  if (angular == 1 && spectral == 1)
    compute = graph ? sol.angularSpectral : (sol.angularSpectral || vis.angularSpectral || uv.angularSpectral);
  else if (angular == 1 && spectral == 0)
    compute = sol.angular || vis.angular || uv.angular;
  else if (angular == 0 && spectral == 1)
    compute = graph ? sol.spectral : (sol.spectral || vis.spectral || uv.spectral);
  // A stack that cannot be solved has nothing to show.
  if (compute && !CalcOptical(angular, 1)) return false;
  // Bands without spectral data have no spectral rows (CalcOptical sized them so); the flags tell the
  // writers what exists.
  SetOpticsMarks(sol, vis, uv);
  return true;
}

void Transparent_system::CreateTableRT(int angular, int spectral) {
  if (!PrepareOutput(angular, spectral, false, "CreateTableRT")) return;
  WriteOutput(kTableOutput, [&](std::ostream& out) {
    return optics.CreateTable(angular, spectral, kStackCurves, out) == 1;
  });
}

void Transparent_system::CreateGraphRT(int angular, int spectral) {
  if (!PrepareOutput(angular, spectral, true, "CreateGraphRT")) return;
  optics.CreateGraph(angular, spectral, kStackCurves);
}

}  // namespace qor::calc
