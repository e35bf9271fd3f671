#pragma once
// The radiosity model of a shading cell: diffusely reflecting and transmitting patches, view factors
// by crossed strings, one dense linear system factorised once and solved for every incidence.
//
// For patch k with width w_k, reflectance rho_k and partner p(k):
//   J_k = rho_k E_k + tau E_p(k),   E_k = sum_j F_kj J_j + S_k,
// with J the radiosities, E the irradiances and S the irradiance of the incident light before any
// scattering. The light leaving through an aperture is sum_k w_k F_k,aperture J_k.
//
// The first scattering of the incident light is followed exactly, and only the light scattered again
// goes through the patch radiosities, so that few patches per face are enough: a beam's first
// scattering starts from the exact lit stretch of each patch (reflected from it, transmitted from the
// same stretch of the other face), diffuse light's from the irradiance profile along each patch
// (integrated by Gauss-Legendre quadrature).
//
// Patches that no light can reach (the overlap of closed slats in one plane) keep radiosity 0 and
// stay out of the system: lossless faces there would otherwise make it singular.

#include "int_lou/dense_lu.h"
#include "int_lou/shading_cell.h"

#include <vector>

namespace qor::int_lou {

// Where unit power entering through one aperture goes.
struct Transfer {
  double unscattered = 0.0;      // reaches the other aperture without meeting a slat
  double scattered_front = 0.0;  // leaves through the front aperture after scattering
  double scattered_back = 0.0;   // leaves through the back aperture after scattering
};

class RadiosityNetwork {
public:
  explicit RadiosityNetwork(ShadingCell cell);

  // False when the linear system could not be factorised; the transfers are then all 0.
  bool ok() const { return ok_; }

  // A parallel beam entering through `from`, travelling along `direction` (in the profile plane).
  // A beam that does not point into the cell through that aperture brings nothing in.
  Transfer Beam(Aperture from, Vec2 direction) const;

  // Diffuse (Lambertian) light entering through `from`.
  Transfer Diffuse(Aperture from) const;

  // Where a beam of unit power through the aperture first lands: the lit stretch of a patch, from
  // `from` to `to` as fractions of the patch from its start, with the power it receives.
  struct LitStretch {
    int patch = -1;
    double from = 0.0;
    double to = 0.0;
    double power = 0.0;
  };
  std::vector<LitStretch> BeamLanding(Aperture from, Vec2 direction, double* unscattered) const;

private:
  struct ApertureEdge {
    int enclosure = -1;
    int edge = -1;
  };
  ApertureEdge Find(Aperture aperture) const;
  double ViewFactor(int enclosure, int from_edge, int to_edge) const;
  void FindReachedPatches();
  const CellEdge& EdgeOf(int patch) const;
  // Sends `power` emitted diffusely from a patch to the other edges of its enclosure, in the shares
  // view_factor(edge) gives: onto patches (landing) or out through the apertures (into the transfer).
  template <class ViewFactorTo>
  void Spread(int patch, double power, const ViewFactorTo& view_factor, std::vector<double>& landing,
              Transfer& transfer) const;
  // The first scattering of `power` landing on a patch: reflected from the patch, transmitted from its
  // partner, each spread with its own view factors.
  template <class FromPatch, class FromPartner>
  void ScatterFirst(int patch, double power, const FromPatch& from_patch, const FromPartner& from_partner,
                    std::vector<double>& landing, Transfer& transfer) const;
  // Adds to the light of the first scattering what the patches send out after `landing` (the power the
  // first scattering brought onto each patch).
  Transfer Respond(const std::vector<double>& landing, Transfer first) const;

  ShadingCell cell_;
  std::size_t n_ = 0;
  std::vector<double> width_;     // per patch
  std::vector<double> view_;      // n x n, patch to patch
  std::vector<double> to_front_;  // per patch, view factor to the front aperture
  std::vector<double> to_back_;
  std::vector<char> reached_;     // per patch: light can come to leave from it
  DenseLu lu_;
  bool ok_ = false;
};

}  // namespace qor::int_lou
