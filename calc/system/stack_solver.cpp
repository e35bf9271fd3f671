#include "system/stack_solver.h"

namespace qor::calc {

bool StackSolver::SolveUnitSource(int index) {
  bool solved = NetRadiation::SolveUnitSource(index);
  if (DiffuseSplit != 1) return solved;

  SaveDirectAbsorption();
  const Vector beam = Flux;
  Flux = DiffuseSources(beam);
  solved = SolveWithRows(kRfDiffuse) && solved;
  const int n = nLayers, N = nFaces;
  for (int i = 1; i <= N + 2; ++i) Balance(i) += Saved(i);
  // Diffuse radiation scattered by the outer layers straight out of the stack.
  Balance(N + 1) += static_cast<float>(Property(kRfBeamDiffuse, 1) * beam(1) + Property(kTbBeamDiffuse, 1) * beam(2));
  Balance(N + 2) +=
      static_cast<float>(Property(kTfBeamDiffuse, n) * beam(N - 1) + Property(kRbBeamDiffuse, n) * beam(N));
  return solved;
}

void StackSolver::SaveDirectAbsorption() {
  const int N = nFaces;
  for (int d = 1; d <= nLayers; ++d) {
    const double outdoorFace = 1.0 - Property(kRf, d) - Property(kTf, d) - Property(kRfBeamDiffuse, d) -
                               Property(kTfBeamDiffuse, d);
    const double indoorFace = 1.0 - Property(kRb, d) - Property(kTb, d) - Property(kRbBeamDiffuse, d) -
                              Property(kTbBeamDiffuse, d);
    Saved(2 * d - 1) = static_cast<float>(Flux(2 * d - 1) * outdoorFace);
    Saved(2 * d) = static_cast<float>(Flux(2 * d) * indoorFace);
  }
  Saved(N + 1) = Balance(N + 1);
  Saved(N + 2) = Balance(N + 2);
}

Vector StackSolver::DiffuseSources(const Vector& beam) const {
  Vector sources(nFaces);
  for (int d = 1; d < nLayers; ++d) {
    // Reflected by the outdoor face of layer d + 1 and transmitted through it from its indoor face,
    // arriving at the indoor face of layer d.
    sources(2 * d) = static_cast<float>(
        -(Property(kRfBeamDiffuse, d + 1) * beam(2 * d + 1) + Property(kTbBeamDiffuse, d + 1) * beam(2 * d + 2)));
    // Transmitted through layer d from its outdoor face and reflected by its indoor face, arriving at
    // the outdoor face of layer d + 1.
    sources(2 * d + 1) = static_cast<float>(
        -(Property(kTfBeamDiffuse, d) * beam(2 * d - 1) + Property(kRbBeamDiffuse, d) * beam(2 * d)));
  }
  return sources;
}

void StackSolver::SourceVector(double factor) {
  const int N = nFaces;
  Sources = Vector(N + 4);
  for (int d = 1; d <= nLayers; ++d)
    Sources(2 * d) = static_cast<float>(factor * (static_cast<double>(Balance(2 * d - 1)) + Balance(2 * d)));
  Sources(N + 3) = static_cast<float>(factor * Balance(N + 1));
  Sources(N + 4) = static_cast<float>(factor * Balance(N + 2));
}

double StackSolver::OutdoorDiffusePart() const {
  return DiffuseSplit == 1 ? static_cast<double>(Balance(nFaces + 1)) - Saved(nFaces + 1) : 0.0;
}

double StackSolver::IndoorDiffusePart() const {
  return DiffuseSplit == 1 ? static_cast<double>(Balance(nFaces + 2)) - Saved(nFaces + 2) : 0.0;
}

}  // namespace qor::calc
