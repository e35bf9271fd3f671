/*
 * Computes where unit power entering a shading cell ends up, by following the first scattering
 * directly and solving a linear system for all later ones. The constructor derives the view
 * factors, marks the reached patches and factorises the matrix once; the incidence methods then
 * only read that state. Beam and Diffuse find where the light lands, pass it through ScatterFirst
 * and Spread into a vector of landed powers and a Transfer, and let Respond add the later
 * scatterings.
 */
#include "int_lou/radiosity_network.h"

#include <algorithm>
#include <utility>

namespace qor::int_lou {
namespace {

struct QuadraturePoint {
  double at = 0.0;  // fraction of the patch
  double weight = 0.0;
};

// Eight-point Gauss-Legendre rule on each of `pieces` equal parts of a patch. The irradiance of
// diffuse light varies along a face on the scale of the cell, so wide patches are split first.
std::vector<QuadraturePoint> GaussRule(int pieces) {
  constexpr double kNodes[8] = {0.019855071751231856, 0.10166676129318664, 0.2372337950418355,
                                0.4082826787521751,   0.5917173212478249,  0.7627662049581645,
                                0.89833323870681336,  0.98014492824876814};
  constexpr double kWeights[8] = {0.05061426814518815, 0.11119051722668725, 0.15685332293894366,
                                  0.181341891689181,   0.181341891689181,   0.15685332293894366,
                                  0.11119051722668725, 0.05061426814518815};
  std::vector<QuadraturePoint> rule;
  for (int piece = 0; piece < pieces; ++piece) {
    // The nodes lie between 0 and 1 and the weights of one piece sum to 1 before the division, so
    // the whole rule also sums to 1. With four pieces, the first node of the second piece is at (1
    // + 0.01986) / 4 = 0.255.
    for (int g = 0; g < 8; ++g) rule.push_back({(piece + kNodes[g]) / pieces, kWeights[g] / pieces});
  }
  return rule;
}

// About twenty quadrature parts per slat face, whatever the number of patches.
constexpr int kQuadraturePartsPerFace = 20;

}  // namespace

// The size is read from cell_, not from the moved argument, which relies on cell_ being declared
// before n_. Each patch must already have a valid partner, since that index is used unchecked.
RadiosityNetwork::RadiosityNetwork(ShadingCell cell) : cell_(std::move(cell)), n_(cell_.patches.size()) {
  width_.resize(n_);
  view_.assign(n_ * n_, 0.0);
  to_front_.assign(n_, 0.0);
  to_back_.assign(n_, 0.0);
  for (std::size_t k = 0; k < n_; ++k) {
    const CellPatch& patch = cell_.patches[k];
    const auto& edges = cell_.enclosures[patch.enclosure];
    width_[k] = Length(edges[patch.edge].end - edges[patch.edge].start);
    for (std::size_t e = 0; e < edges.size(); ++e) {
      // A straight edge does not see itself, so the diagonal of view_ stays 0.
      if (static_cast<int>(e) == patch.edge) continue;
      const double f = ViewFactor(patch.enclosure, patch.edge, static_cast<int>(e));
      switch (edges[e].kind) {
        case CellEdge::Kind::Patch: view_[k * n_ + edges[e].patch] = f; break;
        case CellEdge::Kind::FrontAperture: to_front_[k] = f; break;
        case CellEdge::Kind::BackAperture: to_back_[k] = f; break;
      }
    }
  }

  // This needs the view factors filled in above and must come before the matrix, whose rows and
  // columns depend on reached_.
  FindReachedPatches();
  std::vector<double> matrix(n_ * n_, 0.0);
  const double tau = cell_.transmittance;
  for (std::size_t k = 0; k < n_; ++k) {
    matrix[k * n_ + k] = 1.0;
    // An unreached patch keeps an identity row; with the zero right-hand side set in Respond its
    // radiosity comes out as 0.
    if (!reached_[k]) continue;
    const double rho = cell_.patches[k].reflectance;
    const std::size_t partner = static_cast<std::size_t>(cell_.patches[k].partner);
    for (std::size_t j = 0; j < n_; ++j) {
      // With rho 0.5, tau 0.1 and view factors to j of 0.4 from the patch and 0.2 from its
      // partner, j's term is -(0.20 + 0.02) = -0.22. The diagonal also drops below 1 when the
      // partner sees the patch.
      if (reached_[j]) matrix[k * n_ + j] -= rho * view_[k * n_ + j] + tau * view_[partner * n_ + j];
    }
  }
  ok_ = lu_.Factorise(std::move(matrix), n_);
}

// Spreads light from the apertures until nothing changes. A patch is lit if it sees an aperture or
// an emitting patch, and emits if it can reflect its own light or transmit its partner's. Each
// repeated pass has marked at least one new patch, so the loop ends.
void RadiosityNetwork::FindReachedPatches() {
  // Links below this are rounding residues of edges in one line.
  constexpr double kNoView = 1e-12;
  std::vector<char> lit(n_, 0);  // receives light
  for (std::size_t k = 0; k < n_; ++k) lit[k] = to_front_[k] > kNoView || to_back_[k] > kNoView;
  reached_.assign(n_, 0);
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t k = 0; k < n_; ++k) {
      const CellPatch& patch = cell_.patches[k];
      const bool emits = (patch.reflectance > 0.0 && lit[k]) || (cell_.transmittance > 0.0 && lit[patch.partner]);
      if (!emits || reached_[k]) continue;
      reached_[k] = 1;
      changed = true;
      for (std::size_t j = 0; j < n_; ++j) {
        if (view_[k * n_ + j] > kNoView) lit[j] = 1;
      }
    }
  }
}

// Edges are stored counter-clockwise, which is the end point order the crossed strings formula
// requires.
double RadiosityNetwork::ViewFactor(int enclosure, int from_edge, int to_edge) const {
  const auto& edges = cell_.enclosures[enclosure];
  return CrossedStringsViewFactor(edges[from_edge].start, edges[from_edge].end, edges[to_edge].start,
                                  edges[to_edge].end);
}

// Returns enclosure -1 when no edge has the requested kind; callers must test for that before
// indexing.
RadiosityNetwork::ApertureEdge RadiosityNetwork::Find(Aperture aperture) const {
  const auto kind = aperture == Aperture::Front ? CellEdge::Kind::FrontAperture : CellEdge::Kind::BackAperture;
  for (std::size_t e = 0; e < cell_.enclosures.size(); ++e) {
    const auto& edges = cell_.enclosures[e];
    for (std::size_t i = 0; i < edges.size(); ++i) {
      if (edges[i].kind == kind) return {static_cast<int>(e), static_cast<int>(i)};
    }
  }
  return {};
}

std::vector<RadiosityNetwork::LitStretch> RadiosityNetwork::BeamLanding(Aperture from, Vec2 direction,
                                                                        double* unscattered) const {
  std::vector<LitStretch> lit;
  *unscattered = 0.0;
  const ApertureEdge aperture = Find(from);
  if (aperture.enclosure < 0) return lit;
  const auto& edges = cell_.enclosures[aperture.enclosure];
  const Vec2 q0 = edges[aperture.edge].start;
  const Vec2 q1 = edges[aperture.edge].end;
  // The beam must cross the aperture inwards; a grazing or outgoing one returns no stretches and
  // leaves the unscattered part at 0.
  if (!(Dot(direction, InwardNormal(q0, q1)) > 0.0)) return lit;

  // The cell is convex, so every ray of the beam entering through the aperture meets exactly one other
  // edge: an edge that faces the beam receives the part of the aperture its ends project onto.
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (static_cast<int>(i) == aperture.edge) continue;
    const CellEdge& edge = edges[i];
    // Only edges whose inward normal opposes the beam are hit from inside the cell.
    if (!(Dot(direction, InwardNormal(edge.start, edge.end)) < 0.0)) continue;
    const auto t0 = ProjectAlong(edge.start, direction, q0, q1);
    const auto t1 = ProjectAlong(edge.end, direction, q0, q1);
    if (!t0 || !t1 || *t0 == *t1) continue;
    // Clipping to 0..1 keeps only what passes through the aperture. As the beam is uniform and
    // carries unit power, high - low is directly the power received.
    const double low = std::max(std::min(*t0, *t1), 0.0);
    const double high = std::min(std::max(*t0, *t1), 1.0);
    if (!(high > low)) continue;
    if (edge.kind != CellEdge::Kind::Patch) {
      *unscattered = high - low;
      continue;
    }
    // The projection is affine along the edge: map the lit part of the aperture back onto the patch.
    const double a = (low - *t0) / (*t1 - *t0);
    const double b = (high - *t0) / (*t1 - *t0);
    // If the ends project to 1.5 and -0.5, the clipped range 0..1 maps back to 0.75 and 0.25: the
    // middle half of the patch receives power 1. The min and max restore ascending order.
    lit.push_back({edge.patch, std::min(a, b), std::max(a, b), high - low});
  }
  return lit;
}

const CellEdge& RadiosityNetwork::EdgeOf(int patch) const {
  return cell_.enclosures[cell_.patches[patch].enclosure][cell_.patches[patch].edge];
}

// Conserves the power as long as the given shares sum to 1 over the other edges of the source's
// enclosure.
template <class ViewFactorTo>
void RadiosityNetwork::Spread(int patch, double power, const ViewFactorTo& view_factor, std::vector<double>& landing,
                              Transfer& transfer) const {
  if (power == 0.0) return;
  const CellPatch& source = cell_.patches[patch];
  const auto& edges = cell_.enclosures[source.enclosure];
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (static_cast<int>(i) == source.edge) continue;
    const double share = power * view_factor(edges[i]);
    switch (edges[i].kind) {
      case CellEdge::Kind::Patch: landing[edges[i].patch] += share; break;
      case CellEdge::Kind::FrontAperture: transfer.scattered_front += share; break;
      case CellEdge::Kind::BackAperture: transfer.scattered_back += share; break;
    }
  }
}

// The partner may lie in another enclosure, as in a pleat cell, so each callback is given the
// edges of its own side's enclosure. The part 1 - rho - tau of the power is absorbed and appears
// nowhere in the result.
template <class FromPatch, class FromPartner>
void RadiosityNetwork::ScatterFirst(int patch, double power, const FromPatch& from_patch,
                                    const FromPartner& from_partner, std::vector<double>& landing,
                                    Transfer& transfer) const {
  Spread(patch, cell_.patches[patch].reflectance * power, from_patch, landing, transfer);
  Spread(cell_.patches[patch].partner, cell_.transmittance * power, from_partner, landing, transfer);
}

Transfer RadiosityNetwork::Beam(Aperture from, Vec2 direction) const {
  if (!ok_) return {};
  Transfer first;
  std::vector<double> landing(n_, 0.0);
  // The range expression runs before the loop body, so the unscattered part is already set when
  // scattering is added.
  for (const LitStretch& stretch : BeamLanding(from, direction, &first.unscattered)) {
    const CellPatch& patch = cell_.patches[stretch.patch];
    const CellEdge& edge = EdgeOf(stretch.patch);
    const CellEdge& other = EdgeOf(patch.partner);  // runs the other way along the slat
    const Vec2 a = edge.start + stretch.from * (edge.end - edge.start);
    const Vec2 b = edge.start + stretch.to * (edge.end - edge.start);
    // A lit stretch 0.2..0.5 of the patch is 0.5..0.8 of its partner. Swapping the ends as well
    // keeps the stretch running in the partner's own edge direction, which the crossed strings
    // need.
    const Vec2 other_a = other.start + (1.0 - stretch.to) * (other.end - other.start);
    const Vec2 other_b = other.start + (1.0 - stretch.from) * (other.end - other.start);
    ScatterFirst(
        stretch.patch, stretch.power,
        [&](const CellEdge& target) { return CrossedStringsViewFactor(a, b, target.start, target.end); },
        [&](const CellEdge& target) { return CrossedStringsViewFactor(other_a, other_b, target.start, target.end); },
        landing, first);
  }
  return Respond(landing, first);
}

// Treats each quadrature point of each patch facing the entrance as a small source with its own
// view factors, then hands the collected landings to Respond.
Transfer RadiosityNetwork::Diffuse(Aperture from) const {
  if (!ok_) return {};
  const ApertureEdge aperture = Find(from);
  if (aperture.enclosure < 0) return {};
  const auto& edges = cell_.enclosures[aperture.enclosure];
  const CellEdge& entrance = edges[aperture.edge];
  // An enclosure holds two faces.
  const auto patches = std::count_if(edges.begin(), edges.end(),
                                     [](const CellEdge& edge) { return edge.kind == CellEdge::Kind::Patch; });
  const int patches_per_face = std::max(1, static_cast<int>(patches) / 2);
  const std::vector<QuadraturePoint> rule =
      GaussRule((kQuadraturePartsPerFace + patches_per_face - 1) / patches_per_face);

  Transfer first;
  std::vector<double> landing(n_, 0.0);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const CellEdge& edge = edges[i];
    if (static_cast<int>(i) == aperture.edge) continue;
    if (edge.kind != CellEdge::Kind::Patch) {
      first.unscattered = ViewFactor(aperture.enclosure, aperture.edge, static_cast<int>(i));
      continue;
    }
    const CellPatch& patch = cell_.patches[edge.patch];
    const CellEdge& other = EdgeOf(patch.partner);  // runs the other way along the slat
    const double width = Length(edge.end - edge.start);
    const Vec2 along = (1.0 / width) * (edge.end - edge.start);
    // The partner covers the same stretch of the slat, so the same width normalises its direction.
    const Vec2 other_along = (1.0 / width) * (other.end - other.start);
    // The irradiance along the patch follows the view factor from each point to the entrance; it is
    // scaled so that the patch receives exactly the entrance's view factor to it, whatever the error
    // of the quadrature, which keeps the model conservative.
    std::vector<double> received(rule.size());
    double total = 0.0;
    for (std::size_t g = 0; g < rule.size(); ++g) {
      const Vec2 x = edge.start + rule[g].at * (edge.end - edge.start);
      received[g] = rule[g].weight * PointViewFactor(x, along, entrance.start, entrance.end);
      total += received[g];
    }
    // A patch that does not see the entrance receives nothing, and the scale below would divide by
    // zero.
    if (!(total > 0.0)) continue;
    const double scale = ViewFactor(aperture.enclosure, aperture.edge, static_cast<int>(i)) / total;
    for (std::size_t g = 0; g < rule.size(); ++g) {
      const Vec2 x = edge.start + rule[g].at * (edge.end - edge.start);
      const Vec2 other_x = other.start + (1.0 - rule[g].at) * (other.end - other.start);
      ScatterFirst(
          edge.patch, scale * received[g],
          [&](const CellEdge& target) { return PointViewFactor(x, along, target.start, target.end); },
          [&](const CellEdge& target) { return PointViewFactor(other_x, other_along, target.start, target.end); },
          landing, first);
    }
  }
  return Respond(landing, first);
}

// Turns landed power into irradiance, solves for the radiosities and adds what they send through
// the apertures. The first scattering is already counted in `first`, so `landing` must hold only
// the light that arrived after it.
Transfer RadiosityNetwork::Respond(const std::vector<double>& landing, Transfer first) const {
  if (!ok_) return {};
  const double tau = cell_.transmittance;
  std::vector<double> irradiance(n_);
  // Landings are powers while the system works per unit width: power 0.1 on a width of 0.2 is an
  // irradiance of 0.5. The multiplication by width_ below turns radiosity back into power.
  for (std::size_t k = 0; k < n_; ++k) irradiance[k] = width_[k] > 0.0 ? landing[k] / width_[k] : 0.0;
  std::vector<double> emitted(n_);
  for (std::size_t k = 0; k < n_; ++k) {
    emitted[k] = reached_[k] ? cell_.patches[k].reflectance * irradiance[k] + tau * irradiance[cell_.patches[k].partner]
                             : 0.0;
  }
  const std::vector<double> radiosity = lu_.Solve(std::move(emitted));
  for (std::size_t k = 0; k < n_; ++k) {
    first.scattered_front += width_[k] * to_front_[k] * radiosity[k];
    first.scattered_back += width_[k] * to_back_[k] * radiosity[k];
  }
  return first;
}

}  // namespace qor::int_lou
