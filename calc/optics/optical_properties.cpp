/*
 * Gives the band-independent code one way to reach per-band counts, flags and matrix rows, and
 * derives band values from spectral ones. Integrate condenses the spectral rows of one column into
 * that column's band row, and CalcRaAtAngle feeds the visual transmittances of a column to
 * ColourRendering. Both read what is already stored, so the spectral rows must be filled first.
 * Without spectral data both leave the stored values alone.
 */
#include "optical_properties.h"

#include "optics/colour_rendering.h"
#include "data/library_state.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

// Integrate clears and sums exactly these matrices, so one added here takes part in both steps.
constexpr PropertyMatrix kIntegrated[] = {PropertyMatrix::Rout, PropertyMatrix::Rin, PropertyMatrix::Tout,
                                          PropertyMatrix::Tin};

}  // namespace

int OpticalProperties::SpectralCount(Band band) const {
  switch (band) {
    case Band::Sol: return nSol;
    case Band::UV: return nUv;
    case Band::Vis: return nVis;
  }
  return 0;
}

// Returns a reference, so a caller can set the flag as well as read it.
int& OpticalProperties::NormalFlag(Band band) {
  return band == Band::Sol ? SolNormal : band == Band::UV ? UvNormal : VisNormal;
}

int& OpticalProperties::AngularFlag(Band band) {
  return band == Band::Sol ? SolAngular : band == Band::UV ? UvAngular : VisAngular;
}

int& OpticalProperties::AngularSpectralFlag(Band band) {
  return band == Band::Sol ? SolAngularSpectral : band == Band::UV ? UvAngularSpectral : VisAngularSpectral;
}

// Reuses the selection of the non-const overload; the cast does no harm because the flag is merely
// read and returned by value.
int OpticalProperties::AngularFlag(Band band) const {
  return const_cast<OpticalProperties*>(this)->AngularFlag(band);
}

int OpticalProperties::AngularSpectralFlag(Band band) const {
  return const_cast<OpticalProperties*>(this)->AngularSpectralFlag(band);
}

bool OpticalProperties::HasGridColumns() const { return nColumns == calcContext.Count() + 1; }

// Positions above the context's count pass through unchanged, the others go through the grid's
// mirror mapping. With a count of 10, position 11 stays 11.
int OpticalProperties::DisplayColumn(int position) const {
  return position > calcContext.Count() ? position : AngleGrid::MirrorIndex(position);
}

// Appends Tout, then Rout, and Rin last if curves is exactly 3; any other number gives two values.
void OpticalProperties::AppendSides(std::vector<double>& values, Band band, int column, int k, int curves) const {
  values.push_back(Cell(PropertyMatrix::Tout, band, column, k));
  values.push_back(Cell(PropertyMatrix::Rout, band, column, k));
  if (curves == 3) values.push_back(Cell(PropertyMatrix::Rin, band, column, k));
}

void OpticalProperties::ShowCannotCompute(const char* what) {
  ShowMessage(std::string("Sorry, ") + what + " can not be computed for this object", "Message",
              MB_OK | MB_ICONINFORMATION);
}

void OpticalProperties::ShowNotOffered(const char* output, int angular, int spectral, const char* offered) {
  ShowMessage(std::string("Sorry, no ") + output + " for angular " + std::to_string(angular) + " and spectral " +
                  std::to_string(spectral) + ": " + offered,
              "Message", MB_OK | MB_ICONINFORMATION);
}

void OpticalProperties::Integrate(Band band, int column) {
  const int count = SpectralCount(band);
  // Keeps band values that were stored without spectra, which the reset below would otherwise wipe
  // out.
  if (count <= 0) return;
  const int bandRow = Row(band, kBandRow);
  // The sums build up in the matrices themselves, so a repeated call must start from zero or it
  // would add to the previous result.
  for (PropertyMatrix m : kIntegrated) Values(m)(bandRow, column) = 0.0f;
  for (int k = 1; k <= count; ++k) {
    // Weights and sums are kept in single precision, as the stored values are.
    const float weight = static_cast<float>(BandWeight(calcContext, band, k));
    const int row = Row(band, k);
    for (PropertyMatrix m : kIntegrated) {
      Matrix& values = Values(m);
      // The sum is not divided by the total weight, so it is a mean only if the weights add up to
      // 1: weights 0.25 and 0.75 on values 0.4 and 0.8 give 0.7.
      const float term = weight * values(row, column);
      values(bandRow, column) = values(bandRow, column) + term;
    }
  }
}

void OpticalProperties::IntegrateAll(Band band) {
  for (int column = 1; column <= nColumns; ++column) Integrate(band, column);
}

void OpticalProperties::CalcRaAtAngle(int column) {
  if (nVis <= 0) return;
  ColourRendering colour(calcContext.Spectra());
  // Wavelengths beyond nVis keep the zero that a new ColourRendering starts with, and SetSample
  // drops any k above its range.
  for (int k = 1; k <= nVis; ++k) colour.SetSample(k, GetToutVisSpectral(column, k));
  // A 0 from ComputeRa is stored too, so 0 here can also mean that Ra could not be computed.
  RaValues(column) = static_cast<float>(colour.ComputeRa());
}

}  // namespace qor::calc
