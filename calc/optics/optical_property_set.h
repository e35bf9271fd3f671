#pragma once
// Optical data of one element (pane, shading or layer stack) for every incidence angle and standard
// wavelength: direct and beam-to-diffuse reflectance and transmittance on both sides, band values beside
// the spectral values, per-row absorption coefficients and refractive indices, and Ra per column.
//
// Rows: 1 solar, 2 UV, 3 visual band value, 4 unused, then nSol solar, nUv UV and nVis visual spectral
// rows for the standard wavelengths of the calculation context. Columns: the grid angles in grid order,
// then the hemispherical (diffuse) value; a set for normal incidence only has one column. Values are
// stored in single precision; an index outside a matrix or vector is a fatal matrix error.

#include <array>

#include "optics/band.h"
#include "data/angle_grid.h"
#include "matrix/matrix.h"
#include "matrix/vector.h"

namespace qor::calc {

enum class PropertyMatrix { Rout, Rin, Tout, Tin, RoutBD, RinBD, ToutBD, TinBD };

// Accessor families, one member per matrix or vector and band (see the class comment for the cells).
#define QOR_BAND_GETTER(M, B) \
  double Get##M##B(int column) const { return Cell(PropertyMatrix::M, Band::B, column, kBandRow); }
#define QOR_MATRIX_ACCESSORS(M, B)                                                                          \
  void Set##M##B(int column, double value) { SetCell(PropertyMatrix::M, Band::B, column, kBandRow, value); } \
  double Get##M##B##Spectral(int column, int k) const { return Cell(PropertyMatrix::M, Band::B, column, k); } \
  void Set##M##B##Spectral(int column, int k, double value) {                                               \
    SetCell(PropertyMatrix::M, Band::B, column, k, value);                                                  \
  }
#define QOR_VECTOR_ACCESSORS(V, B)                                             \
  double Get##V##B() const { return V(Row(Band::B, kBandRow)); }               \
  void Set##V##B(double value) { Store(V, Row(Band::B, kBandRow), value); }    \
  void Set##V##B##Spectral(int k, double value) { Store(V, Row(Band::B, k), value); }
#define QOR_EACH_BAND(FAMILY, M) FAMILY(M, Sol) FAMILY(M, UV) FAMILY(M, Vis)

class OpticalPropertySet {
public:
  // Wavelength index -1 of the spectral accessors addresses the band row.
  static constexpr int kBandRow = -1;

  OpticalPropertySet() = default;
  virtual ~OpticalPropertySet() = default;

  // Replaces the storage by zero-filled matrices of (4 + nSolar + nUV + nVisual) rows by columns, two
  // per-row vectors and one per-column vector. Shows "InitMatrix failed !" when a matrix cannot be made.
  void Init(int columns, int nSolar, int nUV, int nVisual);
  // Whether the columns fit the grid: one column, or one per grid angle plus the diffuse column. After
  // the grid has grown, an angular set must be prepared again before its columns are walked.
  bool SizedFor(const AngleGrid& grid) const { return nColumns == 1 || nColumns == grid.Count() + 1; }

  int NumColumns() const { return nColumns; }
  int NumSolar() const { return nSol; }
  int UvCount() const { return nUv; }
  int NumVisual() const { return nVis; }
  double Ra(int column) const { return RaValues(column); }

  // The cell of a matrix at the column for wavelength k of the band (kBandRow: the band value).
  double Value(PropertyMatrix m, Band band, int column, int k = kBandRow) const { return Cell(m, band, column, k); }
  void SetValue(PropertyMatrix m, Band band, int column, int k, double value) { SetCell(m, band, column, k, value); }

  // kind 1 solar, 2 visual, 3 UV; side 1 the indoor matrix, any other side the outdoor one; any other
  // kind writes nothing.
  void SetReflectance(int kind, int side, int column, int k, double value);
  void SetTransmittance(int kind, int side, int column, int k, double value);

  QOR_EACH_BAND(QOR_BAND_GETTER, Rout)
  QOR_EACH_BAND(QOR_BAND_GETTER, Rin)
  QOR_EACH_BAND(QOR_BAND_GETTER, Tout)
  QOR_EACH_BAND(QOR_BAND_GETTER, Tin)

  QOR_EACH_BAND(QOR_MATRIX_ACCESSORS, Rout)
  QOR_EACH_BAND(QOR_MATRIX_ACCESSORS, Rin)
  QOR_EACH_BAND(QOR_MATRIX_ACCESSORS, Tout)
  QOR_EACH_BAND(QOR_MATRIX_ACCESSORS, Tin)
  QOR_EACH_BAND(QOR_MATRIX_ACCESSORS, RoutBD)
  QOR_EACH_BAND(QOR_MATRIX_ACCESSORS, RinBD)
  QOR_EACH_BAND(QOR_MATRIX_ACCESSORS, ToutBD)
  QOR_EACH_BAND(QOR_MATRIX_ACCESSORS, TinBD)

  QOR_EACH_BAND(QOR_VECTOR_ACCESSORS, AbsorptionCoefficient)
  QOR_EACH_BAND(QOR_VECTOR_ACCESSORS, RefractiveIndex)

  // Data availability per band (set when greater than 0): band value at normal incidence, band values
  // for all angles, spectral values for all angles.
  int SolNormal = 0, UvNormal = 0, VisNormal = 0;
  int SolAngular = 0, UvAngular = 0, VisAngular = 0;
  int SolAngularSpectral = 0, UvAngularSpectral = 0, VisAngularSpectral = 0;

protected:
  // Row of wavelength k of the band; k = kBandRow gives the band row.
  int Row(Band band, int k) const;
  double Cell(PropertyMatrix m, Band band, int column, int k) const { return Values(m)(Row(band, k), column); }
  void SetCell(PropertyMatrix m, Band band, int column, int k, double value) {
    Values(m)(Row(band, k), column) = static_cast<float>(value);
  }
  static void Store(Vector& v, int i, double value) { v(i) = static_cast<float>(value); }

  Matrix& Values(PropertyMatrix m) { return matrices_[static_cast<std::size_t>(m)]; }
  const Matrix& Values(PropertyMatrix m) const { return matrices_[static_cast<std::size_t>(m)]; }

  Vector AbsorptionCoefficient;  // per row
  Vector RefractiveIndex;        // per row
  Vector RaValues;               // per column

  int nColumns = 0;
  int nSol = 0, nUv = 0, nVis = 0;

private:
  std::array<Matrix, 8> matrices_;
};

#undef QOR_EACH_BAND
#undef QOR_VECTOR_ACCESSORS
#undef QOR_MATRIX_ACCESSORS
#undef QOR_BAND_GETTER

}  // namespace qor::calc
