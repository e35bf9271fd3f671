#include "system/long_wave_exchange.h"

#include <cmath>
#include <vector>

namespace qor::calc {

namespace {
constexpr double kStefanBoltzmann = 5.6703e-8;
constexpr double kZeroCelsius = 273.0;
}  // namespace

double BlackBodyEmission(double t, double emissivity) {
  return emissivity * kStefanBoltzmann * std::pow(t + kZeroCelsius, 4);
}

double ExcessEmission(double difference, double reference, double emissivity) {
  const double a = reference + difference + kZeroCelsius, b = reference + kZeroCelsius;
  return emissivity * kStefanBoltzmann * difference * (a + b) * (a * a + b * b);
}

bool LongWaveExchange::BuildFactors() {
  const int N = nFaces;
  Factors = Matrix(N + 2, N + 2);
  // Faces of emissivity 0 on IR-opaque layers facing each other (perfect low-e coatings across a gap)
  // close a cavity of mirrors: the irradiance inside is undetermined, but none of it is absorbed and
  // none leaves. The solves leave those faces out, and the surfaces that radiate into them, which have
  // emissivity 0 themselves, keep factors of 0: they exchange nothing.
  const std::vector<bool> trapped = TrappedFaces(kRf);
  bool solved = true;
  for (int i = 1; i <= N; ++i) {
    // The surface whose radiation arrives at face i: the environment for the outer faces, else the
    // facing face of the neighbouring layer.
    const int source = i == 1 ? N + 1 : i == N ? N + 2 : i % 2 == 1 ? i - 1 : i + 1;
    if (trapped[i]) {
      // Emitted radiation that would stay in the cavity for ever has no solution.
      if (Emissivity(source) != 0) solved = false;
      continue;
    }
    Flux = Vector(N);
    Flux(i) = -1.0f;
    solved = SolveWithRows(kRf, trapped) && solved;
    for (int k = 1; k <= N + 2; ++k) Factors(source, k) = Balance(k);
  }
  // The outer faces radiate straight into their environments.
  Factors(1, N + 1) = 1.0f;
  Factors(N, N + 2) = 1.0f;
  return solved;
}

int LongWaveExchange::NodeOf(int surface) const {
  if (surface > nFaces) return surface + 2;
  return surface % 2 == 1 ? surface : surface + 1;
}

double LongWaveExchange::Emissivity(int surface) const {
  if (surface > nFaces) return 1.0;
  const int layer = (surface + 1) / 2;
  const int reflectance = surface % 2 == 1 ? kRf : kRb;
  return 1.0 - Property(reflectance, layer) - Property(kTf, layer);
}

void LongWaveExchange::BuildExchange(const Vector& t, double reference) {
  const int surfaces = nFaces + 2;
  Exchange = Matrix(surfaces, surfaces);
  for (int i = 1; i <= surfaces; ++i) {
    const double emission = ExcessEmission(t(NodeOf(i)), reference, Emissivity(i));
    for (int j = 1; j <= surfaces; ++j)
      if (j != i) Exchange(i, j) = static_cast<float>(Factors(i, j) * emission);
  }
  for (int i = 1; i <= surfaces; ++i)
    for (int j = 1; j < i; ++j) {
      Exchange(i, j) -= Exchange(j, i);
      Exchange(j, i) = -Exchange(i, j);
    }
  // Over every other surface: the exchange between the two environments through transmitting layers
  // belongs to both sums.
  sumA = 0.0;
  sumB = 0.0;
  for (int j = 1; j <= surfaces; ++j) {
    sumA += Exchange(nFaces + 2, j);
    sumB += Exchange(nFaces + 1, j);
  }
}

void LongWaveExchange::BuildConductances(const Vector& t) {
  const int surfaces = nFaces + 2;
  Conductance = Matrix(nFaces + 4, nFaces + 4);
  for (int i = 1; i <= surfaces; ++i)
    for (int j = 1; j < i; ++j) {
      const int c = NodeOf(i), d = NodeOf(j);
      if (c == d) continue;  // two faces of one node
      const double dT = static_cast<double>(t(c)) - t(d);
      if (std::fabs(dT) <= 1e-10) continue;
      Conductance(c, d) += static_cast<float>(std::fabs(Exchange(i, j) / dT));
      Conductance(d, c) = Conductance(c, d);
    }
}

}  // namespace qor::calc
