#pragma once
// The abstract shading device: one row of the shading query, its kind and product type, its angle
// rows, the second property set of the light it scatters (direct in, diffuse out), and the slat and
// pleat model that the model kinds and the spectral measured kind compute their bands with.
//
// The shading's own set holds the direct-to-direct values per grid angle and the diffuse-to-diffuse
// values in the last column; `scattered` holds the direct-to-diffuse values per grid angle. The total
// for direct incidence is their sum.

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "geometry/face_optics_line.h"
#include "optics/optical_element.h"
#include "data/shading_data_records.h"
#include "data/table.h"

namespace qor::calc {

class ShadingTable;

enum class ShadingKind : std::int32_t { Model = 1, SpectralModel = 2, Measured = 3, SpectralMeasured = 4 };

// The product type of column typeID.
enum ShadingType : std::int32_t { RollerBlind = 1, SlattedBlind = 2, PleatedBlind = 3, Generic = 4 };

// How SlatModelBand models the device: venetian blind, pleated blind, or an angle-independent material.
enum class SlatModelMode { Venetian = 1, Pleated = 2, Material = 3 };

// The four optical values of one slat face: beam-diffuse and beam-beam reflectance and transmittance.
struct SlatFace {
  double R_BD = 0, R_BB = 0, T_BD = 0, T_BB = 0;
};

// What the view-factor routine is given of the slat material.
struct ViewFactorInput {
  float absorptanceOutdoorFace = 0;
  float absorptanceIndoorFace = 0;
  float transmittance = 0;
};

// What the ray tracer is given of the slat material, one face optics line per face.
struct RayTracingInput {
  qor::shading::FaceOpticsLine outdoorFace;
  qor::shading::FaceOpticsLine indoorFace;
};

class Shading : public OpticalElement, public TableRecord {
public:
  explicit Shading(ShadingKind kind) : kind_(kind) {}
  ~Shading() override = default;

  // Computes the three bands: CalcSol, CalcUv, CalcVis.
  void Calculate(int angular, int spectral) override { OpticalElement::Calculate(angular, spectral); }
  void CreateGraph(int angular, int spectral) override { WriteGraphFile(angular, spectral, 1); }
  void CreateTable(int angular, int spectral) override { WriteTableFile(angular, spectral, 1); }
  // "report.tmp": the heading, every band computed for all angles, the report body; then the viewer.
  void CreateReport(int sections) override;

  // The shading's row as text: every column of the shading query as "name = value", joined by "\r".
  virtual std::string RecordText();
  // Switches the angle grid to 19 angles.
  virtual void SelectFullAngleSet();
  // Writes name and the four IR values into the shading's row; non-zero on success, 0 after
  // "ShadingTable not available".
  virtual int Save();
  // The paragraph of the model kinds about their slats; nothing for the measured kinds.
  virtual void ModelReport(std::ostream& /*out*/) {}

  // Whether the row was read whole and its numbers can be used; else the shading is neither
  // calculated nor saved, and InputFailure says why, naming the column and its value.
  bool ReadWhole() const { return inputFailure_.empty(); }
  const std::string& InputFailure() const { return inputFailure_; }
  void MarkUnusable(std::string reason) { inputFailure_ = std::move(reason); }
  // A column of the row that holds no value (a NULL): it reads as 0, which the kinds that do not
  // compute with the column keep.
  void NoteEmptyColumn(const std::string& column) { emptyColumns_.insert(column); }
  // What the shading's numbers break of their physics before any calculation uses them: a column the
  // kind computes with that holds no value, a value below 0 where none can be, an emissivity,
  // reflectance or transmittance outside 0 to 1, or IR values of a face that add up to more than 1;
  // empty when none does. The geometry of the slat and pleat model is checked when it is computed
  // (GeometryError).
  std::string InputError() const;
  // The columns of the row that the shading's kind and model compute with.
  std::vector<const char*> ColumnsComputedWith() const;

  ShadingKind Kind() const { return kind_; }
  std::int32_t Id() const { return Shading_id; }
  // thickness / conduction in m2K/W; 0 after "Conduction of shading is too small".
  double ThermalResistance() const;
  // 1000 for a measured shading, else the slat (or pleat) angle truncated to whole degrees.
  int SlatAngle() const;
  SlatModelMode ModelMode() const;

  // The angle rows in query order; none until the links are resolved.
  void SetAngleRecords(std::optional<std::vector<Data_record_shading_int*>> records) { angleRecords_ = std::move(records); }
  const std::optional<std::vector<Data_record_shading_int*>>& AngleRecords() const { return angleRecords_; }
  // The spectral rows of the spectral kinds, in query order.
  void SetSpectralRecords(std::optional<std::vector<Data_record_shading*>> records);
  const std::vector<const Data_record_shading*>& SpectralRecords() const { return spectralRecords_; }

  // The slat and pleat model: one band (1 solar, 2 visual, 3 UV) for every grid angle (angular > 0,
  // else normal incidence only) and for diffuse incidence, from the band values (spectral 0) or
  // wavelength by wavelength from the fitted material spectra (spectral 1).
  void SlatModelBand(int angular, int spectral, int band);
  // Profile position (0 for 90 degrees .. 18 for -90 degrees) of grid index m.
  static int ProfileIndex(int m) { return m <= 10 ? 10 - m : m - 1; }
  // Slat properties of one face (side 1 indoor, any other side outdoor) of band 1, 2 or 3 (any other
  // band reads 0): the band values at wavelength index -1, else the fitted material spectra.
  double SlatReflectanceBD(int band, int side, int k) const;
  double SlatReflectanceBB(int band, int side, int k) const;
  double SlatTransmittanceBD(int band, int side, int k) const;
  double SlatTransmittanceBB(int band, int side, int k) const;
  // The four values of a face, negative values taken as 0 and a sum above 1 scaled down to 1 (the
  // shading is then named in a warning, once per band calculation).
  SlatFace SlatFaceValues(int band, int side, int k) const;
  ViewFactorInput ViewFactorInputs(int band, int k) const;
  RayTracingInput RayTracingInputs(int band, int k) const;

  // How many grid angles of the band a calculation has computed and stored (0: none, 1: normal
  // incidence, with the diffuse column each time); angle rows get only what was computed.
  int ComputedAngles(int band) const { return band >= 1 && band <= 3 ? computedAngles_[band - 1] : 0; }
  // Whether a calculation failed (after its box): nothing is then written back.
  bool CalculationFailed() const { return failed_; }

  // Outputs. The report body: the general section with section bit 1, the angular table with bit 4
  // and the angular-spectral solar table with bit 8, each table only when count is 1.
  void Report(int sections, int count, std::ostream& out);
  void WriteTableFile(int angular, int spectral, int count);
  // 1 when a table was written; 0 after the box that says why not (none for count other than 1).
  int WriteTables(int angular, int spectral, int count, std::ostream& out);
  void WriteGraphFile(int angular, int spectral, int count);
  void WriteGraph(int angular, int spectral, int count);

  ShadingTable* table = nullptr;
  std::int32_t Shading_id = 0;
  std::int32_t typeID = 0;
  OpticalProperties scattered;
  double angle = 0;       // slat angle of a slatted blind, pleat angle of a pleated blind [degrees]
  double horizontal = 0;  // 0 or 1; carried only
  double measured = 0;
  double slat_distance = 0;   // mm
  double slat_curvature = 0;  // crown height of a curved slat, mm (0 = flat)
  double emissivity_slat_surf_outd = 0, emissivity_slat_surf_ind = 0, transmissivity_slat_surf = 0;
  double Sol_refl_slat_surf_outd = 0, Sol_refl_slat_surf_ind = 0, Sol_transm_slat_surf = 0;
  double Vis_refl_slat_surf_outd = 0, Vis_refl_slat_surf_ind = 0, Vis_transm_slat_surf = 0;
  double Uv_refl_slat_surf_outd = 0, Uv_refl_slat_surf_ind = 0, Uv_transm_slat_surf = 0;
  double Sol_refl_slat_surf_outd_BB = 0, Sol_refl_slat_surf_ind_BB = 0, Sol_transm_slat_surf_BB = 0;
  double Vis_refl_slat_surf_outd_BB = 0, Vis_refl_slat_surf_ind_BB = 0, Vis_transm_slat_surf_BB = 0;
  double Uv_refl_slat_surf_outd_BB = 0, Uv_refl_slat_surf_ind_BB = 0, Uv_transm_slat_surf_BB = 0;
  double slat_length = 0;  // slat width (chord) or pleat facet length, mm

protected:
  // Sizes both sets for every grid angle plus the diffuse column with the given spectral counts.
  void InitSets(int nSolar, int nUV, int nVisual);
  // The IR values of the model kinds: the material's for pleated blinds, roller blinds and generic
  // shadings, the view-factor routine's for slatted blinds.
  void ComputeIrProperties();
  // The model kinds' band flags: a band is calculated when it has slat data (HasSlatData).
  void SetModelFlags();
  bool HasSlatData(int band) const;
  // The one box of a model shading that names the bands it leaves out for want of slat data; none
  // after a failed calculation, which writes nothing.
  void NameBandsWithoutData() const;
  // The same box of a spectral model shading, for the bands its spectral rows do not cover.
  void NameBandsNotCovered() const;
  // Prepare of the spectral kinds: flags and counts per band from the coverage of the spectral rows,
  // then the fit of each covered band. A band with a value that cannot be used in its wavelengths is
  // not covered; the shading names the first such value. noDataText is the kind's note for a shading without rows.
  void PrepareSpectral(const char* noDataText);
  // Writes what was computed of each band into the angle rows of its angles (kinds 1 and 2).
  void WriteAngleRecords();
  // The geometry error of a slatted or pleated blind, or empty when its geometry can be modelled.
  std::string GeometryError() const;
  // Shows the box of a failed calculation and marks the shading so that nothing is written back.
  void Fail(const std::string& text);

  int GridColumn(int angleValue) const;

private:
  // A spectral row whose wavelength and eight values are finite, the values clamped into 0..1.
  struct UsableSpectralRow {
    double wavelength = 0;
    std::array<double, Data_record_shading::kValueCount> values{};
  };
  void FitSpectra(const std::vector<UsableSpectralRow>& rows, const char* noDataText);
  // The bands (1 solar, 2 visual, 3 UV) that the model kinds leave out; none after a failed calculation.
  std::vector<int> BandsNotCalculated() const;
  // "Shading N (name): the visual and UV bands are not calculated: <why>, and their angle rows keep
  // their values<after>", why saying "it" or "them" as the bands are one or more.
  void ShowBandsNotCalculated(const std::vector<int>& bands, const std::string& why, const std::string& after) const;
  // Slat values of the band's row columns: reflectance BD outdoor, indoor, BB outdoor, indoor,
  // transmittance BD, BB.
  std::array<double, 6> BandSlatValues(int band) const;
  // The profile arrays of one wavelength as a material or by the view-factor routine.
  struct Profiles;
  void ModelProfiles(SlatModelMode mode, int band, int k, Profiles& profiles);
  // The wavelengths first to last of the band by the ray tracer, all their requests at once, stored
  // wavelength by wavelength up to the first whose request failed (its box shown): then false.
  bool RayTracedBand(SlatModelMode mode, int band, int first, int last, int angleCount);
  void StoreProfiles(const Profiles& profiles, int band, int k, int angleCount);
  // The warning of SlatFaceValues about a face whose values it clamped, once per band calculation.
  void WarnClampedFace(int band, int side, int k) const;
  // The one box of a calculation by the view-factor routine that says it takes curved slats as flat.
  void NoteSlatsTakenFlat() const;

  ShadingKind kind_;
  std::optional<std::vector<Data_record_shading_int*>> angleRecords_;
  std::vector<const Data_record_shading*> spectralRecords_;
  // The fitted material spectra of the spectral kinds at column 1, kept apart from the results.
  OpticalPropertySet material_;
  std::array<int, 3> computedAngles_{};
  bool failed_ = false;
  std::string inputFailure_;
  std::set<std::string> emptyColumns_;
  mutable bool clampWarned_ = false;
  mutable bool flatSlatsNoted_ = false;
};

// Whether the shading's row was read whole; else shows that the shading is neither calculated nor saved.
bool CheckReadWhole(const Shading& shading);

// The shading with this identifier from the table; none after "ShadingTable not available".
Shading* GetShading(std::int32_t shadingId, ShadingTable* table);

// Band numbers of the slat model and of the angle rows: 1 solar, 2 visual, 3 UV.
Band SlatBand(int band);

// The four values of a band in an angle row, from its first value on: Rout, Rin, Tout, Tin.
inline constexpr PropertyMatrix kAngleRowMatrices[] = {PropertyMatrix::Rout, PropertyMatrix::Rin, PropertyMatrix::Tout,
                                                       PropertyMatrix::Tin};
// Index in the angle row of value j (0 to 3) of the band's direct-direct values; the direct-diffuse
// ones lie Data_record_shading_int::kDirectDiffuseOffset further on.
inline int AngleRowIndex(int band, int j) { return 4 * (band - 1) + j; }

}  // namespace qor::calc
