/*
 * Maps a band, a wavelength index and a column to one cell of the eight property matrices. Init
 * sets the band counts and sizes the storage, and Row builds its offsets from those counts, so
 * Init comes before any cell access. The kind-coded setters pick a matrix and a band, then write
 * through SetCell.
 */
#include "optical_property_set.h"

#include <optional>

#include "data/show_message.h"

namespace qor::calc {

namespace {

// The kind codes of SetReflectance and SetTransmittance: 1 solar, 2 visual, 3 UV.
std::optional<Band> BandOfKind(int kind) {
  // The codes do not follow the row order: kind 2 is visual, whose band value lies in row 3.
  switch (kind) {
    case 1: return Band::Sol;
    case 2: return Band::Vis;
    case 3: return Band::UV;
    default: return std::nullopt;
  }
}

}  // namespace

void OpticalPropertySet::Init(int columns, int nSolar, int nUV, int nVisual) {
  nColumns = columns;
  nSol = nSolar;
  nUv = nUV;
  nVis = nVisual;
  const int rows = 4 + nSolar + nUV + nVisual;
  bool created = true;
  for (Matrix& m : matrices_) {
    m.Initialize(rows, columns);
    created = created && m.Rows() == rows && m.Cols() == columns;
  }
  if (!created) ShowMessage("InitMatrix failed !", "QOR-error", MB_OK);
  RefractiveIndex.Initialize(rows);
  AbsorptionCoefficient.Initialize(rows);
  RaValues.Initialize(columns);
}

// With nSol 3 and nUv 2, k 1 is row 5 for solar, 8 for UV and 10 for visual; k is not checked
// against the band's count.
int OpticalPropertySet::Row(Band band, int k) const {
  if (k == kBandRow) return static_cast<int>(band);
  switch (band) {
    case Band::Sol: return 4 + k;
    case Band::UV: return 4 + nSol + k;
    case Band::Vis: return 4 + nSol + nUv + k;
  }
  return 0;
}

void OpticalPropertySet::SetReflectance(int kind, int side, int column, int k, double value) {
  if (const auto band = BandOfKind(kind))
    SetCell(side == 1 ? PropertyMatrix::Rin : PropertyMatrix::Rout, *band, column, k, value);
}

void OpticalPropertySet::SetTransmittance(int kind, int side, int column, int k, double value) {
  if (const auto band = BandOfKind(kind))
    SetCell(side == 1 ? PropertyMatrix::Tin : PropertyMatrix::Tout, *band, column, k, value);
}

}  // namespace qor::calc
