#pragma once
// An optical property set that integrates its spectral rows into band values with the weights of the
// calculation context and computes the colour rendering index of its transmitted light.

#include <ostream>
#include <vector>

#include "optics/optical_property_set.h"

namespace qor::calc {

struct Graph;

class OpticalProperties : public OpticalPropertySet {
public:
  ~OpticalProperties() override = default;

  // Writes the element's results back to the database; nothing at this level.
  virtual void Returnn() {}
  // Shows the angle-dependent values; nothing at this level.
  virtual void ShowAngular(int, int) {}

  // Band value of Rout, Rin, Tout and Tin at the column from the band's spectral rows; a band without
  // spectral rows keeps its band values.
  void IntegrateUv(int column) { Integrate(Band::UV, column); }
  void IntegrateVis(int column) { Integrate(Band::Vis, column); }
  void IntegrateSol(int column) { Integrate(Band::Sol, column); }
  // The same for every column, the diffuse one included.
  void IntegrateUvAll() { IntegrateAll(Band::UV); }
  void IntegrateVisAll() { IntegrateAll(Band::Vis); }
  void IntegrateSolAll() { IntegrateAll(Band::Sol); }

  // Ra of the light transmitted from the outdoor side at the column (a whole number); nothing without
  // visual rows.
  void CalcRaAtAngle(int column);
  void CalcRaNormal() { CalcRaAtAngle(1); }

  // Property tables as text. curves 2: one reflectance (the element is the same from both sides),
  // curves 3: outdoor and indoor reflectance. angular and spectral: per angle and wavelength; angular
  // alone: band values per angle; spectral alone: per wavelength at normal incidence. Returns 1 when a
  // table was written, 0 after the box that says why nothing could be tabulated (none for curves other
  // than 2 and 3, which no request gives).
  int CreateTable(int angular, int spectral, int curves, std::ostream& out);
  // The same choices drawn: writes the graph file and starts the plot program.
  void CreateGraph(int angular, int spectral, int curves);

protected:
  // The availability flags and the spectral row count of one band.
  int& NormalFlag(Band band);
  int& AngularFlag(Band band);
  int& AngularSpectralFlag(Band band);
  int AngularFlag(Band band) const;
  int AngularSpectralFlag(Band band) const;
  int SpectralCount(Band band) const;
  // Whether the columns are the grid angles plus the diffuse column, as angular output walks them.
  bool HasGridColumns() const;
  // The box that refuses a table or graph: "Sorry, " what " can not be computed for this object".
  static void ShowCannotCompute(const char* what);
  // The box that refuses a request of an output that is not offered: "Sorry, no " output " for angular
  // a and spectral s: " and what is offered.
  static void ShowNotOffered(const char* output, int angular, int spectral, const char* offered);

private:
  // Bands in the order of every table and graph: solar, visual, UV.
  static constexpr Band kDisplayBands[] = {Band::Sol, Band::Vis, Band::UV};
  // Column of the display position (1 .. grid count: 90 down to 0, then -10 to -90); the position
  // after the last one is the diffuse column.
  int DisplayColumn(int position) const;
  // Tout, Rout and with curves 3 Rin of the band at the column and wavelength (kBandRow: band value).
  void AppendSides(std::vector<double>& values, Band band, int column, int k, int curves) const;
  int WriteAngularSpectralTables(int curves, std::ostream& out);
  int WriteAngularTable(int curves, std::ostream& out);
  int WriteSpectralTables(int curves, std::ostream& out);
  // The graph of each choice; false after the box that refuses it.
  bool FillAngularSpectralGraph(int curves, Graph& graph) const;
  bool FillAngularGraph(int curves, Graph& graph) const;
  bool FillSpectralGraph(int curves, Graph& graph) const;
  void Integrate(Band band, int column);
  void IntegrateAll(Band band);
};

}  // namespace qor::calc
