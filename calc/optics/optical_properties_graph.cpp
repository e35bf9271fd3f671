// The graph data of an element: per angle and wavelength, band values per angle, or per wavelength at
// normal incidence, written to the graph file for the plot program.

#include "optics/graph_file.h"
#include "optics/optical_properties.h"
#include "optics/output_file.h"
#include "data/library_state.h"

namespace qor::calc {

namespace {

constexpr int kGraphDecimals = 4;
constexpr const char* kYLabel = "Transmittance / Reflectance ";

// Labels come in the order in which AppendSides delivers the values, which is transmittance,
// outdoor reflectance and, with curves 3, indoor reflectance. Changing the order here would attach
// the names to the wrong curves.
std::vector<std::string> AngularCurveLabels(Band band, int curves) {
  switch (band) {
    case Band::Sol:
      if (curves == 2) return {"Transm. Total ", "Reflec. Total "};
      return {"Transm. Total ", "Reflec. Total outdoor", "Reflec. Total indoor"};
    case Band::Vis:
      if (curves == 2) return {"Transm. Visual ", "Reflec. Visual "};
      return {"Transm. Visual ", "Reflec. Visual outdoor", "Reflec. Visual indoor"};
    case Band::UV:
      if (curves == 2) return {"Transm. Uv ", "Reflec. Uv "};
      return {"Transm. Uv ", "Reflec. Uv outdoor ", "Reflec. Uv indoor"};
  }
  return {};
}

// Curve labels of one column of the angular-spectral graph: "T0", "R0" or "T0", "Ro0", "Ri0", and
// with suffix "diff" for the diffuse column.
std::vector<std::string> SideLabels(const std::string& suffix, int curves) {
  if (curves == 2) return {"T" + suffix, "R" + suffix};
  return {"T" + suffix, "Ro" + suffix, "Ri" + suffix};
}

void Append(std::vector<std::string>& labels, const std::vector<std::string>& more) {
  labels.insert(labels.end(), more.begin(), more.end());
}

}  // namespace

void OpticalProperties::CreateGraph(int angular, int spectral, int curves) {
  if (curves != 2 && curves != 3) return;
  // The lambda's result tells WriteOutput whether there is a graph. On false the earlier graph
  // file stays as it was and the plot program is not started.
  WriteOutput(kGraphOutput, [&](std::ostream& out) {
    Graph graph;
    graph.yLabel = kYLabel;
    bool filled = false;
    if (angular == 1 && spectral == 1)
      filled = FillAngularSpectralGraph(curves, graph);
    else if (angular == 1 && spectral == 0)
      filled = FillAngularGraph(curves, graph);
    else if (angular == 0 && spectral == 1)
      filled = FillSpectralGraph(curves, graph);
    else
      ShowNotOffered("graph", angular, spectral,
                     "a graph shows angular properties (1, 0), spectral properties (0, 1) or both (1, 1)");
    // The graph is collected completely in memory before the first character goes to the stream,
    // so a refusal never leaves half a graph behind.
    if (filled) WriteGraphFile(out, graph, kGraphDecimals);
    return filled;
  });
}

bool OpticalProperties::FillAngularSpectralGraph(int curves, Graph& graph) const {
  // The flag alone is not enough, because the loops below walk the grid angles and the diffuse
  // column; the set must have been sized for the grid now in force.
  if (!SolAngularSpectral || !HasGridColumns()) {
    ShowCannotCompute("Angular Spectral properties");
    return false;
  }
  const int angles = calcContext.Count();
  graph.title = "Angular Spectral Properties";
  graph.xLabel = "Wavelength [nm]";
  // Labels are appended position by position, as the values are further down. With 10 angles and
  // curves 3 this gives 10 * 3 labels plus 3 for the diffuse column, 33 curves in all.
  for (int position = 1; position <= angles; ++position)
    Append(graph.curveLabels, SideLabels(std::to_string(calcContext.Angle(DisplayColumn(position))), curves));
  Append(graph.curveLabels, SideLabels("diff", curves));
  graph.legendX = curves == 2 ? 18 : 17;
  graph.legendY = 14;
  for (int k = 1; k <= nSol; ++k) {
    GraphPoint point{BandWavelength(calcContext, Band::Sol, k), {}};
    // The position after the last angle is the diffuse column, which matches the "diff" labels
    // added last.
    for (int position = 1; position <= angles + 1; ++position)
      AppendSides(point.values, Band::Sol, DisplayColumn(position), k, curves);
    graph.points.push_back(point);
  }
  return true;
}

bool OpticalProperties::FillAngularGraph(int curves, Graph& graph) const {
  const int angles = calcContext.Count();
  for (Band band : kDisplayBands)
    if (AngularFlag(band)) Append(graph.curveLabels, AngularCurveLabels(band, curves));
  // No labels means that no band has its angular flag set, so this one test also covers an element
  // without angular data.
  if (graph.curveLabels.empty() || angles <= 1 || !HasGridColumns()) {
    ShowCannotCompute("Angular properties");
    return false;
  }
  graph.title = "Angular properties ";
  graph.xLabel = "Incidence Angle ";
  graph.legendX = 16;
  graph.legendY = 16;
  graph.wholeNumberX = true;
  // The loop ends at the last angle, unlike the angular-spectral graph: the diffuse value belongs
  // to no incidence angle and has no place on this axis.
  for (int position = 1; position <= angles; ++position) {
    const int column = DisplayColumn(position);
    GraphPoint point{static_cast<double>(calcContext.Angle(column)), {}};
    // Band order and flag test must stay the same as in the label loop above, or values and labels
    // no longer pair up.
    for (Band band : kDisplayBands)
      if (AngularFlag(band)) AppendSides(point.values, band, column, kBandRow, curves);
    graph.points.push_back(point);
  }
  return true;
}

bool OpticalProperties::FillSpectralGraph(int curves, Graph& graph) const {
  // Only the solar rows are drawn, so an element with nothing but visual or UV rows is refused
  // here, although CreateTable would still tabulate it.
  if (nSol <= 0) {
    ShowCannotCompute("Spectral properties");
    return false;
  }
  graph.title = "Spectral Properties";
  graph.xLabel = "Wavelength [nm]";
  if (curves == 2)
    graph.curveLabels = {"Transmittance ", "Reflectance "};
  else
    graph.curveLabels = {"Transmittance ", "Reflectance outd ", "Reflectance ind "};
  graph.legendX = curves == 2 ? 18 : 17;
  graph.legendY = 10;
  for (int k = 1; k <= nSol; ++k) {
    GraphPoint point{BandWavelength(calcContext, Band::Sol, k), {}};
    // Column 1 is normal incidence. No grid check is needed, so an element with a single column
    // can be drawn as well.
    AppendSides(point.values, Band::Sol, 1, k, curves);
    graph.points.push_back(point);
  }
  return true;
}

}  // namespace qor::calc
