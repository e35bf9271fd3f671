// The shading's report, its property tables and its graph: direct values from its own set, scattered
// values from `scattered`, diffuse values from the last column of its own set.

#include <iomanip>
#include <ostream>

#include "optics/graph_file.h"
#include "optics/output_file.h"
#include "optics/shading_model.h"
#include "data/library_state.h"
#include "data/report_column.h"

namespace qor::calc {

namespace {

// Bits of the sections argument of Report, to be added together: 5 asks for the general section
// and the angular table, 13 for all three. The model report has no bit.
constexpr int kGeneralSection = 1, kAngularTable = 4, kAngularSpectralTable = 8;

// The bands of the angular table and graph, in their order, with their labels and legends.
struct BandLayout {
  Band band;
  // Column headings in the order WriteTables prints its values: direct Tout and Tin, scattered
  // Tout and Tin, then the same for reflectance. Each is six characters with its blank.
  const char* labels[8];
  const char* legend[8];
  // Six, not eight: the graph draws the scattered reflectances but not the direct ones.
  const char* curves[6];
  const char* missing;  // the line under the table when the band is not available
};

// The order solar, visual, UV sets the order of column groups and curves. Headings and values come
// from separate loops over this array, each skipping bands by the same AngularFlag test, which
// keeps them aligned: with solar and UV available, the table has 16 value columns and the graph 12
// curves.
constexpr BandLayout kBandLayouts[] = {
    {Band::Sol,
     {"Tso_d ", "Tsi_d ", "Tso_b ", "Tsi_b ", "Rso_d ", "Rsi_d ", "Rso_b ", "Rsi_b "},
     {"Tso_d   : solar Transmittance outdoor side  dir->dir ", "Tsi_d   : solar Transmittance indoor side   dir->dir ",
      "Tso_b   : solar Transmittance outdoor side  dir->diff ", "Tsi_b   : solar Transmittance indoor side   dir->diff ",
      "Rso_d   : solar Reflectance outdoor side    dir->dir ", "Rsi_d   : solar Reflectance indoor side     dir->dir ",
      "Rso_b   : solar Reflectance outdoor side    dir->diff ", "Rsi_b   : solar Reflectance indoor side     dir->diff "},
     {"Transm. Total outdoor dir->dir", "Transm. Total indoor  dir->dir", "Transm. Total outdoor dir->diff",
      "Transm. Total indoor  dir->diff", "Reflec. Total outdoor dir->diff", "Reflec. Total indoor  dir->diff"},
     "solar properties not sufficient in solar range to calculate values ! "},
    {Band::Vis,
     {"Tvo_d ", "Tvi_d ", "Tvo_b ", "Tvi_b ", "Rvo_d ", "Rvi_d ", "Rvo_b ", "Rvi_b "},
     {"Tvo_d   : visual Transmittance outdoor side dir->dir ", "Tvi_d   : visual Transmittance indoor side  dir->dir ",
      "Tvo_b   : visual Transmittance outdoor side dir->diff ", "Tvi_b   : visual Transmittance indoor side  dir->diff ",
      "Rvo_d   : visual Reflectance outdoor side   dir->dir ", "Rvi_d   : visual Reflectance indoor side    dir->dir ",
      "Rvo_b   : visual Reflectance outdoor side   dir->diff ", "Rvi_b   : visual Reflectance indoor side    dir->diff "},
     {"Transm. Visual outdoor dir->dir", "Transm. Visual indoor  dir->dir", "Transm. Visual outdoor dir->diff",
      "Transm. Visual indoor  dir->diff", "Reflec. Visual outdoor dir->diff", "Reflec. Visual indoor  dir->diff"},
     "solar properties not sufficient in visual range to calculate values ! "},
    {Band::UV,
     {"Tuo_d ", "Tui_d ", "Tuo_b ", "Tui_b ", "Ruo_d ", "Rui_d ", "Ruo_b ", "Rui_b "},
     {"Tuo_d   : uv Transmittance outdoor side     dir->dir ", "Tui_d   : uv Transmittance indoor side      dir->dir ",
      "Tuo_b   : uv Transmittance outdoor side     dir->diff ", "Tui_b   : uv Transmittance indoor side      dir->diff ",
      "Ruo_d   : uv Reflectance outdoor side       dir->dir ", "Rui_d   : uv Reflectance indoor side        dir->dir ",
      "Ruo_b   : uv Reflectance outdoor side       dir->diff ", "Rui_b   : uv Reflectance indoor side        dir->diff "},
     {"Transm. UV outdoor dir->dir", "Transm. UV indoor  dir->dir", "Transm. UV outdoor dir->diff",
      "Transm. UV indoor  dir->diff", "Reflec. UV outdoor dir->diff", "Reflec. UV indoor  dir->diff"},
     "solar properties not sufficient in Uv range calculate values ! "},
};

constexpr const char* kTablesOffered =
    "a shading's tables show angular properties (1, 0) or angular spectral properties (1, 1)";

}  // namespace

// Calculate runs before Report because Report prints stored values and flags. The count of 1 is
// passed on to WriteTables, which writes nothing for another count.
void Shading::CreateReport(int sections) {
  WriteOutput(kReportOutput, [&](std::ostream& out) {
    out << "--- Report shading : " << name << " --- " << "\n\n";
    Calculate(1, 1);
    Report(sections, 1, out);
    return true;
  });
}

void Shading::Report(int sections, int count, std::ostream& out) {
  // Without std::fixed this means three significant digits, so 12.345 prints as 12.3. WriteTables
  // later switches the same stream to three decimals, so text added after a table would change its
  // format.
  out.precision(3);
  if (sections & kGeneralSection) {
    if (calcContext.CalculationMethod() == 1)
      out << " calculation method                : View factor method\n\n";
    else
      out << " calculation method                : Ray tracing method (" << calcContext.NumberOfRays() << " rays)\n\n";
    out << " name                              : " << name << '\n';
    out << " id                                : " << Shading_id << '\n';
    out << " thickness                         : " << thickness << " [mm] \n";
    out << " thermal conductance               : " << conduction << " [W/(m.K)] \n\n";
    out << " IR transmittance outdoor          : " << transmission_IR_outdoor << " [-] \n";
    out << " IR transmittance indoor           : " << transmission_IR_indoor << " [-] \n";
    out << " IR emissivity outdoor             : " << emission_IR_outdoor << " [-] \n";
    out << " IR emissivity indoor              : " << emission_IR_indoor << " [-] \n\n";
    out << " Following properties are total properties (direct + diffuse) for perpendicular incidence angle \n\n";
    const struct {
      Band band;
      const char* labels[4];
    } totals[] = {{Band::Sol,
                   {" solar transmittance outdoor        : ", " solar transmittance indoor         : ",
                    " solar reflectance outdoor          : ", " solar reflectance indoor           : "}},
                  {Band::Vis,
                   {" light transmittance outdoor        : ", " light transmittance indoor         : ",
                    " light reflectance outdoor          : ", " light reflectance indoor           : "}},
                  {Band::UV,
                   {" UV transmittance outdoor           : ", " UV transmittance indoor            : ",
                    " UV reflectance outdoor             : ", " UV reflectance indoor              : "}}};
    // Same order as the four labels of each band above; j ties a label to its matrix.
    const PropertyMatrix order[] = {PropertyMatrix::Tout, PropertyMatrix::Tin, PropertyMatrix::Rout, PropertyMatrix::Rin};
    // A band not calculated at normal incidence has no value to show: "-", as for a result that holds
    // no number, not the 0 its empty set gives.
    for (const auto& total : totals) {
      for (int j = 0; j < 4; ++j) {
        out << total.labels[j];
        // The total is the direct plus the scattered value of column 1: 0.2 direct and 0.35
        // scattered print as 0.55. A band without a value still gets its four lines.
        if (NormalFlag(total.band))
          out << Value(order[j], total.band, 1) + scattered.Value(order[j], total.band, 1);
        else
          out << '-';
        out << " [-] \n";
      }
      out << '\n';
    }
    out << " component information \n" << Info << "\n\n";
  }
  // Runs whatever the sections say. It is virtual: Shading_I adds its slat values per band,
  // SpectralModelShading stops after geometry and IR.
  ModelReport(out);
  // At least one positive flag is required here, so a shading without such data leaves the table
  // out quietly, where WriteTables itself would show a message. Which bands get columns is left to
  // WriteTables.
  if ((sections & kAngularSpectralTable) && (SolAngularSpectral > 0 || UvAngularSpectral > 0 || VisAngularSpectral > 0))
    WriteTables(1, 1, count, out);
  if ((sections & kAngularTable) && (SolAngular > 0 || UvAngular > 0 || VisAngular > 0)) WriteTables(1, 0, count, out);
}

void Shading_I::SlatGeometryReport(std::ostream& out) const {
  out << "--- Report model shading (slat properties) --- \n\n";
  out << " slat distance (between slats)              : " << slat_distance << " [mm]\n";
  out << " slat length (e.g. 0.01 m)                  : " << slat_length << " [mm]\n";
  out << " slat angle                                 : " << angle << " [degr]\n\n";
  out << " radiative transmissivity slat              : " << transmissivity_slat_surf << " [-] \n";
  out << " emissivity slat surface outdoor side       : " << emissivity_slat_surf_outd << " [-] \n";
  out << " emissivity slat surface indoor side        : " << emissivity_slat_surf_ind << " [-] \n\n";
}

void Shading_I::ModelReport(std::ostream& out) {
  SlatGeometryReport(out);
  const auto line = [&out](const char* label, double beamBeam, double beamDiffuse) {
    out << label << beamBeam << " + " << beamDiffuse << " = " << beamBeam + beamDiffuse << " [-] \n";
  };
  const char* prefixes[] = {" solar", " visual", " UV"};
  // One row per band, in the order of prefixes; within a row come three pairs, each with its BB
  // value first: transmittance, outdoor reflectance, indoor reflectance. The indices 0 to 5 below
  // rely on that layout.
  const double values[3][6] = {
      {Sol_transm_slat_surf_BB, Sol_transm_slat_surf, Sol_refl_slat_surf_outd_BB, Sol_refl_slat_surf_outd,
       Sol_refl_slat_surf_ind_BB, Sol_refl_slat_surf_ind},
      {Vis_transm_slat_surf_BB, Vis_transm_slat_surf, Vis_refl_slat_surf_outd_BB, Vis_refl_slat_surf_outd,
       Vis_refl_slat_surf_ind_BB, Vis_refl_slat_surf_ind},
      {Uv_transm_slat_surf_BB, Uv_transm_slat_surf, Uv_refl_slat_surf_outd_BB, Uv_refl_slat_surf_outd,
       Uv_refl_slat_surf_ind_BB, Uv_refl_slat_surf_ind}};
  for (int i = 0; i < 3; ++i) {
    const std::string p = prefixes[i];
    // The joined string is a temporary that lives until the end of this statement, so c_str()
    // stays valid while line prints it; line must not keep the pointer.
    line((p + " direct transmittance slat            (dir->dir + dir->diff) : ").c_str(), values[i][0], values[i][1]);
    line((p + " direct reflectance slat outdoor side (dir->dir + dir->diff) : ").c_str(), values[i][2], values[i][3]);
    line((p + " direct reflectance slat indoor side  (dir->dir + dir->diff) : ").c_str(), values[i][4], values[i][5]);
    out << '\n';
  }
}

// Refreshes the bands that have data, then writes the table. It calls the band calculations
// directly and not Calculate, whose closing steps therefore do not run. For another angular or
// spectral value nothing is calculated, and WriteTables turns the request down.
void Shading::WriteTableFile(int angular, int spectral, int count) {
  if (angular == 1) {
    if (spectral == 1) {
      if (SolAngularSpectral > 0) CalcSol(1, 1);
      if (UvAngularSpectral > 0) CalcUv(1, 1);
      if (VisAngularSpectral > 0) CalcVis(1, 1);
    } else if (spectral == 0) {
      if (SolAngular > 0) CalcSol(1, 0);
      if (UvAngular > 0) CalcUv(1, 0);
      if (VisAngular > 0) CalcVis(1, 0);
    }
  }
  WriteOutput(kTableOutput, [&](std::ostream& out) { return WriteTables(angular, spectral, count, out) == 1; });
}

// Returns 1 for a written table and 0 for none. A count other than 1 ends it before the stream is
// touched, without a message; other refusals go through ShowNotOffered or ShowCannotCompute. It
// calculates nothing, so the caller must have filled the sets.
int Shading::WriteTables(int angular, int spectral, int count, std::ostream& out) {
  if (count != 1) return 0;
  out << std::fixed << std::setprecision(3);
  if (angular != 1 || (spectral != 0 && spectral != 1)) {
    ShowNotOffered("table", angular, spectral, kTablesOffered);
    return 0;
  }
  // Columns 1 to n hold the angles and column n + 1 the diffuse values: with 5 angles, column 6 is
  // diffuse.
  const int n = calcContext.Count();
  const auto value = [&out](double v) { out << ReportColumn{v, 7}; };
  if (spectral == 1) {
    out << "\n\n--- Angular Spectral Properties Total Solar ---\n\n";
    if (SolAngularSpectral < 1) {
      out << "solar spectral properties not sufficient in solar range to fit spectral values ! \n\n";
    } else {
      out << "wavel      : wavelength [nm] \n"
             "Tod        : (T) Transmittance (o) outdoor side (d) direct->direct \n"
             "Rib        : (R) Reflectance   (i) indoor side  (b) direct->diffuse \n"
             "0 30 60 .. : incidence angles [degrees] \n"
             "To_bb      : (T) Transmittance (o) outdoor side (bb) diffuse->diffuse \n"
             "Ri_bb      : (R) Reflectance (i) indoor side (bb) diffuse->diffuse \n\n\n";
      out << "  Wavel  ";
      for (int i = 1; i <= n; ++i) {
        // The heading uses the same MirrorIndex order as the rows below, so each angle stands over
        // its own values. A cell takes seven characters, three for the angle and four for the
        // label, matching the 7 given to ReportColumn.
        const int a = calcContext.Angle(AngleGrid::MirrorIndex(i));
        for (const char* label : {"Tod ", "Tid ", "Tob ", "Tib ", "Rob ", "Rib "}) out << std::setw(3) << a << label;
      }
      out << "To_bb  Ti_bb  Ro_bb  Ri_bb  \n";
      for (int k = 1; k <= nSol; ++k) {
        // Wavelengths get one decimal; precision is sticky, so 3 has to be restored before the
        // property values of the row.
        out << std::setprecision(1) << ReportColumn{BandWavelength(calcContext, Band::Sol, k), 7}
            << std::setprecision(3);
        for (int i = 1; i <= n; ++i) {
          const int c = AngleGrid::MirrorIndex(i);
          // Order of the six labels above: direct transmittances from the own set, then scattered
          // transmittances and reflectances. Direct reflectances have no column here.
          value(Value(PropertyMatrix::Tout, Band::Sol, c, k));
          value(Value(PropertyMatrix::Tin, Band::Sol, c, k));
          value(scattered.Value(PropertyMatrix::Tout, Band::Sol, c, k));
          value(scattered.Value(PropertyMatrix::Tin, Band::Sol, c, k));
          value(scattered.Value(PropertyMatrix::Rout, Band::Sol, c, k));
          value(scattered.Value(PropertyMatrix::Rin, Band::Sol, c, k));
        }
        for (PropertyMatrix m : {PropertyMatrix::Tout, PropertyMatrix::Tin, PropertyMatrix::Rout, PropertyMatrix::Rin})
          value(Value(m, Band::Sol, n + 1, k));
        out << '\n';
      }
    }
    // One band with spectral data is enough for 1. With none, 0 is returned although the heading
    // and the note are already on the stream.
    if (SolAngularSpectral > 0 || UvAngularSpectral > 0 || VisAngularSpectral > 0) return 1;
    ShowCannotCompute("Angular Spectral properties");
    return 0;
  }
  // Needs a band with data and at least two angles. The check comes before any text, so a refused
  // angular table leaves only the number format changed.
  if (!(SolAngular > 0 || VisAngular > 0 || UvAngular > 0) || n <= 1) {
    ShowCannotCompute("Angular properties");
    return 0;
  }
  out << "--- Angular Solar properties ---\n\n";
  out << "angle   : incidence angle\n";
  for (const BandLayout& layout : kBandLayouts)
    for (const char* line : layout.legend) out << line << '\n';
  out << "diff    : properties for diffuse input\t    diff->diff \n\n";
  out << "angle ";
  for (const BandLayout& layout : kBandLayouts)
    if (AngularFlag(layout.band) > 0)
      for (const char* label : layout.labels) out << label;
  out << '\n';
  for (int i = 1; i <= n; ++i) {
    // c is the storage column for the i-th printed line; angle and values must both use it, or a
    // line would show another angle's properties.
    const int c = AngleGrid::MirrorIndex(i);
    out << std::setw(5) << calcContext.Angle(c) << ' ';
    for (const BandLayout& layout : kBandLayouts) {
      if (AngularFlag(layout.band) <= 0) continue;
      const Band b = layout.band;
      for (double v : {Value(PropertyMatrix::Tout, b, c), Value(PropertyMatrix::Tin, b, c),
                       scattered.Value(PropertyMatrix::Tout, b, c), scattered.Value(PropertyMatrix::Tin, b, c),
                       Value(PropertyMatrix::Rout, b, c), Value(PropertyMatrix::Rin, b, c),
                       scattered.Value(PropertyMatrix::Rout, b, c), scattered.Value(PropertyMatrix::Rin, b, c)}) {
        value(v);
        out << ' ';
      }
    }
    out << '\n';
  }
  // The diffuse line keeps the columns of the lines above: diffuse input has no dir->dir part, so
  // those places get a fixed 0, and the values of column n + 1 stand under the dir->diff headings.
  out << "diff  ";
  for (const BandLayout& layout : kBandLayouts) {
    if (AngularFlag(layout.band) <= 0) continue;
    const Band b = layout.band;
    out << "0     0     ";
    value(Value(PropertyMatrix::Tout, b, n + 1));
    out << ' ';
    value(Value(PropertyMatrix::Tin, b, n + 1));
    out << " 0     0     ";
    value(Value(PropertyMatrix::Rout, b, n + 1));
    out << ' ';
    value(Value(PropertyMatrix::Rin, b, n + 1));
    out << ' ';
  }
  out << "\n\n";
  for (const BandLayout& layout : kBandLayouts)
    if (AngularFlag(layout.band) < 1) out << layout.missing << '\n';
  out << "\n\n";
  return 1;
}

// Brings the available bands up to date before WriteGraph reads them; WriteGraph on its own uses
// the values as they are.
void Shading::WriteGraphFile(int angular, int spectral, int count) {
  if (angular == 1) {
    if (spectral == 1) {
      if (SolAngularSpectral > 0) CalcSol(1, 1);
    } else if (spectral == 0) {
      if (SolAngular > 0) CalcSol(1, 0);
      if (UvAngular > 0) CalcUv(1, 0);
      if (VisAngular > 0) CalcVis(1, 0);
    }
  }
  WriteGraph(angular, spectral, count);
}

// Builds the whole graph in memory before writing it, so a refusal returns false before this
// callback has written anything. Ignores count, unlike WriteTables.
void Shading::WriteGraph(int angular, int spectral, int /*count*/) {
  WriteOutput(kGraphOutput, [&](std::ostream& out) {
    if (angular != 1 || spectral != 0) {
      ShowNotOffered("graph", angular, spectral, "a shading's graph shows angular properties (1, 0)");
      return false;
    }
    const int n = calcContext.Count();
    Graph graph;
    graph.title = "Angular properties ";
    graph.xLabel = "Incidence Angle ";
    graph.yLabel = "Transmittance / Reflectance ";
    graph.legendX = 12;
    graph.legendY = 16;
    graph.wholeNumberX = true;
    for (const BandLayout& layout : kBandLayouts)
      if (AngularFlag(layout.band) > 0)
        for (const char* curve : layout.curves) graph.curveLabels.emplace_back(curve);
    // No labels means that no band passed the flag test, so this covers missing data too.
    if (graph.curveLabels.empty() || n <= 1) {
      ShowCannotCompute("Angular properties");
      return false;
    }
    for (int i = 1; i <= n; ++i) {
      const int c = AngleGrid::MirrorIndex(i);
      GraphPoint point{static_cast<double>(calcContext.Angle(c)), {}};
      for (const BandLayout& layout : kBandLayouts) {
        if (AngularFlag(layout.band) <= 0) continue;
        const Band b = layout.band;
        // Six values per band, in the order of curves and for the same bands as the labels: with
        // all three bands, each point holds 18 values for 18 labels.
        point.values.insert(point.values.end(),
                            {Value(PropertyMatrix::Tout, b, c), Value(PropertyMatrix::Tin, b, c),
                             scattered.Value(PropertyMatrix::Tout, b, c), scattered.Value(PropertyMatrix::Tin, b, c),
                             scattered.Value(PropertyMatrix::Rout, b, c), scattered.Value(PropertyMatrix::Rin, b, c)});
      }
      graph.points.push_back(std::move(point));
    }
    // The qualified name picks the free function; unqualified, it would find the member
    // Shading::WriteGraphFile.
    qor::calc::WriteGraphFile(out, graph, 3);
    return true;
  });
}

}  // namespace qor::calc
