/*
 * Leaves the pane with cleared flags and a single empty column, and answers requests for output or
 * a fit with a message.
 */
#include "spectral_pane_film.h"

#include <string>

#include "data/show_message.h"

namespace qor::calc {

void SpectralPaneFilm::Prepare() {
  // Unlike the base class, no fit follows here, so FitSpectra runs only when it is called
  // directly.
  SolNormal = UvNormal = VisNormal = SolAngular = UvAngular = VisAngular = 0;
  SolAngularSpectral = UvAngularSpectral = VisAngularSpectral = 0;
  Init(1, 0, 0, 0);
}

void SpectralPaneFilm::FitSpectra(int, int) {
  if (!HasSpectralRecords()) ShowFitMessage(kNoSpectralData);
  else if (NumSolar() <= 0) ShowFitMessage(kSpectraNotSufficient);
}

void SpectralPaneFilm::ShowNoOutput(const char* output) const {
  ShowMessage(std::string("Sorry, no ") + output + " for pane " + std::to_string(PaneID) + " (" + name +
                  "): a pane measured with and without its film has no optical model",
              "Message", MB_OK | MB_ICONINFORMATION);
}

}  // namespace qor::calc
