// The sections of the transparent-system report after the basics: the optical and thermal values per
// incidence angle, the spectral tables of the stack, the temperatures, the network and gap
// properties, the layers' own paragraphs and the environment.

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>

#include "data/library_state.h"
#include "data/report_column.h"
#include "system/layer.h"
#include "system/report_sections.h"
#include "system/transparent_system.h"

namespace qor::calc {

namespace {

// Shared by both CreateTable calls, so that the normal and the angular spectral table are asked
// for with the same value.
constexpr int kStackCurves = 3;

// Used in two places: above the per-angle values when only CEN methods are allowed, and below the
// angular spectral table when CreateTable returns 1.
constexpr const char* kNotEn410 =
    "Angular properties are not covered by EN 410 ! \n"
    "Consequently: only the values for normal incidence angle are according to EN 410 \n\n\n";

// The column heading of row c of n: its grid angle, or "diff" for the last of several rows.
void AngleHeading(std::ostream& out, int c, int n, int width) {
  // With 11 rows, c = 1 to 10 print the grid angles 0 to 90 and c = 11 prints diff, so calcContext
  // is not asked for an angle beyond its grid. A single row keeps its angle, since it is normal
  // incidence and not a diffuse value. The diff text is eight characters long whatever width is
  // passed.
  if (c == n && n > 1) out << "   diff ";
  else out << std::setw(width) << calcContext.Angle(c);
}

// Turns a band, a matrix and a column counted from 1 into the matching getter call. The inner
// side's transmittance is the fallback: any matrix that is not Rout, Rin or Tout is read as Tin.
double BandValue(const OpticalProperties& s, Band band, PropertyMatrix m, int c) {
  const bool rout = m == PropertyMatrix::Rout, rin = m == PropertyMatrix::Rin, tout = m == PropertyMatrix::Tout;
  switch (band) {
    case Band::Sol: return rout ? s.GetRoutSol(c) : rin ? s.GetRinSol(c) : tout ? s.GetToutSol(c) : s.GetTinSol(c);
    case Band::Vis: return rout ? s.GetRoutVis(c) : rin ? s.GetRinVis(c) : tout ? s.GetToutVis(c) : s.GetTinVis(c);
    case Band::UV: return rout ? s.GetRoutUV(c) : rin ? s.GetRinUV(c) : tout ? s.GetToutUV(c) : s.GetTinUV(c);
  }
  // Reached only by a band value outside the three cases.
  return 0;
}

}  // namespace

// The sections come in this fixed order whatever bits are set, and the order affects the numbers:
// the spectral table leaves the stream in fixed-point notation. A temperature of -5 after the
// basics alone prints as -5.00, and after a spectral table as -5.000.
void Transparent_system::WriteSections(int sections, std::ostream& out) {
  if (sections & kPerAngle) WritePerAngle(out);
  // Wavelengths in one band are enough for the table; without them in any band the section is
  // skipped silently.
  const bool anySpectral = optics.NumSolar() > 0 || optics.UvCount() > 0 || optics.NumVisual() > 0;
  if ((sections & kSpectralTable) && anySpectral) optics.CreateTable(0, 1, kStackCurves, out);
  if ((sections & kAngularSpectralTable) &&
      (optics.SolAngularSpectral || optics.UvAngularSpectral || optics.VisAngularSpectral)) {
    if (optics.CreateTable(1, 1, kStackCurves, out) == 1) out << kNotEn410;
  }
  // The temperatures follow the per-angle section: if that was asked for they get a column per
  // computed row, otherwise only the first state is printed.
  if (sections & kTemperatures) WriteTemperatures((sections & kPerAngle) != 0, out);
  if (sections & kNetwork) WriteNetwork(out);
  if (sections & kDescription) {
    out << "--- System description --- \n" << "(from outdoor to indoor for perpendicular incidence angle)" << "\n\n";
    int k = 0;
    for (const Layer* layer : *layers) {
      out << "-- layer : " << ++k << " is a : " << layer->Type() << " -- " << "\n\n";
      layer->WriteReport(out);
    }
    out << "\n\n";
  }
  // The pointer is tested because a system may have no environment to report.
  if ((sections & kEnvironment) && environment) environment->Report(out);
}

// Writes the legend first and then one table: absorption per layer, the optical values per band
// and g. Each row starts with a label of nine characters followed by columns of eight, so a label
// of another length would shift its row against the heading.
void Transparent_system::WritePerAngle(std::ostream& out) {
  out << " --- Detailed Thermal Solar Properties --- " << "\n\n";
  if (calcContext.OnlyCen()) out << kNotEn410;
  if (hasShading) {
    out << "abs x        : absorption fraction for each layer (layer = pane, gap, solar shading ...) \n\n";
    // Builds the legend from band and part. The padding brings every name to 13 characters before
    // the colon: t_sol_o_diff has 12 and gets one blank, while t_uv_o_tot has 10 and gets three.
    for (const char* band : {"sol", "vis", "uv"}) {
      const std::string b = band;
      const std::string name = b == "sol" ? "solar direct " : b == "vis" ? "visual " : "uv ";
      const std::string pad = b == "uv" ? " " : "";
      for (const char* part : {"tot", "diff"}) {
        const std::string p = part;
        const std::string tail = p == "tot" ? "(total) " : "(diffuse) ";
        const std::string gap = p == "tot" ? "  " : " ";
        out << "t_" << b << "_o_" << p << pad << gap << ": " << name << "transmittance on the outdoor side " << tail << '\n';
        out << "t_" << b << "_i_" << p << pad << gap << ": " << name << "transmittance on the indoor side " << tail << '\n';
        out << "r_" << b << "_o_" << p << pad << gap << ": " << name << "reflectance on the outdoor side " << tail << '\n';
        out << "r_" << b << "_i_" << p << pad << gap << ": " << name << "reflectance on the indoor side " << tail << '\n';
        out << '\n';
      }
    }
    out << "g_val        : solar factor (total solar energy transmittance g) \n"
        << "diff         : diffuse (transmittance / reflectance) \n";
  } else {
    out << "abs x      : absorption fraction for each layer (layer = pane, gap, solar shading ...) \n\n"
        << "t_sol      : solar direct transmittance \n"
        << "r_sol_o    : solar direct reflectance on the outdoor side \n"
        << "r_sol_i    : solar direct reflectance on the indoor side \n\n"
        << "t_vis      : light transmittance \n"
        << "r_vis_o    : light reflectance outdoor side \n"
        << "r_vis_i    : light reflectance indoor side \n\n"
        << "t_uv       : UV transmittance \n"
        << "r_uv_o     : UV reflectance outdoor side \n"
        << "r_uv_i     : UV reflectance indoor side \n\n"
        << "g_val      : solar factor (total solar energy transmittance g) \n"
        << "diff       : diffuse (transmittance / reflectance) \n";
  }
  out << '\n';

  // The heading, the absorption rows and the g row all take their number of columns from the
  // absorption matrix. The optical rows have a count of their own below.
  const int rows = absMatrix.NumAngles();
  const auto value = [&out](double v) { out << std::setprecision(3) << ReportColumn{v, 8}; };
  out << "prop     ";
  for (int c = 1; c <= rows; ++c) AngleHeading(out, c, rows, 8);
  out << '\n';
  for (int k = 1; k <= layerCount; ++k) {
    out << " abs " << std::setw(4) << k;
    for (int c = 1; c <= rows; ++c) value(absMatrix.GetAbsLayer(c, k));
    out << '\n';
  }
  const bool angular = optics.SolAngular || optics.VisAngular || optics.UvAngular;
  // Angular data in one band open all columns for every band: a grid of 10 angles gives 11 with
  // the diffuse one. The minimum keeps the loop inside what optics holds, so a stack with one
  // computed column prints one.
  const int columns = std::min(angular ? calcContext.Count() + 1 : 1, optics.NumColumns());
  const auto row = [&](const char* label, const OpticalProperties& set, Band band, PropertyMatrix m) {
    out << label;
    for (int c = 1; c <= columns; ++c) value(BandValue(set, band, m, c));
    out << '\n';
  };
  // The labels of one band. Those ending in D name the diffuse rows and are used only with
  // shading, as are tOut and tIn; t serves the stack without shading.
  struct Labels {
    Band band;
    const char *tOut, *tIn, *t, *rOut, *rIn, *tOutD, *tInD, *rOutD, *rInD;
  };
  const Labels bands[] = {
      {Band::Sol, " t_sol_o ", " t_sol_i ", " t_sol   ", " r_sol_o ", " r_sol_i ", "t_sol_o_d", "t_sol_i_d", "r_sol_o_d",
       "r_sol_i_d"},
      {Band::Vis, " t_vis_o ", " t_vis_i ", " t_vis   ", " r_vis_o ", " r_vis_i ", "t_vis_o_d", "t_vis_i_d", "r_vis_o_d",
       "r_vis_i_d"},
      {Band::UV, " t_uv_o  ", " t_uv_i  ", " t_uv    ", " r_uv_o  ", " r_uv_i  ", "t_uv_o_d ", "t_uv_i_d ", "r_uv_o_d ",
       "r_uv_i_d "},
  };
  for (const Labels& l : bands) {
    if (hasShading) {
      row(l.tOut, optics, l.band, PropertyMatrix::Tout);
      row(l.tIn, optics, l.band, PropertyMatrix::Tin);
    } else {
      // Without shading one transmittance row stands for both directions.
      row(l.t, optics, l.band, PropertyMatrix::Tout);
    }
    row(l.rOut, optics, l.band, PropertyMatrix::Rout);
    row(l.rIn, optics, l.band, PropertyMatrix::Rin);
    if (hasShading) {
      // The number of columns was limited by optics alone, so opticsDiffuse has to hold at least
      // as many.
      row(l.tOutD, opticsDiffuse, l.band, PropertyMatrix::Tout);
      row(l.tInD, opticsDiffuse, l.band, PropertyMatrix::Tin);
      row(l.rOutD, opticsDiffuse, l.band, PropertyMatrix::Rout);
      row(l.rInD, opticsDiffuse, l.band, PropertyMatrix::Rin);
    }
  }
  out << " g_val   ";
  for (int c = 1; c <= rows; ++c) value(thermal.G(GValue::g_value, c));
  out << "\n\n\n" << "(Solar absorption assumed in center of layers) " << "\n\n\n";
}

// The nodes run from outdoors: 1 is the outdoor surface, 2k the centre of layer k, 2k + 1 its
// inner border and 2n + 1 the indoor surface. Three layers have 7 nodes, with centres 2, 4 and 6
// and borders 3 and 5.
void Transparent_system::WriteTemperatures(bool perAngle, std::ostream& out) {
  out.precision(3);
  const int n = layerCount;
  // Only the rows whose temperatures were computed: the CEN branch keeps the dark state alone.
  const int rows = perAngle ? thermal.TemperatureRows() : std::min(thermal.TemperatureRows(), 1);
  // Writes one node across the chosen rows and ends the line. If no temperatures were computed the
  // loop does not run, and the label stands without a number.
  const auto values = [&](int node) {
    for (int c = 1; c <= rows; ++c) {
      if (perAngle) out << ReportColumn{thermal.TemperatureAt(c, node), 7};
      else out << thermal.TemperatureAt(c, node);
    }
    out << '\n';
  };
  out << " --- temperatures --- " << "\n\n";
  if (!perAngle) out << "for perpendicular incidence angle" << "\n\n";
  if (environment) {
    out << " Outdoor air temperature       : " << environment->TemperatureOutdoorAir() << '\n';
    out << " Outdoor radiant temperature   : " << environment->TemperatureOutdoorRadiant() << '\n';
  }
  out << '\n';
  if (perAngle) {
    out << " incidence angle               : ";
    for (int c = 1; c <= rows; ++c) AngleHeading(out, c, rows, 7);
    out << '\n';
  }
  out << " Outdoor surface temperature   : ";
  values(1);
  for (int k = 1; k <= n; ++k) {
    out << " layer (center)              " << k << " : ";
    values(2 * k);
    // The inner border of the last layer is the indoor surface, which gets its own line after the
    // loop.
    if (k < n) {
      out << " border                        : ";
      values(2 * k + 1);
    }
  }
  out << " Indoor surface temperature    : ";
  values(2 * n + 1);
  if (!perAngle) out << "\n\n";
  if (environment) {
    out << " Indoor air temperature        : " << environment->TemperatureIndoorAir() << '\n';
    out << " Indoor radiant temperature    : " << environment->TemperatureIndoorRadiant() << '\n';
  }
  out << "\n\n";
}

// Describes normal incidence only: the absorption comes from column 1, and the node temperatures
// and the network must be those of that angle, not of the last one calculated.
void Transparent_system::WriteNetwork(std::ostream& out) {
  out << "--- Network --- " << "\n\n" << "Layer and node properties from outdoor side to indoor side " << "\n\n";
  out << "-- solar absorption fractions for layers [0-1]: " << "\n\n";
  for (int k = 1; k <= layerCount; ++k)
    out << "Solar absorption fraction of layer " << k << " : " << absMatrix.GetAbsLayer(1, k) << '\n';
  out << "\n\n";
  out << "-- conduction / convection heat transfer coefficients for layers: \n"
      << "IR and ventilation not included !" << "\n\n";
  const Vector& T = thermal.nodeTemperatures;
  for (int k = 1; k <= layerCount; ++k) {
    // The resistance is asked for again at the temperatures of the layer's two faces, because that
    // of a gap depends on them. Layer 2 lies between nodes 3 and 5 but has index 1 in the vector.
    // A 4 mm pane of 1 W/(m.K) has 0.004 and shows a coefficient of 250.
    const double r = (*layers)[static_cast<std::size_t>(k) - 1]->ThermalResistance(T(2 * k - 1), T(2 * k + 1), tilt_angle);
    // The network takes a resistance below its least one as that; the coefficient shown is the one it used.
    out << "Heat transfer coeff of layer " << k << " : " << 1.0 / std::max(std::fabs(r), kLeastLayerResistance) << '\n';
  }
  out << "\n\n";
  out << "Network of thermal coefficients (h) for perpendicular incidence angle " << "\n\n";
  thermal.network.WriteReport(out);
  out << "-- gap properties conduction/convection/ventilation : " << "\n\n";
  int k = 0;
  for (const Layer* layer : *layers) {
    // The count goes up before the type test, so that k stays the position in the whole stack, by
    // which thermal.Gap looks up its result.
    ++k;
    if (layer->Type() != "Gap") continue;
    // A gap with a ventilation result shows its air flow; a null pointer leads to the gap numbers
    // of still air instead.
    if (const GapVentilation* gap = thermal.Gap(k)) {
      out << " layer  : " << k << " is a ventilated gap with the following calculated ventilation properties : "
          << "\n\n";
      // The stored hCv is halved for this line, so anyone working back from the report has to
      // double h_gap.
      out << " h between bordering layers (h_gap)                   [W/(m2.K)] : " << gap->hCv / 2 << '\n';
      out << " h between incoming air and air in layer (h_between)  [W/(m2.K)] : " << gap->hBetween << '\n';
      out << " air speed                                                 [m/s] : " << gap->airSpeed << '\n';
      out << " air temperature at center                                  [oC] : " << gap->meanTemperature << '\n';
      out << " air temperature at exit                                    [oC] : " << gap->exitTemperature << '\n';
      out << "\n\n";
    } else {
      double nusselt = 0, prandtl = 0, grashof = 0;
      // The three numbers are filled in by reference and are printed only if the layer says it has
      // them; otherwise the gap is left out without a message.
      if (layer->GapNumbers(nusselt, prandtl, grashof)) {
        out << " Layer : " << k << " is a gap with the following calculated properties : " << "\n\n";
        out << " Nusselt_number : " << nusselt << '\n';
        out << " Prandtl_number : " << prandtl << '\n';
        out << " Grashof_number ; " << grashof << '\n';
        out << "\n\n";
      }
    }
  }
}

}  // namespace qor::calc
