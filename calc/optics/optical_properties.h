#pragma once
// An optical property set that integrates its spectral rows into band values with the weights of the
// calculation context and computes the colour rendering index of its transmitted light.

#include "optics/optical_property_set.h"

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

private:
  void Integrate(Band band, int column);
  void IntegrateAll(Band band);
  int SpectralCount(Band band) const;
};
