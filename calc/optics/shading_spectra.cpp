// The spectral shading kinds: which bands their spectral rows cover, and the fit of the material
// spectra to the standard wavelengths of each covered band, kept apart from the results.

#include <vector>

#include "optics/neville.h"
#include "optics/shading.h"
#include "optics/spectral_fit.h"
#include "optics/spectral_measurements.h"
#include "records/library_state.h"

namespace qor::calc {

namespace {

// A band is fitted when its rows cover more than this share of its weight, no gap above 0.05.
constexpr double kCoverageGapLimit = 0.05, kCoverageNeeded = 0.45;
constexpr int kNevillePoints = 5;

struct WavelengthPoint {
  double wavelength = 0;
};

}  // namespace

void Shading::PrepareSpectral(const char* noDataText) {
  SelectFullAngleSet();
  ShadingSpectralFitOf<WavelengthPoint> fit;
  std::vector<WavelengthPoint> points;
  for (const Data_record_shading* record : spectralRecords_) points.push_back({record->Wavelength()});
  std::vector<const WavelengthPoint*> list;
  for (const WavelengthPoint& point : points) list.push_back(&point);
  fit.SetRecords(list);
  const double coverage[] = {fit.SolCoverage(kCoverageGapLimit), fit.UvCoverage(kCoverageGapLimit),
                             fit.VisCoverage(kCoverageGapLimit)};
  const Band bands[] = {Band::Sol, Band::UV, Band::Vis};
  int counts[3] = {};
  for (int i = 0; i < 3; ++i) {
    const int covered = coverage[i] > kCoverageNeeded ? 1 : 0;
    NormalFlag(bands[i]) = AngularFlag(bands[i]) = AngularSpectralFlag(bands[i]) = covered;
    counts[i] = covered ? BandSize(calcContext, bands[i]) : 0;
  }
  InitSets(counts[0], counts[1], counts[2]);
  material_.Init(1, counts[0], counts[1], counts[2]);
  FitSpectra(noDataText);
}

void Shading::FitSpectra(const char* noDataText) {
  if (spectralRecords_.empty()) {
    ShowFitMessage(noDataText);
    return;
  }
  // A band that is not covered is not fitted; the covered ones are fitted all the same.
  if (nSol < 1) ShowFitMessage("Spectral data Spectral Shading not sufficient for fitting ");
  const std::size_t count = spectralRecords_.size();
  std::vector<double> wavelength(count);
  std::array<std::vector<double>, Data_record_shading::kValueCount> values;
  for (auto& v : values) v.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Data_record_shading& record = *spectralRecords_[i];
    wavelength[i] = record.Wavelength();
    values[Data_record_shading::kR_out_BB][i] = record.R_out_BB();
    values[Data_record_shading::kR_in_BB][i] = record.R_in_BB();
    values[Data_record_shading::kT_out_BB][i] = record.T_out_BB();
    values[Data_record_shading::kT_in_BB][i] = record.T_in_BB();
    values[Data_record_shading::kR_out_BD][i] = record.R_out_BD();
    values[Data_record_shading::kR_in_BD][i] = record.R_in_BD();
    values[Data_record_shading::kT_out_BD][i] = record.T_out_BD();
    values[Data_record_shading::kT_in_BD][i] = record.T_in_BD();
  }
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
          k = bandCount;
          break;
        }
        material_.SetValue(f.matrix, band, 1, k, result);
      }
    }
  }
}

}  // namespace qor::calc
