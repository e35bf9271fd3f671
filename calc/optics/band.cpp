/*
 * Maps a band to the context functions that give its size, wavelengths and weights. The three
 * lookups all go through TableOf, so a band's size and values come from the same set of functions,
 * and the context is supplied on each call.
 */
#include "band.h"

namespace qor::calc {

namespace {

// Holds member pointers rather than values, so the static tables keep no state of any context and
// serve them all.
struct BandTable {
  int (CalcContext::*size)() const;
  double (CalcContext::*wavelength)(int) const;
  double (CalcContext::*weight)(int) const;
};

const BandTable& TableOf(Band band) {
  static const BandTable sol{&CalcContext::NumSolWavelengths, &CalcContext::SolWavelength, &CalcContext::SolWeight};
  static const BandTable uv{&CalcContext::NumUvWavelengths, &CalcContext::UvWavelength, &CalcContext::UvWeight};
  static const BandTable vis{&CalcContext::NumVisWavelengths, &CalcContext::VisWavelength, &CalcContext::VisWeight};
  return band == Band::Sol ? sol : band == Band::UV ? uv : vis;
}

}  // namespace

const char* BandName(Band band) { return band == Band::Sol ? "solar" : band == Band::Vis ? "visual" : "UV"; }

int BandSize(const CalcContext& context, Band band) { return (context.*TableOf(band).size)(); }

double BandWavelength(const CalcContext& context, Band band, int k) {
  return (context.*TableOf(band).wavelength)(k);
}

double BandWeight(const CalcContext& context, Band band, int k) { return (context.*TableOf(band).weight)(k); }

}  // namespace qor::calc
