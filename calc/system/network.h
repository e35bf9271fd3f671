#pragma once
// The linear heat-transfer network of a transparent system of n layers: layer i has the nodes 2i - 1
// (outdoor face), 2i (centre) and 2i + 1 (indoor face), neighbouring layers sharing a face node;
// m = 2n + 1 layer nodes, then the outdoor air (m + 1, "o_air"), the outdoor radiant surroundings
// (m + 2, "o_rad") and the indoor side (m + 3, "i"). Conductances in W/(m2.K), temperatures in degrees
// Celsius, 1-based, N = 2n + 4 entries in node order.

#include <ostream>
#include <vector>

#include "matrix/matrix.h"
#include "matrix/vector.h"

namespace qor::calc {

// The least resistance of a layer in the network [m2.K/W]: a layer that resists less (a metal slat, a
// foil, the faces of a gap and its fast air) is taken at this, each of its halves at 2e4 W/(m2.K).
inline constexpr double kLeastLayerResistance = 1e-4;

class Network {
public:
  // Results of GaussJordan and Solve; kNotFinite (Solve only): a conductance, temperature or source
  // beyond the single-precision range, or a solution that is.
  enum SolveError { kSolved = 0, kSingular = 1, kZeroPivot = 2, kNotFinite = 3 };

  Network() = default;

  // n layers: every conductance and both per-layer vectors 0.
  void Init(int n);
  int LayerCount() const { return n_; }
  int InnerNodeCount() const { return m_; }
  int NodeCount() const { return nodes_; }
  const Matrix& Conductances() const { return g_; }

  // Each half of layer i gets 2/R (|R| below kLeastLayerResistance taken as that), set, not added.
  void SetLayerConductance(int layer, double resistance);
  // Adds an N x N matrix; under OnlyCen only its block of layer nodes.
  void AddConductances(const Matrix& m);
  // Node m + 1 joins node 1, nodes m + 2 and m + 3 join node m; other nodes: nothing.
  void SetBoundaryConductance(int node, double value);
  void AddBoundaryConductance(int node, double value);
  // Inlet conductance (h_between) and inlet air temperature of a ventilated layer's centre node.
  void SetSourceA(int layer, double h);
  void SetSourceB(int layer, double t);
  double InletTemperature(int layer) const { return inletTemperatures_(layer); }
  // The heat that the inlet air of layer i passes to its centre node in the solution (1-based, as
  // Solve gives it): h_between (T_inlet - T_centre) [W/m2].
  double InletHeat(int layer, const std::vector<double>& solution) const {
    return static_cast<double>(inletConductances_(layer)) *
           (inletTemperatures_(layer) - solution[static_cast<std::size_t>(2 * layer)]);
  }

  // One relaxation step: solves the network (in double precision) for the boundary temperatures in t
  // (entries m + 1 to m + 3) and the optional sources per layer node, and moves t(1..m) halfway to the
  // solution. A network that cannot be solved leaves t unchanged and gives its error, which the caller
  // reports. The solution itself, in double precision, goes to solution (1-based, entries 1 to m)
  // when it is given.
  [[nodiscard]] int Solve(Vector& t, const Vector* sources = nullptr, std::vector<double>* solution = nullptr) const;

  // The outdoor reference temperature: the outdoor air and radiant temperatures weighted by the
  // conductances joined to their nodes; their plain mean when nothing is joined.
  double BoundaryMeanTemperature(const Vector& t) const;

  // Solves a x = b in place by Gauss-Jordan elimination with full pivoting: b becomes x and a its
  // inverse up to the column order. kSingular or kZeroPivot leave both in a partial state.
  static int GaussJordan(Matrix& a, Vector& b);

  // The network section of the system report; leaves the stream's precision at 3.
  void WriteReport(std::ostream& out) const;

private:
  // The elimination of GaussJordan on 1-based rows and right-hand side, in float or double.
  template <typename Real>
  static int Eliminate(Real* const* rows, Real* x, int n);

  Matrix g_;
  int n_ = 0;
  int m_ = 0;
  int nodes_ = 0;
  Vector inletTemperatures_;
  Vector inletConductances_;
};

}  // namespace qor::calc
