#include "system/network.h"

#include <cmath>
#include <iomanip>
#include <utility>
#include <vector>

#include "data/library_state.h"

namespace qor::calc {

namespace {

bool AllFinite(const Vector& v) {
  for (int j = 1; j <= v.Count(); ++j)
    if (!std::isfinite(v(j))) return false;
  return true;
}

}  // namespace

void Network::Init(int n) {
  n_ = n;
  m_ = 2 * n + 1;
  nodes_ = 2 * n + 4;
  g_.Initialize(nodes_, nodes_);
  inletTemperatures_.Initialize(n);
  inletConductances_.Initialize(n);
}

void Network::SetLayerConductance(int layer, double resistance) {
  if (std::fabs(resistance) < kLeastLayerResistance) resistance = kLeastLayerResistance;
  const float g = static_cast<float>(2 / resistance);
  const int c = 2 * layer;
  g_(c - 1, c) = g_(c, c - 1) = g;
  g_(c, c + 1) = g_(c + 1, c) = g;
}

void Network::AddConductances(const Matrix& m) {
  const int last = calcContext.OnlyCen() ? m_ : nodes_;
  for (int j = 1; j <= last; ++j)
    for (int k = 1; k <= last; ++k) g_(j, k) += m(j, k);
}

void Network::SetBoundaryConductance(int node, double value) {
  const int joined = node == m_ + 1 ? 1 : node == m_ + 2 || node == m_ + 3 ? m_ : 0;
  if (!joined) return;
  g_(node, joined) = g_(joined, node) = static_cast<float>(value);
}

void Network::AddBoundaryConductance(int node, double value) {
  const int joined = node == m_ + 1 ? 1 : node == m_ + 2 || node == m_ + 3 ? m_ : 0;
  if (!joined) return;
  g_(node, joined) += static_cast<float>(value);
  g_(joined, node) = g_(node, joined);
}

void Network::SetSourceA(int layer, double h) {
  if (inletConductances_.Count() > 0) inletConductances_(layer) = static_cast<float>(h);
}

void Network::SetSourceB(int layer, double t) {
  if (inletTemperatures_.Count() > 0) inletTemperatures_(layer) = static_cast<float>(t);
}

int Network::Solve(Vector& t, const Vector* sources, std::vector<double>* solution) const {
  // Assembled and eliminated in double precision: the layer halves of stiff layers (up to 2e4) beside
  // the surface coefficients (a few W/(m2.K)) would lose the small conductances in a single-precision
  // sum and elimination, and the rounding, a step function of the temperatures, would keep the
  // iteration from ever settling.
  const std::size_t width = static_cast<std::size_t>(m_) + 1;
  std::vector<double> storage(width * width, 0.0);
  std::vector<double*> a(width);
  for (std::size_t j = 0; j < width; ++j) a[j] = storage.data() + j * width;
  std::vector<double> b(width, 0.0);
  for (int j = 1; j <= m_; ++j) {
    double sum = 0;
    for (int k = 1; k <= nodes_; ++k) sum += g_(j, k);
    for (int k = 1; k <= m_; ++k) a[j][k] = -static_cast<double>(g_(j, k));
    a[j][j] = sum;
    b[j] = static_cast<double>(g_(j, m_ + 3)) * t(m_ + 3) + static_cast<double>(g_(j, m_ + 2)) * t(m_ + 2) +
           static_cast<double>(g_(j, m_ + 1)) * t(m_ + 1);
  }
  for (int i = 1; i <= n_; ++i) {
    const int c = 2 * i;
    b[c] += static_cast<double>(inletConductances_(i)) * inletTemperatures_(i);
    a[c][c] += inletConductances_(i);
  }
  if (sources) {
    for (int j = 1; j <= m_; ++j) b[j] += (*sources)(j);
  }
  for (int j = 1; j <= m_; ++j) {
    if (!std::isfinite(b[j])) return kNotFinite;
    for (int k = 1; k <= m_; ++k)
      if (!std::isfinite(a[j][k])) return kNotFinite;
  }
  const int error = Eliminate(a.data(), b.data(), m_);
  if (error != kSolved) return error;
  Vector next(m_);
  for (int j = 1; j <= m_; ++j) next(j) = static_cast<float>((t(j) + b[j]) / 2);
  if (!AllFinite(next)) return kNotFinite;
  for (int j = 1; j <= m_; ++j) t(j) = next(j);
  if (solution) *solution = std::move(b);
  return kSolved;
}

double Network::BoundaryMeanTemperature(const Vector& t) const {
  double air = 0;
  double radiant = 0;
  for (int k = 1; k <= nodes_; ++k) {
    air += g_(k, m_ + 1);
    radiant += g_(k, m_ + 2);
  }
  const double tAir = t(m_ + 1);
  const double tRadiant = t(m_ + 2);
  if (!(air + radiant > 0)) return (tAir + tRadiant) / 2;
  return (tAir * air + tRadiant * radiant) / (air + radiant);
}

// Full pivoting: at every pass the largest remaining element (the last one met among equals) becomes
// the pivot, its row is exchanged onto the diagonal, and the column is cleared in every other row; at
// the end the column exchanges are undone. rows[1..n] hold the matrix in elements 1..n, x[1..n] the
// right-hand side, which becomes the solution (and ends as the passes leave it when they stop early).
template <typename Real>
int Network::Eliminate(Real* const* rows, Real* x, int n) {
  std::vector<int> pivots(static_cast<std::size_t>(n) + 1, 0);
  std::vector<std::pair<int, int>> exchanges;  // (row, column) of each pass
  for (int pass = 1; pass <= n; ++pass) {
    Real largest = 0;
    int row = 0;
    int column = 0;
    for (int j = 1; j <= n; ++j) {
      if (pivots[static_cast<std::size_t>(j)] == 1) continue;
      const Real* const r = rows[j];
      for (int k = 1; k <= n; ++k) {
        const int used = pivots[static_cast<std::size_t>(k)];
        if (used > 1) return kSingular;
        if (used == 0 && std::fabs(r[k]) >= largest) {
          largest = std::fabs(r[k]);
          row = j;
          column = k;
        }
      }
    }
    if (row == 0) return kSingular;  // nothing comparable left (not a number)
    ++pivots[static_cast<std::size_t>(column)];
    Real* const p = rows[column];
    if (row != column) {
      Real* const r = rows[row];
      for (int k = 1; k <= n; ++k) std::swap(r[k], p[k]);
      std::swap(x[row], x[column]);
    }
    exchanges.emplace_back(row, column);
    if (p[column] == 0) return kZeroPivot;
    const Real inverse = 1 / p[column];
    p[column] = 1;
    for (int k = 1; k <= n; ++k) p[k] *= inverse;
    x[column] *= inverse;
    for (int other = 1; other <= n; ++other) {
      if (other == column) continue;
      Real* const r = rows[other];
      const Real d = r[column];
      r[column] = 0;
      for (int k = 1; k <= n; ++k) r[k] -= d * p[k];
      x[other] -= d * x[column];
    }
  }
  for (auto it = exchanges.rbegin(); it != exchanges.rend(); ++it) {
    if (it->first == it->second) continue;
    for (int k = 1; k <= n; ++k) std::swap(rows[k][it->first], rows[k][it->second]);
  }
  return kSolved;
}

// The passes run on the matrix's rows and a copy of b, whose bounds are checked once at the start.
int Network::GaussJordan(Matrix& a, Vector& b) {
  const int n = a.Rows();
  if (n == 0) return kSolved;
  a(n, n);  // an a narrower than square, or a shorter b, fails here as at any element out of range
  b(n);
  std::vector<float> x(static_cast<std::size_t>(n) + 1);
  for (int j = 1; j <= n; ++j) x[static_cast<std::size_t>(j)] = b(j);
  const int result = Eliminate(a.Storage().RowStart(), x.data(), n);
  for (int j = 1; j <= n; ++j) b(j) = x[static_cast<std::size_t>(j)];
  return result;
}

void Network::WriteReport(std::ostream& out) const {
  static constexpr const char* kBoundaryLabels[] = {"  o_air", "  o_rad", "      i"};
  out << "-- Total Network: " << std::endl << std::endl;
  out << " hs are given between all nodes " << std::endl;
  out << " nodes are from outdoor to indoor " << std::endl;
  out << " all layers (including gaps) have 3 nodes of which 2 are joined with neighboring layers " << std::endl;
  out << std::endl;
  out << " 1      : node 1 (node at outdoor surface) " << std::endl;
  out << " 2      : node 2 (center node of outdoor side layer) ... " << std::endl;
  out << " o_air  : outdoor air node " << std::endl;
  out << " o_rad  : outdoor radiant node " << std::endl;
  out << " i      : indoor node " << std::endl;
  out << std::endl << std::endl;
  out << std::setprecision(3);
  const auto label = [](std::ostream& stream, int node, int m) -> std::ostream& {
    if (node <= m) return stream << std::setw(8) << node;
    return stream << std::setw(8) << kBoundaryLabels[node - m - 1];
  };
  out << std::string(8, ' ');
  for (int k = 1; k <= nodes_; ++k) label(out, k, m_) << ' ';
  out << std::endl;
  for (int j = 1; j <= nodes_; ++j) {
    label(out, j, m_);
    for (int k = 1; k <= nodes_; ++k) out << std::setw(8) << g_(j, k) << ' ';
    out << std::endl;
  }
  out << std::endl;
}

}  // namespace qor::calc
