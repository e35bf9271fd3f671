/*
 * Turns the model's settings and results into database rows, text and messages. SetModelFlags
 * decides from the slat values which bands are calculated, and InitSets sizes the shading's own
 * set and `scattered` alike. WriteAngleRecords then copies both sets into the angle rows, guided
 * by computedAngles_. The sets, GridColumn and the write loop all take their columns from
 * calcContext, so the angle grid must stay the same from sizing to writing. Fail sets failed_,
 * which stops the later writing and silences the box about bands without data.
 */
#include "shading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "optics/shading_table.h"
#include "data/database.h"
#include "data/library_state.h"
#include "data/listed.h"
#include "data/show_message.h"

namespace qor::calc {

// A number other than 2 or 3 falls through to the solar band without complaint, so callers keep to
// 1, 2 and 3.
Band SlatBand(int band) {
  if (band == 2) return Band::Vis;
  if (band == 3) return Band::UV;
  return Band::Sol;
}

std::string Shading::RecordText() {
  if (!table) return "";
  const bool spectral = kind_ == ShadingKind::SpectralModel || kind_ == ShadingKind::SpectralMeasured;
  // The values carry no column names, so their order must follow the columns of NameValueList; a
  // new column has to be added at the same position in both.
  const std::vector<qor::ado::Variant> values = {
      Shading_id, name, thickness, conduction, emission_IR_outdoor, emission_IR_indoor, transmission_IR_outdoor,
      transmission_IR_indoor, measured, spectral ? 1.0 : 0.0, angle, slat_length, slat_distance,
      emissivity_slat_surf_outd, emissivity_slat_surf_ind, transmissivity_slat_surf, Sol_refl_slat_surf_outd,
      Sol_refl_slat_surf_ind, Sol_transm_slat_surf, Vis_refl_slat_surf_outd, Vis_refl_slat_surf_ind,
      Vis_transm_slat_surf, Uv_refl_slat_surf_outd, Uv_refl_slat_surf_ind, Uv_transm_slat_surf, Info,
      Sol_refl_slat_surf_outd_BB, Sol_refl_slat_surf_ind_BB, Sol_transm_slat_surf_BB, Vis_refl_slat_surf_outd_BB,
      Vis_refl_slat_surf_ind_BB, Vis_transm_slat_surf_BB, Uv_refl_slat_surf_outd_BB, Uv_refl_slat_surf_ind_BB,
      Uv_transm_slat_surf_BB, slat_curvature, typeID, static_cast<std::int32_t>(horizontal)};
  return FillTemplate(table->NameValueList(), values);
}

void Shading::SelectFullAngleSet() { calcContext.Build(2); }

int Shading::Save() {
  if (!TableAvailable(table, "ShadingTable")) return 0;
  return table->Update(*this);
}

double Shading::ThermalResistance() const {
  // Catches zero and negative conductions too, before they reach the division. The 0 returned then
  // looks like the resistance of a layer without thickness; only the box tells them apart.
  if (conduction < 1e-6) {
    ShowMessage("Conduction of shading is too small", "Error", MB_OK);
    return 0;
  }
  // Thickness is in mm, hence the 0.001: 0.2 mm at 160 W/mK gives 0.0002 / 160 = 1.25e-6 m2K/W.
  return thickness * 0.001 / conduction;
}

int Shading::SlatAngle() const {
  if (measured != 0) return 1000;
  // Truncates towards zero on both sides: 45.7 becomes 45 and -45.7 becomes -45.
  return static_cast<int>(std::trunc(angle));
}

SlatModelMode Shading::ModelMode() const {
  if (typeID == SlattedBlind) return SlatModelMode::Venetian;
  if (typeID == PleatedBlind) return SlatModelMode::Pleated;
  // Roller blinds, generic shadings and any unknown typeID are treated as a plain material.
  return SlatModelMode::Material;
}

void Shading::SetSpectralRecords(std::optional<std::vector<Data_record_shading*>> records) {
  // Cleared first, so that passing no records leaves the list empty instead of keeping the former
  // rows. The list holds bare pointers and frees nothing: the records must outlive their use here.
  spectralRecords_.clear();
  if (records)
    for (const Data_record_shading* record : *records) spectralRecords_.push_back(record);
}

void Shading::InitSets(int nSolar, int nUV, int nVisual) {
  // One column more than there are grid angles: with 19 angles, columns 1 to 19 are the angles and
  // column 20 is diffuse incidence.
  const int columns = calcContext.Count() + 1;
  Init(columns, nSolar, nUV, nVisual);
  scattered.Init(columns, nSolar, nUV, nVisual);
}

void Shading::SetModelFlags() {
  // All flags are cleared first, since the lines below only ever set them: a band that has lost
  // its slat data would otherwise stay switched on.
  SolNormal = UvNormal = VisNormal = SolAngular = UvAngular = VisAngular = 0;
  SolAngularSpectral = UvAngularSpectral = VisAngularSpectral = 0;
  if (HasSlatData(1)) SolNormal = SolAngular = 1;
  if (HasSlatData(3)) UvNormal = UvAngular = 1;
  if (HasSlatData(2)) VisNormal = VisAngular = 1;
}

// A row can leave a band out only with zeros, since a NULL refuses the whole shading: a band whose
// slat values are all 0 has no data. Black opaque slats look the same and are given with the little
// they reflect; a band that transmits has data, whether or not it reflects.
bool Shading::HasSlatData(int band) const {
  const std::array<double, 6> v = BandSlatValues(band);
  return std::any_of(v.begin(), v.end(), [](double value) { return value > 0; });
}

std::vector<int> Shading::BandsNotCalculated() const {
  std::vector<int> bands;
  if (failed_) return bands;
  for (int band : {1, 2, 3})
    if (AngularFlag(SlatBand(band)) != 1) bands.push_back(band);
  return bands;
}

void Shading::ShowBandsNotCalculated(const std::vector<int>& bands, const std::string& why,
                                     const std::string& after) const {
  std::vector<std::string> names;
  for (int band : bands) names.push_back(BandName(SlatBand(band)));
  const bool one = bands.size() == 1;
  ShowMessage("Shading " + std::to_string(Shading_id) + " (" + name + "): the " + Listed(names) +
                  (one ? " band is" : " bands are") + " not calculated: " + why + ", and " + (one ? "its" : "their") +
                  " angle rows keep their values" + after,
              "QOR message", MB_OK | MB_ICONWARNING);
}

void Shading::NameBandsWithoutData() const {
  const std::vector<int> bands = BandsNotCalculated();
  if (bands.empty()) return;
  std::vector<std::string> prefixes;
  for (int band : bands) prefixes.push_back(band == 1 ? "Sol_" : band == 2 ? "Vis_" : "Uv_");
  const bool one = bands.size() == 1;
  ShowBandsNotCalculated(bands,
                         std::string("every slat reflectance and transmittance of ") + (one ? "it" : "them") +
                             " (the columns beginning with " + Listed(prefixes) +
                             ") is 0, which stands for a band without data",
                         ". To calculate black slats, give them the little they reflect (0.001, say)");
}

int Shading::GridColumn(int angleValue) const {
  const int column = calcContext.Find(angleValue);
  // Columns count from 1, so a result of 0 or less means the angle is not on the grid. The diffuse
  // row relies on this: its angle 1000 is not found and gets the last column, 20 on a grid of 19
  // angles.
  return column > 0 ? column : calcContext.Count() + 1;
}

void Shading::Fail(const std::string& text) {
  ShowMessage("Shading " + std::to_string(Shading_id) + " (" + name + "): " + text +
                  "; the shading is not calculated and nothing is written back",
              "Error", MB_OK | MB_ICONERROR);
  failed_ = true;
}

void Shading::WriteAngleRecords() {
  // Links that are not resolved yet end the call silently; a resolved but empty list gets the
  // message below.
  if (failed_ || !angleRecords_) return;
  // The library writes into a shading's angle rows and never adds them: without them its results
  // would be lost without a word.
  if (angleRecords_->empty()) {
    ShowMessage("Shading " + std::to_string(Shading_id) + " (" + name +
                    "): it has no angle rows in Shading_integrated_data_temp, so its angular values are not written, "
                    "only its IR values; its rows at -90 to 90 degrees in steps of 10 and at 1000 (diffuse) are "
                    "added with the shading",
                "QOR message", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const int n = calcContext.Count();
  for (Data_record_shading_int* record : *angleRecords_) {
    const int c = GridColumn(record->Angle());
    bool changed = false;
    for (int band = 1; band <= 3; ++band) {
      // Skips what the calculation did not compute, so those cells keep their stored values. The
      // diffuse column n + 1 passes whenever the band was computed at all. After normal incidence
      // alone the count is 1: the rows at 0 degrees (column 1) and 1000 are written, while 40
      // degrees (column 5) is skipped.
      if (computedAngles_[band - 1] == 0 || (c > computedAngles_[band - 1] && c != n + 1)) continue;
      const Band b = SlatBand(band);
      for (int j = 0; j < 4; ++j) {
        // The direct-direct values come from the shading's own set and the direct-diffuse ones
        // from `scattered`, at the same matrix, band and column. For band 3 and j = 2 the index is
        // 4 * 2 + 2 = 10, the UV Tout.
        record->SetValue(AngleRowIndex(band, j), Value(kAngleRowMatrices[j], b, c));
        record->SetValue(Data_record_shading_int::kDirectDiffuseOffset + AngleRowIndex(band, j),
                         scattered.Value(kAngleRowMatrices[j], b, c));
      }
      changed = true;
    }
    // Rows in which no band was computed are not sent to the database. A failed update is reported
    // and the loop goes on, so the rows before and after it can still be stored.
    if (changed && record->Update() == 0) ShowWriteError("Shading_I::Returnn");
  }
}

// Only reports and returns the state; stopping the calculation or the save is up to the caller,
// and each call on an unusable shading shows the box again.
bool CheckReadWhole(const Shading& shading) {
  if (!shading.ReadWhole())
    ShowMessage("Shading " + std::to_string(shading.Id()) + " (" + shading.name + "): " + shading.InputFailure() +
                    "; the shading is neither calculated nor saved",
                "Error", MB_OK);
  return shading.ReadWhole();
}

Shading* GetShading(std::int32_t shadingId, ShadingTable* table) {
  return LookupRecord(table, "ShadingTable", shadingId);
}

}  // namespace qor::calc
