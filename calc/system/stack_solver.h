#pragma once
// The layer-stack solver of the solar optics: a net-radiation solve per incidence angle that can also
// follow the diffuse radiation that shading layers scatter out of the beam, and that turns its result
// into heat sources per node of the thermal network (layer d: node 2d; 2n + 3 outdoors, 2n + 4
// indoors).

#include "system/net_radiation.h"
#include "matrix/vector.h"

namespace qor::calc {

class StackSolver : public NetRadiation {
public:
  // Flag 1: unit-source solves also follow the diffuse radiation made by the beam.
  void Enable(int flag) { DiffuseSplit = flag; }

  // The direct solve; with the diffuse split, the beam absorbed without its scattered parts plus the
  // absorbed diffuse radiation per face, and the total (beam and diffuse) outgoing parts. False when
  // a solve was singular.
  [[nodiscard]] bool SolveUnitSource(int index) override;

  // Rebuilds the node sources from the last solve, scaled by factor: what layer d absorbs on both faces
  // goes to its middle node 2d, the outgoing parts to nodes 2n + 3 and 2n + 4.
  void SourceVector(double factor);
  // The node sources of the last SourceVector (empty before the first).
  const Vector& Result() const { return Sources; }

  // The parts leaving towards outdoors and indoors.
  double OutdoorValue() const { return Balance(nFaces + 1); }
  double IndoorValue() const { return Balance(nFaces + 2); }
  // Their diffuse parts with the diffuse split; else 0.
  double OutdoorDiffusePart() const;
  double IndoorDiffusePart() const;

private:
  // The beam absorbed per face without its scattered parts, and the direct outgoing parts, of the
  // direct solve that left the beam irradiance in Flux.
  void SaveDirectAbsorption();
  // Source terms of the diffuse radiation that the layers scatter out of the beam irradiance towards
  // their neighbours (none arrives at the two outer faces from outside).
  Vector DiffuseSources(const Vector& beam) const;

  Vector Sources;
  int DiffuseSplit = 0;
};

}  // namespace qor::calc
