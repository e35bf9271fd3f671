#pragma once
// The measured spectra of a spectral pane and what the spectral kinds share: fitting them to the
// standard wavelengths of each band, once per band and angle window in a call, and writing the band
// values at normal incidence back into the pane's 0-degree angle record.

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "optics/optical_property_set.h"
#include "optics/spectral_fit.h"
#include "data/column_fault.h"
#include "data/pane_spectrum.h"

namespace qor::calc {

class Pane;

// One measured point as the fit sees it: its values finite and within 0..1.
struct SpectralPoint {
  double Angle = 0;       // degrees
  double wavelength = 0;  // nm
  double rOut = 0, rIn = 0, t = 0;
};

// Where a measured point holds a value the fit cannot use; a key that could not be read is none.
struct UnusablePoint {
  std::optional<double> angle, wavelength;
};

// A band's values at its standard wavelengths (index k - 1 for wavelength k).
struct BandSpectrum {
  std::vector<double> rOut, rIn, t;
};

// A band fitted to the points of one angle window: the share of the band's weight that the points
// cover (the coverage test of spectral_fit.h, 0 when a gap fails the band), and the band's values at
// its standard wavelengths when it is available there.
struct BandFit {
  double coverage = 0;
  std::optional<BandSpectrum> spectrum;  // none: the band is not available at the window
};

inline constexpr const char* kNoSpectralData = "Spectral Pane without spectral data";
inline constexpr const char* kSpectraNotSufficient = "Spectral data Spectral Pane not sufficient for fitting ";

class SpectralMeasurements {
public:
  virtual ~SpectralMeasurements() = default;

  // Takes the points of the rows, and forgets the fits of earlier points. A point whose angle,
  // wavelength or one of its three values is missing or not finite is left out and keeps the bands
  // that need it from being calculated, shown once for the pane. The rows hold no value that
  // SpectralValueFault refuses.
  void SetSpectralRecords(const std::optional<PaneSpectrum>& spectrum);
  bool HasSpectralRecords() const { return !points_.empty(); }
  const SpectralFitOf<SpectralPoint>& Fit() const { return fit_; }

  // The band fitted to the points whose angle lies within angle +- tolerance (both ends included):
  // its coverage, and its values at the standard wavelengths when it passes its coverage test, no
  // unusable point lies within the window and the band's wavelengths, and the window holds the five
  // points of the interpolation. A window is fitted once, its three bands together; later asks get
  // that fit.
  const BandFit& FitBand(Band band, int angle, int tolerance) const;
  // The band's count of standard wavelengths when it is available at the window (FitBand), else 0.
  int AvailableCount(Band band, int angle, int tolerance) const;

private:
  // The three bands fitted to one angle window, in the order of Band.
  struct WindowFit {
    int angle, tolerance;
    std::array<BandFit, 3> bands;
  };

  const WindowFit& FitWindow(int angle, int tolerance) const;
  bool HasUnusablePoint(Band band, int angle, int tolerance) const;

  std::vector<SpectralPoint> points_;
  std::vector<UnusablePoint> unusable_;
  SpectralFitOf<SpectralPoint> fit_;
  // The windows fitted of these points, kept for the next ask; a deque, so that a fit handed out
  // stays where it is while others are added.
  mutable std::deque<WindowFit> fits_;
};

// The first value of the spectral rows that breaks its physics: a reflectance or transmittance
// outside 0 to 1, or a reflectance and the transmittance adding up to more than 1, named with the
// row's angle and wavelength. None when every value may be used.
std::optional<ColumnFault> SpectralValueFault(const std::optional<PaneSpectrum>& spectrum);

// Shows a note of the spectral fit (caption "QOR message", information icon).
void ShowFitMessage(const std::string& text);

// Whether the wavelength (nm) lies in the standard wavelengths of the band; an unreadable one (none)
// lies in every band that has wavelengths.
bool LiesInBand(Band band, std::optional<double> wavelength);

// Flags, counts and size of a set fitted at normal incidence only (spectral single and estimated
// panes): each available band gets its normal, angular and angular-spectral flags; every grid angle
// plus the hemispherical column.
void PrepareForNormalFit(OpticalPropertySet& set, const SpectralMeasurements& measured, int tolerance);

// Fits the spectral rows of the column: every band with spectral rows at column 1, at other columns
// the bands with angle-dependent spectra. With one face the indoor reflectance is the outdoor one.
// A band that cannot be fitted keeps its rows; the others are fitted all the same.
void FitColumn(OpticalPropertySet& set, const SpectralMeasurements& measured, int column, int tolerance,
               bool twoFaces, const std::string& insufficientText);

// The bands at normal incidence (the window of 0 degrees and the tolerance) that the spectral rows
// cover in part: a note for each, saying that its values are computed from that part and the share
// of its weight covered. None without rows or without the solar band, where the fit has said so and
// nothing is computed.
std::vector<std::string> PartlyCoveredBandNotes(const Pane& pane, const SpectralMeasurements& measured, int tolerance);
// The write-back of a spectral pane's own call: one box naming the bands computed from part of their
// weight (PartlyCoveredBandNotes) and those the rows cover too little to be computed, then the values
// at normal incidence (WriteNormalIncidenceValues).
void ReturnNormalIncidence(const Pane& pane, const SpectralMeasurements& measured, int tolerance);

// Writes the nine band values at normal incidence of the bands that have spectral rows (the ones
// integrated from the fitted spectra) into the pane's angle record at 0 degrees. Without such a
// record nothing is written, and a note says so.
void WriteNormalIncidenceValues(const Pane& pane);

}  // namespace qor::calc
