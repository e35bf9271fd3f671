// The spectral shading kinds: which bands their spectral rows cover, and the fit of the material
// spectra to the standard wavelengths of each covered band, kept apart from the results.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "optics/neville.h"
#include "optics/shading.h"
#include "optics/spectral_fit.h"
#include "optics/spectral_measurements.h"
#include "data/finite_value.h"
#include "data/library_state.h"
#include "data/listed.h"
#include "format/number_format.h"

namespace qor::calc {

namespace {

// A band is fitted when its rows cover more than this share of its weight, no gap above 0.05.
constexpr double kCoverageGapLimit = 0.05, kCoverageNeeded = 0.45;
constexpr int kNevillePoints = 5;

// Carries only the wavelength, since the coverage test below depends on where the rows lie and not
// on their values.
struct WavelengthPoint {
  double wavelength = 0;
};

}  // namespace

// Sorts the records into usable rows and the wavelengths of unusable ones, decides band by band
// whether the usable rows suffice, sizes the result sets and the material set to match, and only
// then lets FitSpectra fill the material.
void Shading::PrepareSpectral(const char* noDataText) {
  SelectFullAngleSet();
  // The material spectra are measured at normal incidence.
  MeasuredValueCheck check("Shading " + std::to_string(Shading_id));
  std::vector<UsableSpectralRow> rows;
  std::vector<std::optional<double>> unusableWavelengths;
  for (const Data_record_shading* record : spectralRecords_) {
    const MeasuredValueCheck::Where where{0.0, record->Wavelength()};
    UsableSpectralRow row;
    // A row counts only when its wavelength and all of its values can be used. The loop still goes
    // on after a bad value, so that check sees the whole row before Show is called.
    bool usable = record->Wavelength().has_value();
    if (!usable) check.NoteUnusable(where);
    for (int v = 0; v < Data_record_shading::kValueCount; ++v) {
      const std::optional<double> value = check.Take(record->Get(static_cast<Data_record_shading::Value>(v)), where);
      if (value) row.values[static_cast<std::size_t>(v)] = *value;
      usable = usable && value.has_value();
    }
    if (usable) {
      row.wavelength = *record->Wavelength();
      rows.push_back(row);
    } else {
      unusableWavelengths.push_back(record->Wavelength());
    }
  }
  check.Show();
  ShadingSpectralFitOf<WavelengthPoint> fit;
  std::vector<WavelengthPoint> points;
  for (const UsableSpectralRow& row : rows) points.push_back({row.wavelength});
  // The pointers are taken only once points is complete: a later push_back could move its elements
  // and leave them dangling.
  std::vector<const WavelengthPoint*> list;
  for (const WavelengthPoint& point : points) list.push_back(&point);
  fit.SetRecords(list);
  const double coverage[] = {fit.SolCoverage(kCoverageGapLimit), fit.UvCoverage(kCoverageGapLimit),
                             fit.VisCoverage(kCoverageGapLimit)};
  // Same order as coverage above and as the counts given to InitSets and Init; the three must stay
  // in step.
  const Band bands[] = {Band::Sol, Band::UV, Band::Vis};
  int counts[3] = {};
  for (int i = 0; i < 3; ++i) {
    // One unusable row inside a band rules out the whole band, however well the other rows cover
    // it.
    const bool holdsUnusable = std::ranges::any_of(
        unusableWavelengths, [&](std::optional<double> wavelength) { return LiesInBand(bands[i], wavelength); });
    // The limit itself is not enough: a coverage of 0.45 leaves the band out, 0.46 takes it in if
    // no unusable row lies there.
    const int covered = coverage[i] > kCoverageNeeded && !holdsUnusable ? 1 : 0;
    NormalFlag(bands[i]) = AngularFlag(bands[i]) = AngularSpectralFlag(bands[i]) = covered;
    counts[i] = covered ? BandSize(calcContext, bands[i]) : 0;
  }
  InitSets(counts[0], counts[1], counts[2]);
  // One angle row, as the material is known at normal incidence only. This has to come before
  // FitSpectra, which writes to angle 1 and wavelengths 1 to the band's count.
  material_.Init(1, counts[0], counts[1], counts[2]);
  FitSpectra(rows, noDataText);
}

// Turns the rows into one column per value, the form the interpolation takes, then interpolates
// each column at every standard wavelength of the bands. The message is for a shading without any
// records; if records exist but none is usable, PrepareSpectral has already passed them to its
// check.
void Shading::FitSpectra(const std::vector<UsableSpectralRow>& rows, const char* noDataText) {
  if (spectralRecords_.empty()) {
    ShowFitMessage(noDataText);
    return;
  }
  // A band that is not covered is not fitted, and its calculation names it (NameBandsNotCovered);
  // the covered ones are fitted all the same.
  const std::size_t count = rows.size();
  std::vector<double> wavelength(count);
  std::array<std::vector<double>, Data_record_shading::kValueCount> values;
  for (auto& v : values) v.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    wavelength[i] = rows[i].wavelength;
    for (std::size_t v = 0; v < values.size(); ++v) values[v][i] = rows[i].values[v];
  }
  // The BB values go to the plain matrices and the BD values to the BD ones, the pairing by which
  // SlatReflectanceBB, SlatReflectanceBD and their transmittance counterparts read them back.
  const struct {
    PropertyMatrix matrix;
    Data_record_shading::Value value;
  } fits[] = {{PropertyMatrix::Rout, Data_record_shading::kR_out_BB}, {PropertyMatrix::Rin, Data_record_shading::kR_in_BB},
              {PropertyMatrix::Tout, Data_record_shading::kT_out_BB}, {PropertyMatrix::Tin, Data_record_shading::kT_in_BB},
              {PropertyMatrix::RoutBD, Data_record_shading::kR_out_BD}, {PropertyMatrix::RinBD, Data_record_shading::kR_in_BD},
              {PropertyMatrix::ToutBD, Data_record_shading::kT_out_BD}, {PropertyMatrix::TinBD, Data_record_shading::kT_in_BD}};
  const int n = static_cast<int>(count);
  for (Band band : {Band::Sol, Band::UV, Band::Vis}) {
    const int bandCount = SpectralCount(band);
    for (int k = 1; k <= bandCount; ++k) {
      const double at = BandWavelength(calcContext, band, k);
      for (const auto& f : fits) {
        double result = 0, error = 0;
        if (!InterpolateNeville(wavelength.data(), values[f.value].data(), n, kNevillePoints, at, result, error)) {
          // Too few points to interpolate: the band is not available.
          NormalFlag(band) = AngularFlag(band) = AngularSpectralFlag(band) = 0;
          // Ends the wavelength loop too, as break leaves only the loop over fits: with 50
          // wavelengths and a failure at 3, k becomes 50 and then 51. Values already stored stay
          // in material_, but the cleared angular flag makes SlatModelBand return before it reads
          // them.
          k = bandCount;
          break;
        }
        material_.SetValue(f.matrix, band, 1, k, result);
      }
    }
  }
}

void Shading::NameBandsNotCovered() const {
  const std::vector<int> bands = BandsNotCalculated();
  if (bands.empty()) return;
  std::vector<double> wavelengths;
  for (const Data_record_shading* record : spectralRecords_)
    if (record->Wavelength()) wavelengths.push_back(*record->Wavelength());
  const bool one = bands.size() == 1;
  std::string why = "it has no spectral rows";
  if (!wavelengths.empty()) {
    // The records need not be sorted by wavelength, but minmax needs at least one element, hence
    // the test above.
    const auto [shortest, longest] = std::ranges::minmax(wavelengths);
    std::vector<std::string> spans;
    for (int band : bands) {
      const Band b = SlatBand(band);
      // A single band is given by its span alone, as "it" already refers to it; with several, each
      // span starts with its band's name.
      spans.push_back((one ? std::string() : std::string(BandName(b)) + " ") +
                      qor::fmt::Format("%g to %g nm", BandWavelength(calcContext, b, 1),
                                       BandWavelength(calcContext, b, BandSize(calcContext, b))));
    }
    why = qor::fmt::Format("its spectral rows (%g to %g nm) do not cover ", shortest, longest) + (one ? "it" : "them") +
          " (" + Listed(spans) + ")";
  }
  ShowBandsNotCalculated(bands, why, "");
}

}  // namespace qor::calc
