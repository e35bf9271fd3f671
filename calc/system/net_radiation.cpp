#include "system/net_radiation.h"

#include "data/show_message.h"

namespace qor::calc {

bool NetRadiation::Init(int n) {
  Layers = FactoredLU(kRowCount, n);
  nLayers = Layers.Cols();
  nFaces = 2 * nLayers;
  Flux = Vector(nFaces);
  Balance = Vector(nFaces + 2);
  Saved = Vector(nFaces + 2);
  if (nLayers < 1) {
    ShowMessage("InitMatrix failed !", "QOR-error", MB_OK);
    return false;
  }
  return true;
}

void NetRadiation::SetLayer(int d, double rf, double rb, double tf, double tb) {
  Layers(kRf, d) = static_cast<float>(rf);
  Layers(kRb, d) = static_cast<float>(rb);
  Layers(kTf, d) = static_cast<float>(tf);
  Layers(kTb, d) = static_cast<float>(tb);
}

void NetRadiation::SetLayerAll(int d, const std::array<double, kRowCount>& rows) {
  for (int row = 1; row <= kRowCount; ++row) Layers(row, d) = static_cast<float>(rows[row - 1]);
}

bool NetRadiation::Solve() { return SolveWithRows(kRf); }

bool NetRadiation::SolveUnitSource(int index) {
  Flux = Vector(nFaces);
  Flux(index) = -1.0f;
  return Solve();
}

// q(f), the irradiance arriving at face f, is the source there plus what the neighbouring layer
// reflects from its facing side and transmits from its far side:
//   q(2d)     = -s(2d)     + Rf(d + 1) q(2d + 1) + Tb(d + 1) q(2d + 2)
//   q(2d + 1) = -s(2d + 1) + Tf(d) q(2d - 1)     + Rb(d) q(2d)
// and the outer faces receive only their sources. The matrix holds -1 on its diagonal; it is regular,
// whatever the reflectance of the outermost face, unless faces that absorb nothing close a cavity
// (TrappedFaces), which the caller may leave out.
bool NetRadiation::SolveWithRows(int first, const std::vector<bool>& leftOut) {
  const int rf = first, rb = first + 1, tf = first + 2, tb = first + 3;
  const int n = nLayers, N = nFaces;
  FactoredLU a(N, N);
  for (int f = 1; f <= N; ++f) a(f, f) = -1.0f;
  for (int d = 1; d < n; ++d) {
    a(2 * d, 2 * d + 1) = Layers(rf, d + 1);
    a(2 * d, 2 * d + 2) = Layers(tb, d + 1);
    a(2 * d + 1, 2 * d - 1) = Layers(tf, d);
    a(2 * d + 1, 2 * d) = Layers(rb, d);
  }
  for (int f = 1; f < static_cast<int>(leftOut.size()); ++f) {
    if (!leftOut[f]) continue;
    for (int k = 1; k <= N; ++k)
      if (k != f) a(f, k) = 0.0f;
    Flux(f) = 0.0f;
  }
  const bool solved = a.OnlySolve(Flux);
  const auto q = [this](int f) { return static_cast<double>(Flux(f)); };
  for (int d = 1; d <= n; ++d) {
    Balance(2 * d - 1) = static_cast<float>((1.0 - Property(rf, d) - Property(tf, d)) * q(2 * d - 1));
    Balance(2 * d) = static_cast<float>((1.0 - Property(rb, d) - Property(tb, d)) * q(2 * d));
  }
  Balance(N + 1) = static_cast<float>(Property(rf, 1) * q(1) + Property(tb, 1) * q(2));
  Balance(N + 2) = static_cast<float>(Property(tf, n) * q(N - 1) + Property(rb, n) * q(N));
  return solved;
}

namespace {

// Where the radiation arriving at a face goes next: the faces it arrives at after reflection and
// after transmission (0: it leaves the stack), with those fractions.
struct Onward {
  int reflectedTo = 0, transmittedTo = 0;
  double reflected = 0, transmitted = 0;
};

}  // namespace

std::vector<bool> NetRadiation::TrappedFaces(int first) const {
  const int n = nLayers, N = nFaces;
  const auto onward = [&](int f) {
    const int d = (f + 1) / 2;
    const int outward = d > 1 ? 2 * d - 2 : 0, inward = d < n ? 2 * d + 1 : 0;
    Onward o;
    if (f % 2 == 1) {  // outdoor face: reflected outwards, transmitted inwards
      o = {outward, inward, Property(first, d), Property(first + 2, d)};
    } else {  // indoor face: reflected inwards, transmitted outwards
      o = {inward, outward, Property(first + 1, d), Property(first + 3, d)};
    }
    return o;
  };
  // Radiation at a face is lost when part of it is absorbed there, leaves the stack or goes on to a
  // face where it is lost.
  std::vector<bool> lost(static_cast<std::size_t>(N) + 1, false);
  for (bool changed = true; changed;) {
    changed = false;
    for (int f = 1; f <= N; ++f) {
      if (lost[f]) continue;
      const Onward o = onward(f);
      // Written so that properties that are not numbers never make a face trapped.
      const bool absorbed = !(1.0 - o.reflected - o.transmitted <= 0);
      const auto lostAt = [&](int to, double part) { return part > 0 && (to == 0 || lost[to]); };
      if (absorbed || lostAt(o.reflectedTo, o.reflected) || lostAt(o.transmittedTo, o.transmitted)) {
        lost[f] = true;
        changed = true;
      }
    }
  }
  std::vector<bool> trapped(static_cast<std::size_t>(N) + 1, false);
  for (int f = 1; f <= N; ++f) trapped[f] = !lost[f];
  // A face that radiation from outside the trapped faces reaches is not left out.
  for (bool changed = true; changed;) {
    changed = false;
    for (int f = 1; f <= N; ++f) {
      if (trapped[f]) continue;
      const Onward o = onward(f);
      for (const auto& [to, part] : {std::pair{o.reflectedTo, o.reflected}, std::pair{o.transmittedTo, o.transmitted}})
        if (part > 0 && to != 0 && trapped[to]) {
          trapped[to] = false;
          changed = true;
        }
    }
  }
  return trapped;
}

}  // namespace qor::calc
