/*
 * Turns the stored angle rows of a measured shading into its band matrices in one pass. Each row
 * goes to a grid column, its values pass a shared check and fill both the shading's own set and
 * the scattered set. What the pass learns about absent columns and unusable values then decides
 * which bands are offered at normal incidence and per angle.
 */
#include "shading_measured.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/finite_value.h"
#include "data/library_state.h"
#include "data/show_message.h"

namespace qor::calc {

void MeasuredShading::Prepare() { FillFromMeasured(); }

void MeasuredShading::FillFromMeasured() {
  SelectFullAngleSet();
  const int n = calcContext.Count();
  SolNormal = UvNormal = VisNormal = SolAngular = UvAngular = VisAngular = 0;
  SolAngularSpectral = UvAngularSpectral = VisAngularSpectral = 0;
  // Sized whatever the rows are, so that every reader finds defined values.
  InitSets(0, 0, 0);
  // Columns count from 1, with the diffuse column at n + 1, so index 0 stays unused: for n = 3 the
  // vector holds 5 entries and columns 1 to 4 matter.
  std::vector<bool> present(static_cast<std::size_t>(n) + 2, false);
  // Per band: every row's values usable (the angular data), and the normal-incidence row's.
  std::array<bool, 3> usable{true, true, true};
  std::array<bool, 3> normalUsable{true, true, true};
  const int normalColumn = calcContext.Find(0.0);
  MeasuredValueCheck check("Measured shading " + std::to_string(Shading_id) + " (" + name + ")");
  if (AngleRecords()) {
    for (const Data_record_shading_int* record : *AngleRecords()) {
      // Rows that share a column overwrite each other and the last one read stays, yet an unusable
      // value in any of them still clears the band's flag.
      const int c = GridColumn(record->Angle());
      present[static_cast<std::size_t>(c)] = true;
      for (int band = 1; band <= 3; ++band) {
        const MeasuredValueCheck::Where where{record->Angle(), std::nullopt, BandName(SlatBand(band))};
        const auto take = [&](int i) {
          const std::optional<double> value =
              check.Take(record->Known(i) ? std::optional<double>(record->Value(i)) : std::nullopt, where);
          const std::size_t b = static_cast<std::size_t>(band - 1);
          // The test is whether a value is there, not its size: a measured 0 keeps the band
          // usable, while a rejected one is stored as 0 and clears the flag.
          usable[b] = usable[b] && value;
          if (c == normalColumn) normalUsable[b] = normalUsable[b] && value;
          return value.value_or(0.0);
        };
        for (int j = 0; j < 4; ++j) {
          const int i = AngleRowIndex(band, j);
          SetValue(kAngleRowMatrices[j], SlatBand(band), c, kBandRow, take(i));
          scattered.SetValue(kAngleRowMatrices[j], SlatBand(band), c, kBandRow,
                             take(Data_record_shading_int::kDirectDiffuseOffset + i));
        }
      }
    }
  }
  check.Show();
  // A row at 0 degrees gives the values at normal incidence, whatever other rows there are.
  for (int band = 1; band <= 3; ++band)
    NormalFlag(SlatBand(band)) = present[static_cast<std::size_t>(normalColumn)] &&
                                 normalUsable[static_cast<std::size_t>(band - 1)];
  std::string missing;
  for (int c = 1; c <= n + 1; ++c)
    if (!present[static_cast<std::size_t>(c)])
      missing += (missing.empty() ? "" : ", ") + (c <= n ? std::to_string(calcContext.Angle(c)) : std::string("1000 (diffuse)"));
  if (missing.empty()) {
    // The flags in usable only reflect rows that exist, so they can decide only once no column is
    // missing.
    for (int band = 1; band <= 3; ++band)
      AngularFlag(SlatBand(band)) = usable[static_cast<std::size_t>(band - 1)] ? 1 : 0;
    return;
  }
  ShowMessage("Measured shading " + std::to_string(Shading_id) + " (" + name + ") has no angle row at " + missing +
                  " degrees: its angular properties are not available",
              "QOR message", MB_OK | MB_ICONWARNING);
}

}  // namespace qor::calc
