#pragma once
// Multiple reflections of radiation in a stack of parallel layers (panes, shadings and gas gaps,
// outdoor layer first). Layer d has the outdoor-facing face 2d - 1 and the indoor-facing face 2d. Given
// the source terms at the faces, a solve finds the irradiance arriving at every face, the part absorbed
// at every face and the parts leaving the stack towards outdoors and towards indoors.

#include <array>
#include <vector>

#include "matrix/factored.h"
#include "matrix/vector.h"

namespace qor::calc {

class NetRadiation {
public:
  // Rows of a layer's column in Layers. Rows 1 to 4 are the direct (beam) properties used by every
  // solve; the beam-to-diffuse and diffuse-to-diffuse rows are read by the solar stack solver.
  enum Row {
    kRf = 1,         // direct reflectance of the outdoor face
    kRb,             // direct reflectance of the indoor face
    kTf,             // direct transmittance for radiation arriving at the outdoor face
    kTb,             // direct transmittance for radiation arriving at the indoor face
    kRfBeamDiffuse,  // beam-to-diffuse: the same four
    kRbBeamDiffuse,
    kTfBeamDiffuse,
    kTbBeamDiffuse,
    kRfDiffuse,  // diffuse-to-diffuse: the same four
    kRbDiffuse,
    kTfDiffuse,
    kTbDiffuse,
    kRowCount = kTbDiffuse
  };

  NetRadiation() = default;
  virtual ~NetRadiation() = default;

  // n layers, all properties and vectors 0. Shows "InitMatrix failed !" and returns false when the
  // layer matrix cannot be made (n below 1).
  bool Init(int n);
  // Rows 1 to 4 of layer d.
  void SetLayer(int d, double rf, double rb, double tf, double tb);
  // Rows 1 to 12 of layer d, in row order.
  void SetLayerAll(int d, const std::array<double, kRowCount>& rows);

  // Solves the stack for the source terms in Flux (a unit irradiance arriving at a face is -1). False
  // when the system was singular: its components were then set to 0 and the results are not valid.
  [[nodiscard]] bool Solve();
  // Flux = 0 except -1 at the face index, then the solve: index 1 is a unit irradiance arriving from
  // outdoors, index 2n one arriving from indoors, any other index a unit irradiance leaving a face of
  // the inner layers towards its neighbour.
  [[nodiscard]] virtual bool SolveUnitSource(int index);

  int NumLayers() const { return nLayers; }
  int NumFaces() const { return nFaces; }
  // Before a solve the source terms, after it the irradiance arriving at each face.
  const Vector& FluxVector() const { return Flux; }
  // After a solve: entries 1 .. 2n the parts absorbed at each face, 2n + 1 the part leaving towards
  // outdoors, 2n + 2 the part leaving towards indoors.
  const Vector& BalanceVector() const { return Balance; }

protected:
  // The solve with the layer properties of rows first .. first + 3 (direct or diffuse-to-diffuse).
  // The faces marked in leftOut (1-based, none when empty) are left out of the system: their
  // irradiance is 0.
  bool SolveWithRows(int first, const std::vector<bool>& leftOut = {});
  // The faces (1-based) whose arriving radiation is never absorbed and never leaves the stack, and
  // that no radiation reaches from elsewhere: a closed cavity between perfect mirrors (rows first ..
  // first + 3). Their irradiance is undetermined, which makes the system singular, and whatever they
  // hold stays there; leaving them out makes it regular. A cavity that radiation can enter but never
  // leave is not marked: it is singular.
  std::vector<bool> TrappedFaces(int first) const;
  double Property(int row, int d) const { return Layers(row, d); }

  int nLayers = 0;
  int nFaces = 0;
  FactoredLU Layers;  // 12 rows by nLayers, used as an array
  Vector Flux;        // nFaces entries
  Vector Balance;     // nFaces + 2 entries
  Vector Saved;       // nFaces + 2 entries, working copy of a first solve for the solar stack solver
};

}  // namespace qor::calc
