#pragma once
// A transparent system: a stack of layers from the outdoor to the indoor side (panes, shadings and gas
// gaps, solid and gap alternating) in an environment. It checks its stack, combines the optics of its
// layers per angle, band and wavelength, hands layers, environment and absorbed fractions to the heat
// balance (the CEN conditions of EN 673 and EN 410, or its own environment), keeps what that returns,
// and writes U-value, g-value with its parts, f-value, transmittances and Ra back to its row.
//
// Nodes of a stack of n layers: layer k has its outdoor face at node 2k - 1, its centre at 2k and its
// indoor face at 2k + 1; node 2n + 2 is the outdoor air, 2n + 3 the outdoor radiant surroundings, 2n + 4
// the indoor side.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/column_fault.h"
#include "optics/band.h"
#include "optics/optical_properties.h"
#include "data/environment.h"
#include "data/table.h"
#include "system/abs_matrix.h"
#include "system/heat_balance_results.h"
#include "system/stack_solver.h"
#include "matrix/vector.h"

namespace qor::calc {

class Layer;
class Transparent_systemTable;

// The columns that a calculation writes, as read from the row or as computed. A column that holds no
// number (NULL, a text that is not a number, a NaN or an infinity) reads as none and is written back
// as NULL unless the calculation computes it: a damaged stored result never stops the others.
struct TransparentSystemResults {
  std::optional<double> u_value;
  std::optional<double> g_value;
  std::optional<double> g_value_conv;
  std::optional<double> g_value_vent;
  std::optional<double> g_value_ir;
  std::optional<double> f_value;
  std::optional<double> transmission_solar;
  std::optional<double> transmission_visual;
  std::optional<double> transmission_uv;
  std::optional<double> Ra;
};

// The written result columns in the order of the row.
inline constexpr std::optional<double> TransparentSystemResults::* kResultColumns[] = {
    &TransparentSystemResults::u_value,            &TransparentSystemResults::g_value,
    &TransparentSystemResults::g_value_conv,       &TransparentSystemResults::g_value_vent,
    &TransparentSystemResults::g_value_ir,         &TransparentSystemResults::f_value,
    &TransparentSystemResults::transmission_solar, &TransparentSystemResults::transmission_visual,
    &TransparentSystemResults::transmission_uv,    &TransparentSystemResults::Ra};

// The data marks of one band over the whole stack: each of the four the AND over the layers, the
// shading mark the OR.
struct BandMarks {
  int normal = 1;
  int angular = 1;
  int spectral = 1;
  int angularSpectral = 1;
  int shading = 0;
};

// The four values of a stack or layer at one angle (and wavelength), and their scattered parts.
struct StackValues {
  double rOut = 0, rIn = 0, tOut = 0, tIn = 0;
  double rOutDiffuse = 0, rInDiffuse = 0, tOutDiffuse = 0, tInDiffuse = 0;
};

class Transparent_system : public TableRecord {
public:
  Transparent_system() = default;
  ~Transparent_system() override;

  // 1 after the message of the first failing check (an invalid stack), 0 for a valid one.
  int CheckLayers();
  void CheckSolaProperties(int& normal, int& angular, int& spectral, int& angularSpectral, int& shading);
  void CheckVisualProperties(int& normal, int& angular, int& spectral, int& angularSpectral, int& shading);
  void CheckUvProperties(int& normal, int& angular, int& spectral, int& angularSpectral, int& shading);

  int GetId() const { return id; }
  std::string GetName() const { return name; }
  // Binds the environment (none: identifier 0).
  void SetEnvironment(Environment* env);
  Environment* GetEnvironment() const { return environment; }
  // The results as computed, else as stored; none where the row holds no number.
  std::optional<double> GetGValue() const { return results.g_value; }
  std::optional<double> GetUValue() const { return results.u_value; }
  std::optional<double> GetSolarTransmittance() const { return results.transmission_solar; }
  std::optional<double> GetVisualTransmittance() const { return results.transmission_visual; }
  std::optional<double> GetUvTransmittance() const { return results.transmission_uv; }
  int UsesEstimation() const;

  // Optics of the stack per band in the mode the layers' data allow. False after the message of a
  // refused stack or of a stack whose radiation cannot be solved (singular).
  bool CalcOptical(int angular, int spectral);
  // Optics, then the heat balance (CEN or general), then the write-back. False, with the row as
  // stored and the results as read, when the stack is refused or cannot be solved.
  bool CalcAll(int angular, int spectral);
  // The stack's optical properties as a table ("qortable.tmp") or graph ("qorplot.tmp").
  void CreateTableRT(int angular, int spectral);
  void CreateGraphRT(int angular, int spectral);
  // The report: CalcAll, then the sections of the section word into "report.tmp" and the viewer; a
  // section word of 0 gives an empty file without calculating. WriteReport writes the body into a
  // stream, as the window system's report does.
  void CreateReport(int sections);
  void WriteReport(int sections, std::ostream& out);
  // Collects the results of the calculation and writes the row back.
  void Returnn();
  // Writes the row; non-zero on success. A row refused for its fault is left as it is (success).
  int Update();

  // The layers, outdoor first; the list is the system's, the layers the layer table's.
  void SetLayers(std::optional<std::vector<Layer*>> list) { layers = std::move(list); }
  const std::optional<std::vector<Layer*>>& Layers() const { return layers; }
  const OpticalProperties& Optics() const { return optics; }
  const OpticalProperties& OpticsDiffuse() const { return opticsDiffuse; }
  const AbsMatrix& Absorption() const { return absMatrix; }
  // What the heat balance of the last CalcAll returned.
  const HeatBalanceResults& ThermalResults() const { return thermal; }
  const Vector& NodeTemperatures() const { return thermal.nodeTemperatures; }
  // The sum of the layers' absorbed solar fractions at normal incidence, as the report's basics
  // stored it.
  double SolarAbsorbed() const { return aSolarAbsorbed; }
  int HasShading() const { return hasShading; }
  // The most heat-balance iterations of one state (200). Lower limits let a test provoke the
  // iteration error; the convergence tolerances stay as they are.
  void SetIterationLimit(int limit) { iterationLimit = limit; }

  // The row's values.
  std::int32_t id = 0;
  std::string name;
  std::string calculationMethod;
  std::int32_t environmentId = 0;
  // The environment's row was refused as it was read (its one message was shown then).
  bool environmentRefused = false;
  double tilt_angle = 0, width = 0, height = 0;
  // The first column of the row that cannot be used: the system is not computed.
  std::optional<ColumnFault> fault;
  Transparent_systemTable* table = nullptr;
  // The written columns: as read, and after a calculation as computed. A value that could not be
  // computed keeps what the row held.
  TransparentSystemResults results;
  TransparentSystemResults stored;  // as read from the row
  // The groups of results that the last calculation computed; the others hold what the row held.
  struct ComputedGroups {
    bool u = false, g = false, solar = false, visual = false, uv = false;
  } computed;

  // Scattered parts of the transmittances at normal incidence (with a shading only).
  double transmissionSolarDiffuse = 0, transmissionUvDiffuse = 0, transmissionVisualDiffuse = 0;

private:
  // The environment of the calculation; while only CEN methods are allowed the standard one, also
  // when the row names none. Null when there is none.
  Environment* CalculationEnvironment();
  // Whether there is an environment to calculate in; without one the system is refused: one message
  // (none when the row named an environment refused when it was read, which said so), and the row
  // written back unchanged, the text naming the operation.
  bool EnvironmentUsable(const char* operation);
  // The data marks of the stack in the three bands, and the same marks set on the system's optics.
  void QueryMarks(BandMarks& sol, BandMarks& vis, BandMarks& uv);
  void SetOpticsMarks(const BandMarks& sol, const BandMarks& vis, const BandMarks& uv);
  // The start of a table or graph: the checks, then the optics when the data allow the request. False
  // after a refused stack (the row was written back unchanged) or one that cannot be solved.
  bool PrepareOutput(int angular, int spectral, bool graph, const char* operation);
  // A result that is not a finite number keeps the row's value, with the results that belong with it
  // (the U-value with f, g with its parts); one message names them.
  void KeepStoredWhereNotFinite();
  // The transmittance of each band that every layer has data for at normal incidence; the others
  // keep the row's values, and one message names the layers that lack a band's data.
  void TakeTransmittances();
  // One note naming the panes whose spectral rows cover a band only in part: the stack's values of
  // that band are computed from that part.
  void ShowPartlyCoveredLayers() const;
  // Writes the unchanged row back after a refused calculation; the text names the operation.
  void WriteBackUnchanged(const char* operation);
  // Each element sized for the grid of this call (a pane loaded before a shading switched the grid).
  void SizeElementsForGrid();

  // Optics of the stack at one column and wavelength (OpticalPropertySet::kBandRow: the band values);
  // the solar forms also store the absorbed fractions of the column.
  // None when a solve of the stack was singular.
  std::optional<StackValues> Combine(Band band, int column, int k);
  // The band in its mode over the columns and wavelengths; false after a singular solve.
  bool CombineBand(Band band, const BandMarks& marks, int angular, int spectral, int columns);
  void StoreStackValues(Band band, int column, int k, const StackValues& values);
  void CalcRa(int angular);

  // Sections of the report.
  void WriteBasics(std::ostream& out);
  void WriteBasicOptics(std::ostream& out);
  // Which bands the values of the report came from per wavelength (EN 410, the spectral flag 2 of
  // CalcAllTransp_sys) and which from the layers' band values.
  void WriteMethod(std::ostream& out) const;
  void WriteSplits(std::ostream& out);
  void WriteConditions(std::ostream& out);
  void WriteShortDescription(std::ostream& out);
  void WriteSections(int sections, std::ostream& out);
  void WritePerAngle(std::ostream& out);
  void WriteTemperatures(bool perAngle, std::ostream& out);
  void WriteNetwork(std::ostream& out);

  std::optional<std::vector<Layer*>> layers;
  Environment* environment = nullptr;
  std::unique_ptr<Environment> builtInEnvironment;  // the CEN environment of this system's calculation
  StackSolver stackSolver;
  int layerCount = 0;
  AbsMatrix absMatrix;
  OpticalProperties optics;
  OpticalProperties opticsDiffuse;
  int hasShading = 0;
  HeatBalanceResults thermal;
  double aSolarAbsorbed = 0;  // stored by the report's basics
  int iterationLimit = 200;
};

}  // namespace qor::calc
