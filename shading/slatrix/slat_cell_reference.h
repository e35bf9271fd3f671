#pragma once
// Independent references for the tests of the venetian-blind model, in the cross-section of a
// flat-slat cell (the cell does not change along the slats): the launch rows that the grid rule
// spreads over an aperture, straight rays through the cell, and a radiosity solution of
// Lambertian slats by fine segments and crossed-string view factors.

#include <algorithm>
#include <cmath>
#include <utility>
#include <optional>
#include <vector>

namespace qor::shading::testing {

struct P2 {
  double x = 0, y = 0;
};

inline double Distance(P2 a, P2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Flat slats a (degrees) turned down at the front, width L, pitch s.
struct SlatSection {
  double a, L, s;
  double Rad() const { return a * M_PI / 180; }
  P2 A0() const { return {0, s}; }
  P2 A1() const { return {L * std::cos(Rad()), s - L * std::sin(Rad())}; }
  P2 B0() const { return {0, 0}; }
  P2 B1() const { return {L * std::cos(Rad()), -L * std::sin(Rad())}; }
  // Crossed strings between the apertures: the diffuse transmittance of black slats.
  double BlackDiffuseTransmittance() const { return (Distance(A1(), B0()) + Distance(B1(), A0()) - 2 * L) / (2 * s); }
};

enum class Side { Front, Back };

// The launch positions on the entrance aperture, as fractions of its height from its upper edge,
// each standing for the same number of launch points: the points of the grid rule (about area
// times density points, rows along the face's second axis) on an aperture s high and depth long,
// spread across the height, one to a line up to maxLines lines and as many on each line beyond.
// On the front aperture the rows run across the height, on the back aperture the columns do.
inline std::vector<double> LaunchFractions(Side side, double s, double depth, double density, int maxLines) {
  const double du = side == Side::Front ? depth : s, dv = side == Side::Front ? s : depth;
  const double n = std::floor(du * dv * density);
  int rows = 0, columns = 0;
  const double r = std::sqrt(n * dv / du);
  if (r < 1) {
    rows = 1;
    columns = static_cast<int>(n);
  } else if (du * r / dv < 1) {
    rows = static_cast<int>(n);
    columns = 1;
  } else {
    rows = static_cast<int>(r);
    columns = static_cast<int>(du * r / dv);
  }
  const long long points = static_cast<long long>(rows) * columns;
  const long long perLine = std::max(1LL, (points + maxLines - 1) / maxLines);
  const int across = static_cast<int>(std::max<long long>(side == Side::Front ? rows : columns, points / perLine));
  std::vector<double> fractions;
  for (int k = 0; k < across; ++k) fractions.push_back((2.0 * k + 1) / (2.0 * across));
  return fractions;
}

// Where a straight ray from the entrance meets the cell first: slat 0 the upper slat's underside,
// slat 1 the lower slat's upper side, at position u from the front edge (0) to the back edge (1);
// no slat when it leaves through the other aperture.
struct FirstHit {
  int slat = -1;
  double u = 0;
};

inline FirstHit TraceStraight(const SlatSection& cell, P2 from, P2 direction) {
  FirstHit best;
  double bestT = 1e300;
  const P2 fronts[2] = {cell.A1(), cell.B1()}, backs[2] = {cell.A0(), cell.B0()};
  for (int slat = 0; slat < 2; ++slat) {
    const P2 q = fronts[slat], e = {backs[slat].x - q.x, backs[slat].y - q.y};
    const double det = direction.x * (-e.y) + e.x * direction.y;
    if (std::fabs(det) < 1e-15) continue;
    const double rx = q.x - from.x, ry = q.y - from.y;
    const double t = (rx * (-e.y) + e.x * ry) / det;
    const double u = (direction.x * ry - direction.y * rx) / det;
    if (t > 1e-12 && u >= 0 && u <= 1 && t < bestT) {
      bestT = t;
      best = {slat, u};
    }
  }
  return best;
}

// The entrance point of a launch fraction and the beam direction of light at profile angle theta
// (degrees, positive from above) arriving on that side.
inline P2 EntrancePoint(const SlatSection& cell, Side side, double fraction) {
  return side == Side::Front ? P2{cell.A1().x, cell.A1().y - fraction * cell.s} : P2{0, cell.s - fraction * cell.s};
}
inline P2 Beam(Side side, double theta) {
  const double t = theta * M_PI / 180;
  return side == Side::Front ? P2{-std::cos(t), -std::sin(t)} : P2{std::cos(t), -std::sin(t)};
}

// The share of an aperture of pitch s that a beam at profile angle theta (degrees) crosses past black
// curved slats: each slat, the arc of radius r from polar angle start to end (degrees, about its
// centre), shadows the interval of the aperture that its points project to along the beam, the same
// for every slat one pitch apart. Along the blind (90 degrees) the slats shadow all of it.
inline double ArcShadowTransmittance(double r, double start, double end, double s, Side side, double theta) {
  if (std::fabs(theta) >= 90) return 0;
  // Along the beam y - k x is constant: k is its slope, dy / dx.
  const double k = (side == Side::Front ? 1 : -1) * std::tan(theta * M_PI / 180);
  const double a = start * M_PI / 180, b = end * M_PI / 180;
  const auto along = [&](double phi) { return r * std::sin(phi) - k * r * std::cos(phi); };
  double low = std::min(along(a), along(b)), high = std::max(along(a), along(b));
  // Where the beam touches the arc: r cos(phi) + k r sin(phi) = 0, every half turn from phi0.
  const double phi0 = std::atan2(1.0, -k);
  for (double n = std::ceil((a - phi0) / M_PI); phi0 + n * M_PI < b; ++n)
    low = std::min(low, along(phi0 + n * M_PI)), high = std::max(high, along(phi0 + n * M_PI));
  return std::max(0.0, 1 - (high - low) / s);
}

// Lambertian slats of reflectance rho between black apertures, each slat side cut into M segments.
class SlatRadiosity {
public:
  SlatRadiosity(const SlatSection& cell, double rho, int m = 300) : cell_(cell), rho_(rho), m_(m) {
    for (int slat = 0; slat < 2; ++slat) {
      const P2 front = slat == 0 ? cell.A1() : cell.B1(), back = slat == 0 ? cell.A0() : cell.B0();
      for (int k = 0; k < m; ++k)
        segments_.push_back({Lerp(front, back, double(k) / m), Lerp(front, back, double(k + 1) / m)});
    }
    const std::size_t n = segments_.size();
    view_.resize(n * n);
    for (std::size_t k = 0; k < n; ++k) {
      // Segments of one flat slat side do not see each other.
      for (std::size_t j = 0; j < n; ++j)
        view_[k * n + j] = (k < n / 2) == (j < n / 2) ? 0.0 : View(segments_[k], segments_[j]);
      toFront_.push_back(View(segments_[k], Aperture(Side::Front)));
      toBack_.push_back(View(segments_[k], Aperture(Side::Back)));
    }
  }

  struct Split {
    double transmitted = 0, reflected = 0;  // diffusely, through the far and the near aperture
  };

  // Light that first lands on the segments with the given fractions of the incident power.
  Split FromFirstHits(const std::vector<double>& landed, Side side) const {
    // Emitted power: W_j = rho (landed_j + sum_k W_k F_kj), by Gauss-Seidel sweeps.
    const std::size_t n = landed.size();
    std::vector<double> emitted(n, 0);
    for (int sweep = 0; sweep < 1000; ++sweep) {
      double change = 0;
      for (std::size_t j = 0; j < n; ++j) {
        double arriving = landed[j];
        for (std::size_t k = 0; k < n; ++k) arriving += emitted[k] * view_[k * n + j];
        change = std::max(change, std::fabs(rho_ * arriving - emitted[j]));
        emitted[j] = rho_ * arriving;
      }
      if (change < 1e-12) break;
    }
    const std::vector<double>& far = side == Side::Front ? toBack_ : toFront_;
    const std::vector<double>& near = side == Side::Front ? toFront_ : toBack_;
    Split split;
    for (std::size_t k = 0; k < n; ++k) {
      split.transmitted += emitted[k] * far[k];
      split.reflected += emitted[k] * near[k];
    }
    return split;
  }

  // Beam light at profile angle theta, launched at the grid fractions: the straight-through share,
  // then the diffuse split.
  std::pair<double, Split> Direct(Side side, double theta, const std::vector<double>& fractions) const {
    std::vector<double> landed(segments_.size(), 0);
    double through = 0;
    for (const double f : fractions) {
      const FirstHit hit = TraceStraight(cell_, EntrancePoint(cell_, side, f), Beam(side, theta));
      if (hit.slat < 0) {
        through += 1.0 / fractions.size();
        continue;
      }
      const int k = std::min(m_ - 1, static_cast<int>(hit.u * m_));
      landed[hit.slat * m_ + k] += 1.0 / fractions.size();
    }
    return {through, FromFirstHits(landed, side)};
  }

  // Hemispherical light through the entrance: transmittance and reflectance.
  Split Diffuse(Side side) const {
    const Segment entrance = Aperture(side);
    std::vector<double> landed;
    for (const Segment& segment : segments_) landed.push_back(View(entrance, segment));
    Split split = FromFirstHits(landed, side);
    split.transmitted += View(entrance, Aperture(Other(side)));
    return split;
  }

private:
  struct Segment {
    P2 p, q;
  };
  static P2 Lerp(P2 a, P2 b, double t) { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; }
  static Side Other(Side side) { return side == Side::Front ? Side::Back : Side::Front; }
  Segment Aperture(Side side) const {
    return side == Side::Front ? Segment{cell_.A1(), cell_.B1()} : Segment{cell_.A0(), cell_.B0()};
  }
  // Crossed strings: the share of i's diffuse emission that reaches j (the cell is convex).
  static double View(const Segment& i, const Segment& j) {
    const double crossed = Distance(i.p, j.q) + Distance(i.q, j.p);
    const double uncrossed = Distance(i.p, j.p) + Distance(i.q, j.q);
    return std::fabs(crossed - uncrossed) / (2 * Distance(i.p, i.q));
  }

  SlatSection cell_;
  double rho_;
  int m_;
  std::vector<Segment> segments_;
  std::vector<double> view_;  // view_[k * n + j]: from segment k to segment j
  std::vector<double> toFront_, toBack_;
};

}  // namespace qor::shading::testing
