#pragma once
// One layer of a transparent system, outdoor to indoor: a pane, a shading device or a gas-filled gap.
// It hands out the optics of its element per band, angle and wavelength (sides exchanged when the
// layer is turned around), its IR properties, the heat transfer of a gap after EN 673, its thermal
// resistance, the models of a ventilated gap and its paragraph of the system report.
//
// Angle indexes are 1-based columns of the angle grid; the index one above the grid's angle count is
// the hemispherical (diffuse) column. Wavelength indexes are 1-based within the band. Temperatures are
// in degrees Celsius, widths in mm, the tilt in degrees (0 vertical, 90 horizontal with the heat flowing
// up, -180 to 180: gap_nusselt.h).

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "data/column_fault.h"
#include "data/table.h"
#include "system/gap_nusselt.h"

namespace qor::calc {

enum class Band;
class Gas;
class OpticalElement;
class Pane;
class Shading;
class LayerTable;

// Reflectance and transmittance of a layer for radiation arriving from outdoors and from indoors.
struct LayerValues {
  double rOutdoor = 0;
  double rIndoor = 0;
  double tOutdoor = 0;
  double tIndoor = 0;
};

// The IR properties of a layer's two faces.
struct LayerIr {
  double emissivityOutdoor = 0;
  double emissivityIndoor = 0;
  double transmittanceOutdoor = 0;
  double transmittanceIndoor = 0;
};

// The data a layer's element has in one band (1 present, 0 not); shading 1 for a shading layer.
struct LayerAvailability {
  int normal = 0;
  int angular = 0;
  int spectral = 0;
  int angularSpectral = 0;
  int shading = 0;
};

// What a ventilated gap needs of its surroundings in one pass of the network.
struct VentilationInput {
  double t1 = 0;              // outdoor-side surface node
  double t2 = 0;              // indoor-side surface node
  double tIndoor = 0;         // indoor air
  double tOutdoor = 0;        // outdoor air
  double tIn = 0;             // air entering the gap
  // The air that a forced flow moves, where it enters the stack (the outdoor or the indoor air, also
  // for gaps in series): the flow's mass is its volume at this air's density, the same in every state
  // of a calculation, so that the heat it brings in and out is the sun's and the boundaries' alone.
  double tSupply = 0;
  double tilt = 0;            // degrees
  double width = 0;           // of the system [m]
  double height = 0;          // of the system [m]
  double tRef = 0;            // air from a gap: its temperature field, else tIn
  double sourceWidth = 0;     // gap width of the source gap [mm], 0 when the air is not from a gap
  double sourceViscosity = 0; // of the source gap's gas, 0 when none
};

// What it gives back: the values the network and the heat balance take.
struct VentilationOutput {
  double resistance = 0;  // between the two surface nodes, 2/h_cv
  double hBetween = 0;    // between the inlet air and the gap's centre node
  double qIndoor = 0;     // rho cp q (T_indoor - T_exit)/H when the air goes indoors, else 0
  double qOutdoor = 0;    // rho cp q (T_outdoor - T_exit)/H when the air goes outdoors, else 0
                          // (rho of a forced flow at tSupply, of a free one at the gap's temperature)
  double tMean = 0;       // mean air temperature
  double heatToAir = 0;   // heat taken up by the air [W/m2]
  double capacity = 0;    // what the flow carries per kelvin, rho cp q / H [W/(m2.K)]; 0 without height
};

class Layer : public TableRecord {
public:
  Layer() = default;
  ~Layer() override = default;

  // The optics of one band: the direct getters give the four values at the angle (at the wavelength
  // for the spectral ones); the diffuse getters the four scattered (direct-to-diffuse) values at the
  // angle and the four values at diffuse incidence. A gap gives R 0 and T 1; an unknown type shows
  // "Unknown type in Layer::GetSol" and leaves the outputs as they are.
  void GetSol(int angle, LayerValues& values) const;
  void GetVis(int angle, LayerValues& values) const;
  void GetUv(int angle, LayerValues& values) const;
  void GetSolSpectral(int angle, int wavelength, LayerValues& values) const;
  void GetVisSpectral(int angle, int wavelength, LayerValues& values) const;
  void GetUvSpectral(int angle, int wavelength, LayerValues& values) const;
  void GetSolDiffuse(int angle, LayerValues& scattered, LayerValues& diffuse) const;
  void GetVisDiffuse(int angle, LayerValues& scattered, LayerValues& diffuse) const;
  void GetUvDiffuse(int angle, LayerValues& scattered, LayerValues& diffuse) const;
  void GetSolSpectralDiffuse(int angle, int wavelength, LayerValues& scattered, LayerValues& diffuse) const;
  void GetVisSpectralDiffuse(int angle, int wavelength, LayerValues& scattered, LayerValues& diffuse) const;
  void GetUvSpectralDiffuse(int angle, int wavelength, LayerValues& scattered, LayerValues& diffuse) const;

  // Emissivities and IR transmittances of the element, exchanged when flipped; a gap gives emissivities
  // 0 and transmittances 1. An unknown type shows its box and leaves the output as it is.
  void IrProperties(LayerIr& ir) const;
  // The element's data in the band; a gap has everything. An unknown type shows its box and changes nothing.
  void CheckSolaProperties(LayerAvailability& flags) const;
  void CheckVisualProperties(LayerAvailability& flags) const;
  void CheckUvProperties(LayerAvailability& flags) const;

  // The element's own calculations; nothing for a gap or an unknown type.
  void CalcSol(int angular, int spectral);
  void CalcUv(int angular, int spectral);
  void CalcVis(int angular, int spectral);
  void CalcRa(int angular, int spectral);

  std::string GetName() const;  // element or gas mix; empty after a box for an unknown type
  std::string Type() const { return type; }
  // Whether the type is one of "Pane", "Shading" and "Gap" with its element or gas mix linked.
  bool IsResolved() const;
  double Thickness() const;  // gap width or element thickness [mm]; 0 for an unknown type
  int IsFlipped() const { return flipped; }
  // The dynamic viscosity of the gap's gas at the gap's own gas temperature (that of its last
  // conductance, else its temperature field); 0 without a gas.
  double GasViscosity() const;
  int SlatAngle() const;         // shading: 1000 when measured, else the slat angle; else 0
  int IsNotSingleLayer() const;  // a pane whose single_layer flag is not 1
  int IsMultiLayerPane() const;  // a pane of more than one layer (single_layer 0)
  int UsesEstimation() const;    // a pane of kind 6 or 7

  // The heat transfer coefficient h_g [W/(m2.K)] of a gap between surfaces at t1 and t2, after EN 673,
  // with the Nusselt number of the tilt on either side of vertical (GapNusselt).
  double GapConductance(double t1, double t2, double tilt);
  // [m2.K/W]: 1/h_g of a gap, the element's own resistance of a pane or shading; 0 after a box
  // ("Conduction of gas is too small", shown once per layer, or "Unknown layer type").
  double ThermalResistance(double t1, double t2, double tilt);
  // 1 for a gap, with the numbers of its last conductance; 0 and nothing written for other layers.
  int GapNumbers(double& nusselt, double& prandtl, double& grashof) const;

  // 0 not ventilated, 1 forced, 2 free (more than one opening).
  int VentilationKind() const;
  // One pass of a ventilated gap (kind 1 or 2): brings the gas to the gap's temperature, runs the
  // model of the kind and keeps its results in the layer; the temperature field becomes the mean air
  // temperature. A forced flow carries the mass of its volume at the density of the supply air.
  VentilationOutput CalcVentilation(const VentilationInput& input);
  // The models, in SI units (widths and openings in m per m width, q in m3/s per m width).
  void CalcForcedVentilation(double t1, double t2, double s, double rho, double cp, double rGap, double tIn,
                             double q, double height);
  void CalcFreeVentilation(double t1, double t2, double s, double rho, double cp, double rGap, double tIn,
                           double bottom, double side, double top, double height, double width, double tilt,
                           double tRef, double sourceWidth, double viscosity, double sourceViscosity);

  int FromOutdoor() const { return from_outdoor; }
  int FromIndoor() const { return from_indoor; }
  int ToIndoor() const { return to_indoor; }
  int FromLayer() const { return from_layer; }
  int ToLayer() const { return to_layer; }
  void SetToLayer(int position) { to_layer = position; }
  int ToOutdoor() const { return to_outdoor; }
  void SetToOutdoor(int flag) { to_outdoor = flag; }
  void SetExitTemperature(double t) { exitTemperature = t; }
  double ExitTemperature() const { return exitTemperature; }
  double MeanAirTemperature() const { return meanAirTemperature; }
  double Temperature() const { return temperature; }
  double Flux() const { return flux; }
  double HeatToAir() const { return heatToAir; }
  // h_between, h_cv, mean air temperature, exit temperature and air speed, for the report.
  void VentilationResults(double& hBetweenOut, double& hCvOut, double& tMeanOut, double& tExitOut,
                          double& speedOut) const;

  // The layer's paragraph of the system report, in the stream's number format.
  void WriteReport(std::ostream& out) const;
  // The ventilation paragraph of a gap of the kind.
  void ReportVentilation(std::ostream& out, int kind) const;

  // Ventilation state and results.
  double hCv = 0;                 // 2 h_g + 4 v
  double airSpeed = 0;            // m/s
  double hBetween = 0;            // inlet air to the air in the gap
  double exitTemperature = 0;
  double heatToAir = 0;           // W/m2
  double width_opening_side = 0;  // mm per m width
  double width_opening_bottom = 0;
  double flux = 0;                // dm3/s per m width; the computed flow after free ventilation
  int from_outdoor = 0;
  int to_indoor = 0;
  int from_layer = 0;  // 1-based position in the system's list of the gap whose air enters this one
  int to_outdoor = 0;  // set by the network builder
  int to_layer = 0;    // set by the network builder
  double width_opening_top = 0;
  int from_indoor = 0;
  double meanAirTemperature = 0;

  // The row.
  int Layer_id = 0;
  std::string type;          // "Pane", "Shading" or "Gap"; empty when the element was not found
  std::string declaredType;  // the type of the row, kept when the element was not found
  // The first column of the row that could not be read or breaks its physics; such a layer refuses
  // its system.
  std::optional<ColumnFault> fault;
  // The gas mix, pane or shading was refused when it was read (its message was shown then).
  bool elementRefused = false;
  double absorbtion_fraction = 0;
  double gap_thickness = 0;  // mm
  int flipped = 0;           // whole part of the absolute value of the row's flipped
  Gas* gas = nullptr;        // not owned
  double temperature = 0;
  int Gas_mix_id = 0;
  int Shading_id = 0;
  int Pane_id = 0;
  Shading* shading = nullptr;  // not owned
  int Transparent_system_id = 0;
  Pane* pane = nullptr;  // not owned
  LayerTable* table = nullptr;

  // Of the last gap conductance.
  double grashof = 0;
  double nusselt = 0;
  double prandtl = 0;

private:
  enum class Kind { Pane, Shading, Gap, Unknown };
  Kind KindOf() const;
  const OpticalElement* Element() const;
  OpticalElement* Element();
  void Direct(Band band, int angle, int k, LayerValues& values) const;
  void Diffuse(Band band, int angle, int k, LayerValues& scattered, LayerValues& diffuse) const;
  void Availability(Band band, const char* operation, LayerAvailability& flags) const;
  // The gas at this gap's own temperature: a gas mix shared by several gaps holds the values of
  // whichever set it last.
  const Gas* GasAtOwnTemperature() const;

  double gasTemperature_ = 0;
  bool hasGasTemperature_ = false;
  bool gasReported_ = false;
};

}  // namespace qor::calc
