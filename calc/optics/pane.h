#pragma once
// The abstract pane: one row of the pane query, its kind, its angle records, the write-back of its
// colour rendering index, and the slab model of an uncoated absorbing pane that several kinds share.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/column_fault.h"
#include "optics/optical_element.h"
#include "data/pane_data_records.h"
#include "data/table.h"

namespace qor::calc {

class PaneTable;

enum class PaneKind : std::int32_t {
  Single = 1,
  Multi = 2,
  SpectralSingle = 3,
  SpectralMulti = 4,
  SpectralFilm = 5,
  Estimated = 6,
  SpectralEstimated = 7
};

// Reflectance and transmittance at one angle of incidence.
struct RT {
  double R = 0;
  double T = 0;
};

class Pane : public OpticalElement, public TableRecord {
public:
  explicit Pane(PaneKind kind) : kind_(kind) {}
  ~Pane() override = default;

  // The pane's row as text: every column of the pane query as "name = value", joined by "\r".
  virtual std::string RecordText();

  PaneKind Kind() const { return kind_; }
  std::int32_t Id() const { return PaneID; }
  // thickness / conduction in m2K/W; 0 after "Conduction of pane is too small".
  double ThermalResistance() const;
  int UsesEstimation() const { return kind_ == PaneKind::Estimated || kind_ == PaneKind::SpectralEstimated; }
  // Kind 5, measured with and without its film, computes nothing: its outputs say so.
  bool HasOpticalModel() const { return kind_ != PaneKind::SpectralFilm; }
  int IsNotSingleLayer() const { return single_layer != 1; }
  // Writes Ra into the pane's row; non-zero on success, 0 after "PaneTable not available". A pane
  // whose row held no Ra (NULL or not finite) and that computed none writes nothing and succeeds.
  int Save();
  // Ra as the element computes it; an Ra that is not finite is not taken.
  void CalcRa(int angular, int spectral) override;
  // The row held no Ra; Ra reads as 0 until one is computed.
  void ForgetRa() {
    Ra = 0;
    raKnown_ = false;
  }
  bool RaKnown() const { return raKnown_; }

  // Outputs; curves 2 for a pane that looks the same from both sides, 3 for one with an outdoor and an
  // indoor reflectance. The report body: basic data with section bit 1, the spectral table with bit 2,
  // the angular table with bit 4 and the angular-spectral table with bit 8.
  void Report(int sections, int curves, std::ostream& out);
  // "report.tmp" with the heading, the values computed for the sections and the body, then the viewer.
  void WriteReport(int sections, int curves);
  // "qortable.tmp" and the viewer, or "qorplot.tmp" and the plot program, after computing the bands
  // the table or graph shows.
  void WriteTable(int angular, int spectral, int curves);
  void WriteGraph(int angular, int spectral, int curves);

  // Whether every column of the row was read and every value the kind uses is within its physics; a
  // pane read in part or with a fault is neither calculated nor saved.
  bool ReadWhole() const { return readWhole_ && !fault; }
  void MarkReadInPart() { readWhole_ = false; }
  // In place of Prepare for a pane that is not read whole: no band is available, nothing is fitted.
  void PrepareRefused();

  // The first band value of the angle records that the kind computes with and that breaks its
  // physics: a reflectance or transmittance outside 0 to 1, or the two of a side adding up to more
  // than 1, named with the record's angle. None when every such value may be used.
  std::optional<ColumnFault> MeasuredBandFault() const;
  // The notes on the bands at normal incidence that the pane's spectral rows cover only in part, whose
  // values are computed from that part; none for a pane without spectral rows.
  virtual std::vector<std::string> PartlyCoveredBands() const { return {}; }
  // Whether the kind computes with the reflectance from indoors of its angle records; else with
  // those from outdoors only (the transmittance from outdoors serves both sides).
  virtual bool MeasuresIndoorReflectance() const { return false; }

  // The angle records in query order; none until the links are resolved.
  void SetAngleRecords(std::optional<std::vector<Data_record_int*>> records) { angleRecords_ = std::move(records); }
  const std::optional<std::vector<Data_record_int*>>& AngleRecords() const { return angleRecords_; }

  // Slab model of a homogeneous absorbing pane with two equal uncoated faces, for this pane's thickness.
  struct SlabConstant {
    double alpha = 0;  // absorption coefficient per mm
    double n = 1;      // refractive index
  };
  // The constants that reproduce the normal-incidence T and R of a slab thickness mm thick. Always finite.
  static SlabConstant SlabConstants(double T, double R, double thickness);
  RT SlabAtAngle(double angle, double n, double alpha) const;
  RT SlabHemispherical(double n, double alpha) const;

  PaneTable* table = nullptr;
  // The first value of the row, or of the angle or spectral rows the kind uses, that cannot be used.
  std::optional<ColumnFault> fault;
  std::int32_t PaneID = 0;
  std::int32_t single_layer = 0;
  std::int32_t film_outdoor_side = 0;
  std::string coatingcode;

protected:
  void IntegrateBand(Band band, int column);
  void IntegrateBandAll(Band band);
  // The lines of the angular box: Rout, Rin and Tout of the solar, UV and visual band per column, the
  // hemispherical column labelled "diff".
  std::string AngularBoxLines() const;

  double Get(PropertyMatrix m, Band band, int column, int k = kBandRow) const { return Cell(m, band, column, k); }
  void StoreSymmetric(Band band, int column, int k, RT value);
  void StoreSides(Band band, int column, int k, double rOut, double rIn, double t);
  void StoreSlabConstants(Band band, int k, SlabConstant constants);

private:
  PaneKind kind_;
  bool readWhole_ = true;
  bool raKnown_ = true;
  std::optional<std::vector<Data_record_int*>> angleRecords_;
};

// Whether the pane's row was read whole and holds no fault; else shows, naming the fault, that the
// pane is neither calculated nor saved.
bool CheckReadWhole(const Pane& pane);

// The pane with this identifier from the table; none after "PaneTable not available".
Pane* GetPane(std::int32_t paneId, PaneTable* table);

inline constexpr Band kBands[] = {Band::Sol, Band::UV, Band::Vis};

}  // namespace qor::calc
