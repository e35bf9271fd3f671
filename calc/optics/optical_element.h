#pragma once
// An optical component that the library computes on its own, a pane or a shading device: its property
// set with band integration, the values of its database row that panes and shadings share, and the
// fixed set of virtual operations through which the exports and the layers drive every kind.

#include <string>

#include "optics/optical_properties.h"

namespace qor::calc {

class OpticalElement : public OpticalProperties {
public:
  ~OpticalElement() override = default;

  // The virtual operations after Returnn and ShowAngular, in their slot order. The flags: angular 1
  // computes or shows every grid angle and the hemispherical value, spectral 1 also works wavelength
  // by wavelength; any other value counts as 0.
  virtual void Calculate(int angular, int spectral);  // CalcSol, CalcUv, CalcVis
  virtual void CalcSol(int angular, int spectral) = 0;
  virtual void CalcUv(int angular, int spectral) = 0;
  virtual void CalcVis(int angular, int spectral) = 0;
  virtual void CreateGraph(int angular, int spectral) = 0;
  virtual void CreateReport(int sections) = 0;
  virtual void CreateTable(int angular, int spectral) = 0;
  virtual void Prepare() {}
  // Ra at 0 degrees from the visual spectral transmittances; without visual spectra Ra keeps the
  // value read from the row.
  virtual void CalcRa(int angular, int spectral);

  std::string GetName() const { return name; }
  double Thickness() const { return thickness; }
  double EmissionIrIndoor() const { return emission_IR_indoor; }
  double EmissionIrOutdoor() const { return emission_IR_outdoor; }
  double TransmissionIrIndoor() const { return transmission_IR_indoor; }
  double TransmissionIrOutdoor() const { return transmission_IR_outdoor; }

  // Filled from the element's row.
  std::string name;
  double conduction = 0;               // W/(m.K)
  double emission_IR_indoor = 0;
  double emission_IR_outdoor = 0;
  double thickness = 0;                // mm
  double transmission_IR_indoor = 0;
  double transmission_IR_outdoor = 0;
  double Ra = 0;                       // general colour rendering index, 0 to 100
  std::string Info;
};

}  // namespace qor::calc
