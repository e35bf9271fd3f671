#include "shading_measured.h"

#include <string>
#include <vector>

#include "records/library_state.h"
#include "records/show_message.h"

namespace qor::calc {

void MeasuredShading::Prepare() { FillFromMeasured(); }

void MeasuredShading::FillFromMeasured() {
  SelectFullAngleSet();
  const int n = calcContext.Count();
  SolNormal = UvNormal = VisNormal = SolAngular = UvAngular = VisAngular = 0;
  SolAngularSpectral = UvAngularSpectral = VisAngularSpectral = 0;
  // Sized whatever the rows are, so that every reader finds defined values.
  InitSets(0, 0, 0);
  std::vector<bool> present(static_cast<std::size_t>(n) + 2, false);
  if (AngleRecords()) {
    for (const Data_record_shading_int* record : *AngleRecords()) {
      const int c = GridColumn(record->Angle());
      present[static_cast<std::size_t>(c)] = true;
      for (int band = 1; band <= 3; ++band)
        for (int j = 0; j < 4; ++j) {
          const int i = AngleRowIndex(band, j);
          SetValue(kAngleRowMatrices[j], SlatBand(band), c, kBandRow, record->Value(i));
          scattered.SetValue(kAngleRowMatrices[j], SlatBand(band), c, kBandRow,
                             record->Value(Data_record_shading_int::kDirectDiffuseOffset + i));
        }
    }
  }
  std::string missing;
  for (int c = 1; c <= n + 1; ++c)
    if (!present[static_cast<std::size_t>(c)])
      missing += (missing.empty() ? "" : ", ") + (c <= n ? std::to_string(calcContext.Angle(c)) : std::string("1000 (diffuse)"));
  if (missing.empty()) {
    SolAngular = UvAngular = VisAngular = 1;
    return;
  }
  ShowMessage("Measured shading " + std::to_string(Shading_id) + " (" + name + ") has no angle row at " + missing +
                  " degrees: its angular properties are not available",
              "QOR message", MB_OK | MB_ICONWARNING);
}

}  // namespace qor::calc
