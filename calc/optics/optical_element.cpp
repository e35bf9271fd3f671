/*
 * Runs an element's band calculations in sequence and stores its Ra from column 1.
 */
#include "optical_element.h"

namespace qor::calc {

void OpticalElement::Calculate(int angular, int spectral) {
  CalcSol(angular, spectral);
  CalcUv(angular, spectral);
  CalcVis(angular, spectral);
}

void OpticalElement::CalcRa(int, int) {
  if (NumVisual() <= 0) return;
  CalcRaAtAngle(1);
  // Qualified because the field Ra hides the inherited name.
  Ra = OpticalPropertySet::Ra(1);
}

}  // namespace qor::calc
