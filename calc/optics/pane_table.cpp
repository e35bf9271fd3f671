#include "pane_table.h"

#include "ado/ado_error.h"
#include "optics/pane_estimated.h"
#include "optics/pane_multi.h"
#include "optics/pane_single.h"
#include "optics/spectral_pane_estimated.h"
#include "optics/spectral_pane_film.h"
#include "optics/spectral_pane_multi.h"
#include "optics/spectral_pane_single.h"
#include "data/database.h"
#include "data/finite_value.h"
#include "data/pane_spectrum.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

// A row never calculated (a NULL Ra), or one whose Ra is not finite, is calculated all the same.
struct RaOrForgotten {
  void operator()(double& ra, const qor::ado::Fields& fields, int index, Pane& pane) const {
    if (const std::optional<double> value = FiniteField(fields, index)) ra = *value;
    else pane.ForgetRa();
  }
};

// The columns of "PaneQ2"; Ra is written back. The flags of the kind make the pane's class (see
// MakeRecord). A number or flag that is NULL, not a number or not finite is the pane's fault; a NULL
// Ra is one never computed.
const RecordColumns<Pane>& PaneColumns() {
  static const RecordColumns<Pane> columns{
      {"PaneID", "%d", kReadOnly, &Pane::PaneID, WholeNumber{}},
      {"name", "'%s'", kReadOnly, &Pane::name, Text{}},
      {"thickness", "%f", kReadOnly, &Pane::thickness, CheckedNumber{}},
      {"conduction", "%f", kReadOnly, &Pane::conduction, CheckedNumber{}},
      {"emission_IR_outdoor", "%f", kReadOnly, &Pane::emission_IR_outdoor, CheckedNumber{}},
      {"emission_IR_indoor", "%f", kReadOnly, &Pane::emission_IR_indoor, CheckedNumber{}},
      {"transmission_IR_outdoor", "%f", kReadOnly, &Pane::transmission_IR_outdoor, CheckedNumber{}},
      {"transmission_IR_indoor", "%f", kReadOnly, &Pane::transmission_IR_indoor, CheckedNumber{}},
      {"single_layer", "%f", kReadOnly, &Pane::single_layer, CheckedWholeNumber{}},
      {"spectral_pane", "%f", NotRead{}},
      {"with_and_without_film", "%f", NotRead{}},
      {"film_outdoor_side", "%f", kReadOnly, &Pane::film_outdoor_side, CheckedFlag{}},
      {"Ra", "%f", kWritten, &Pane::Ra, RaOrForgotten{}},
      {"use_estimation", "%f", NotRead{}},
      {"Info", "'%s'", kReadOnly, &Pane::Info, Text{}},
      {"coatingcode", "'%s'", kReadOnly, &Pane::coatingcode, Text{}}};
  return columns;
}

// The four flags that choose the kind, and the first of them that cannot be read.
struct KindFlags {
  std::int32_t singleLayer = 0, spectralPane = 0, withAndWithoutFilm = 0, useEstimation = 0;
  std::optional<ColumnFault> fault;

  explicit KindFlags(const qor::ado::Fields& fields) {
    const auto read = [&](std::int32_t& flag, const char* column) {
      CheckedWholeNumber{}(flag, fields, PaneColumns().IndexOf(column), *this);
    };
    read(singleLayer, "single_layer");
    read(spectralPane, "spectral_pane");
    read(withAndWithoutFilm, "with_and_without_film");
    read(useEstimation, "use_estimation");
  }
  PaneKind Kind() const { return SelectPaneKind(singleLayer, spectralPane, withAndWithoutFilm, useEstimation); }
};

}  // namespace

PaneKind SelectPaneKind(int singleLayer, int spectralPane, int withAndWithoutFilm, int useEstimation) {
  if (spectralPane == 0) {
    if (singleLayer != 0) return PaneKind::Single;
    return useEstimation != 0 ? PaneKind::Estimated : PaneKind::Multi;
  }
  if (singleLayer != 0) return PaneKind::SpectralSingle;
  if (useEstimation != 0) return PaneKind::SpectralEstimated;
  return withAndWithoutFilm != 0 ? PaneKind::SpectralFilm : PaneKind::SpectralMulti;
}

std::unique_ptr<Pane> MakePane(PaneKind kind) {
  switch (kind) {
    case PaneKind::Single: return std::make_unique<PaneSingle>();
    case PaneKind::Multi: return std::make_unique<PaneMulti>();
    case PaneKind::SpectralSingle: return std::make_unique<SpectralPaneSingle>();
    case PaneKind::SpectralMulti: return std::make_unique<SpectralPaneMulti>();
    case PaneKind::SpectralFilm: return std::make_unique<SpectralPaneFilm>();
    case PaneKind::Estimated: return std::make_unique<PaneEstimated>();
    case PaneKind::SpectralEstimated: return std::make_unique<SpectralPaneEstimated>();
  }
  return nullptr;
}

PaneTable::PaneTable(Database* owner, Data_record_intTable* angleRecords, Data_recordTable* spectralRecords)
    : RecordTable(owner, "PaneQ2", PaneColumns()), angleRecords_(angleRecords), spectralRecords_(spectralRecords) {}

std::vector<int> PaneTable::Keys(const Pane& pane) const { return {pane.PaneID}; }

std::unique_ptr<Pane> PaneTable::MakeRecord(const qor::ado::Fields& fields) {
  // A flag that cannot be read still gives a pane, of the kind the others choose, refused for it.
  const KindFlags flags(fields);
  std::unique_ptr<Pane> pane = MakePane(flags.Kind());
  pane->table = this;
  pane->fault = flags.fault;
  try {
    PaneColumns().Read(*pane, fields);
  } catch (const qor::ado::Error& error) {
    ShowErrors(error);
    pane->MarkReadInPart();
  }
  return pane;
}

void PaneTable::LinkRecord(Pane& pane) {
  pane.SetAngleRecords(GetDataRecordsInt(pane.Id(), angleRecords_));
  auto* spectral = dynamic_cast<SpectralMeasurements*>(&pane);
  // The spectral kinds compute their band values from the spectral rows and write them back; the
  // other kinds compute with the band values of their angle records.
  std::optional<PaneSpectrum> spectrum;
  if (spectral) spectrum = GetPaneSpectrum(pane.Id(), spectralRecords_);
  if (!pane.fault) pane.fault = spectral ? SpectralValueFault(spectrum) : pane.MeasuredBandFault();
  if (!pane.ReadWhole()) {
    pane.PrepareRefused();
    return;
  }
  if (spectral) spectral->SetSpectralRecords(spectrum);
  pane.Prepare();
}

}  // namespace qor::calc
