#include "spectral_pane_film.h"

namespace qor::calc {

void SpectralPaneFilm::Prepare() {
  SolNormal = UvNormal = VisNormal = SolAngular = UvAngular = VisAngular = 0;
  SolAngularSpectral = UvAngularSpectral = VisAngularSpectral = 0;
  Init(1, 0, 0, 0);
}

void SpectralPaneFilm::FitSpectra(int, int) {
  if (!HasSpectralRecords()) ShowFitMessage(kNoSpectralData);
  else if (NumSolar() <= 0) ShowFitMessage(kSpectraNotSufficient);
}

}  // namespace qor::calc
