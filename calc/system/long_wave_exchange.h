#pragma once
// Long-wave radiation exchanged between the faces of a layer stack and its two black environments.
// Surfaces: the 2n layer faces (face 2d - 1 the outdoor face of layer d, face 2d its indoor face),
// surface 2n + 1 the outdoor and 2n + 2 the indoor environment. The layers hold their long-wave
// properties in rows 1 to 4 (R = 1 - emissivity - T). Temperatures are those of the thermal network's
// nodes in degrees Celsius: face f has node f when odd and f + 1 when even, the outdoor environment
// node 2n + 3 (outdoor radiant), the indoor environment node 2n + 4.

#include "matrix/matrix.h"
#include "system/net_radiation.h"
#include "matrix/vector.h"

namespace qor::calc {

// Emissive power [W/m2] of a grey surface at t degrees Celsius.
double BlackBodyEmission(double t, double emissivity);
// What a grey surface at reference + difference degrees Celsius emits beyond the same surface at the
// reference [W/m2], without the cancellation of the two emissions: e sigma (a^4 - b^4) as
// e sigma (a - b)(a + b)(a^2 + b^2), so that a small difference keeps its digits.
double ExcessEmission(double difference, double reference, double emissivity);

class LongWaveExchange : public NetRadiation {
public:
  // Factors(j, k): the part of the radiation leaving surface j towards the stack that is absorbed at
  // face k or reaches environment k. Faces of emissivity 0 facing each other across IR-opaque layers
  // are well posed: they exchange nothing. False when a unit-source solve was singular.
  [[nodiscard]] bool BuildFactors();
  // Net exchange between every pair of surfaces and the net flux of each environment, for the node
  // temperatures t (2n + 4 entries) counted from the reference [degrees Celsius]. The emissions are
  // counted from the reference too: what every surface would emit at the reference cancels in the net
  // exchange (the factors obey reciprocity), so it is left out rather than subtracted, and the
  // exchange keeps its digits however small the differences are.
  void BuildExchange(const Vector& t, double reference = 0.0);
  // Radiative conductance between every pair of nodes from the exchange, for the same temperatures
  // (only their differences count).
  void BuildConductances(const Vector& t);

  // (2n + 4) by (2n + 4), symmetric [W/(m2 K)].
  const Matrix& Conductances() const { return Conductance; }
  // Net long-wave flux of the indoor (SumA) and of the outdoor (SumB) environment to all other
  // surfaces, the other environment included [W/m2].
  double SumA() const { return sumA; }
  double SumB() const { return sumB; }
  const Matrix& FactorMatrix() const { return Factors; }
  // Exchange(i, j): net flux from surface i to surface j [W/m2], antisymmetric.
  const Matrix& ExchangeMatrix() const { return Exchange; }

private:
  // The node of surface i in the thermal network.
  int NodeOf(int surface) const;
  double Emissivity(int surface) const;

  Matrix Factors;
  Matrix Exchange;
  Matrix Conductance;
  double sumA = 0.0;
  double sumB = 0.0;
};

}  // namespace qor::calc
