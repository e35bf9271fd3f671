#include "pane_table.h"

#include <cmath>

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
#include "data/show_message.h"

namespace qor::calc {

namespace {

// SELECT positions (0-based) of the columns of "PaneQ2".
enum Column {
  kPaneID, kName, kThickness, kConduction, kEmissionIrOutdoor, kEmissionIrIndoor, kTransmissionIrOutdoor,
  kTransmissionIrIndoor, kSingleLayer, kSpectralPane, kWithAndWithoutFilm, kFilmOutdoorSide, kRa,
  kUseEstimation, kInfo, kCoatingcode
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
    : RecordTable(owner, "PaneQ2"), angleRecords_(angleRecords), spectralRecords_(spectralRecords) {
  const struct {
    const char* name;
    const char* format;
  } columns[] = {{"PaneID", "%d"},
                 {"name", "'%s'"},
                 {"thickness", "%f"},
                 {"conduction", "%f"},
                 {"emission_IR_outdoor", "%f"},
                 {"emission_IR_indoor", "%f"},
                 {"transmission_IR_outdoor", "%f"},
                 {"transmission_IR_indoor", "%f"},
                 {"single_layer", "%f"},
                 {"spectral_pane", "%f"},
                 {"with_and_without_film", "%f"},
                 {"film_outdoor_side", "%f"},
                 {"Ra", "%f"},
                 {"use_estimation", "%f"},
                 {"Info", "'%s'"},
                 {"coatingcode", "'%s'"}};
  int number = 1;
  for (const auto& column : columns)
    AddColumn(TableColumn(number, column.name, column.format, number - 1 == kRa ? 1 : 0, 1)), ++number;
}

std::vector<int> PaneTable::Keys(const Pane& pane) const { return {pane.PaneID}; }

void PaneTable::UpdateValues(std::vector<qor::ado::Variant>& values, const Pane& pane) const {
  values.emplace_back(pane.Ra);
  values.emplace_back(pane.PaneID);
}

std::unique_ptr<Pane> PaneTable::MakeRecord(const qor::ado::Fields& fields) {
  const PaneKind kind = SelectPaneKind(FieldAsLong(fields, kSingleLayer), FieldAsLong(fields, kSpectralPane),
                                       FieldAsLong(fields, kWithAndWithoutFilm), FieldAsLong(fields, kUseEstimation));
  std::unique_ptr<Pane> pane = MakePane(kind);
  pane->table = this;
  try {
    pane->PaneID = FieldAsLong(fields, kPaneID);
    pane->name = FieldAsText(fields, kName);
    pane->Info = FieldAsText(fields, kInfo);
    pane->coatingcode = FieldAsText(fields, kCoatingcode);
    pane->thickness = FieldAsDouble(fields, kThickness);
    pane->conduction = FieldAsDouble(fields, kConduction);
    pane->emission_IR_outdoor = FieldAsDouble(fields, kEmissionIrOutdoor);
    pane->emission_IR_indoor = FieldAsDouble(fields, kEmissionIrIndoor);
    pane->transmission_IR_outdoor = FieldAsDouble(fields, kTransmissionIrOutdoor);
    pane->transmission_IR_indoor = FieldAsDouble(fields, kTransmissionIrIndoor);
    // A row never calculated (a NULL Ra), or one whose Ra is not finite, is calculated all the same.
    if (const std::optional<double> ra = FiniteField(fields, kRa)) pane->Ra = *ra;
    else pane->ForgetRa();
    pane->single_layer = FieldAsLong(fields, kSingleLayer);
    pane->film_outdoor_side = static_cast<std::int32_t>(std::trunc(std::fabs(FieldAsDouble(fields, kFilmOutdoorSide))));
  } catch (const qor::ado::Error& error) {
    ShowErrors(error);
    pane->MarkReadInPart();
  }
  return pane;
}

void PaneTable::LinkRecord(Pane& pane) {
  pane.SetAngleRecords(GetDataRecordsInt(pane.Id(), angleRecords_));
  if (auto* spectral = dynamic_cast<SpectralMeasurements*>(&pane))
    spectral->SetSpectralRecords(GetDataRecords(pane.Id(), spectralRecords_));
  pane.Prepare();
}

}  // namespace qor::calc
