// The property tables of an element as text: per angle and wavelength, band values per angle, and per
// wavelength at normal incidence.

#include <iomanip>

#include "optics/optical_properties.h"
#include "data/library_state.h"
#include "data/report_column.h"

namespace qor::calc {

namespace {

// Fixed texts of one band: a heading and a line for missing data for each kind of table. The
// angular table puts all bands side by side under one common heading, so it has only the missing
// line here.
struct BandTexts {
  const char* angularSpectralHeading;
  const char* angularSpectralMissing;
  const char* angularMissing;
  const char* spectralHeading;
  const char* spectralMissing;
};

// The texts are static, so the returned reference stays valid after the call. A band that is
// neither solar nor visual gets the UV texts.
const BandTexts& TextsOf(Band band) {
  static const BandTexts sol{
      "--- Angular Spectral Properties Total Solar ---",
      "solar spectral properties not sufficient in solar range to fit spectral values ! ",
      "solar properties not sufficient in solar range to calculate values ! ",
      "--- Spectral Properties Total Solar ---",
      "solar spectral properties not sufficient in solar range to fit spectral values well !! "};
  static const BandTexts vis{
      "--- Angular Spectral Properties Light ---",
      "solar spectral properties not sufficient in visual range to fit spectral values well !! ",
      "solar properties not sufficient in visual range to calculate values ! ",
      "--- Spectral Properties Light ---",
      "solar spectral properties not sufficient in visual range to fit spectral values well !! "};
  static const BandTexts uv{
      "--- Angular Spectral Properties Uv ---",
      "solar spectral properties not sufficient in uv range to fit spectral values well !! ",
      "solar properties not sufficient in Uv range calculate values ! ",
      "--- Spectral Properties Uv ---",
      "solar spectral properties not sufficient in Uv range to fit spectral values well !! "};
  return band == Band::Sol ? sol : band == Band::Vis ? vis : uv;
}

// Band headings of the angular table's header line, curves 2 and curves 3.
const char* AngularHeader(Band band, int curves) {
  // Neighbouring literals join into one string, six characters for each column. That matches the
  // value lines, where a value such as 0.302 takes five characters and a space.
  if (curves == 2)
    return band == Band::Sol ? " T_tot" " R_tot" : band == Band::Vis ? " T_vis" " R_vis" : "  T_uv" "  R_uv";
  return band == Band::Sol   ? " T_tot" " R_t_o" " R_t_i"
         : band == Band::Vis ? " T_vis" " R_v_o" " R_v_i"
                             : "  T_uv" " R_u_o" " R_u_i";
}

constexpr const char* kAngularLegend2 =
    "T_tot     : solar direct transmittance\t\n"
    "R_tot     : solar direct reflectance\t\n"
    "T_vis     : light transmittance\t\t\n"
    "R_vis     : light reflectance \t\t\n"
    "T_uv      : UV transmittance\t\t\n"
    "R_uv      : UV reflectance\t\t\t\n";
constexpr const char* kAngularLegend3 =
    "T_tot     : solar direct transmittance\t\t\t\n"
    "R_t_o     : solar direct reflectance outdoor side \n"
    "R_t_i     : solar direct reflectance indoor side\t\n"
    "T_vis     : light transmittance  \t\t\t\n"
    "R_v_o     : light reflectance outdoor side\n"
    "R_v_i     : light reflectance indoor side\t\n"
    "T_uv      : UV transmittance      \t\t\t\n"
    "R_u_o     : UV reflectance outdoor side \t\n"
    "R_u_i     : UV reflectance indoor side   \t\n";

constexpr const char* kAngularSpectralLegend =
    "wavel      : wavelength [nm] \n"
    "R          : spectral reflectance \n"
    "T          : spectral transmittance \n"
    "0 30 60 .. : for angle incidence [degrees] \n"
    "_o         : outdoor side  \n"
    "_i         : indoor side   \n"
    "_d         : diffusive (reflectance or transmittance) \n";

// "an empty line, an empty line, the heading, an empty line": the opening of every band section.
void WriteSectionHeading(std::ostream& out, const char* heading) { out << "\n\n" << heading << "\n\n"; }

// A band without data still gets its heading, so the reader sees which band is absent and why; the
// callers then go on with the next band.
void WriteMissingSection(std::ostream& out, const char* heading, const char* missing) {
  WriteSectionHeading(out, heading);
  out << missing << "\n\n";
}

// A wavelength line of the spectral tables: the wavelength, then the values, each in 7 characters.
void WriteWavelengthLine(std::ostream& out, double wavelength, const std::vector<double>& values) {
  // The precision stays set on the stream, so it is switched to 1 for the wavelength and back to 3
  // for the values. The line for 2500 nm begins " 2500.0  0.812". Leaving at 3 also keeps the
  // setting that CreateTable made.
  out << std::setprecision(1) << ReportColumn{wavelength, 7} << std::setprecision(3);
  for (double value : values) out << ReportColumn{value, 7};
  out << '\n';
}

}  // namespace

int OpticalProperties::CreateTable(int angular, int spectral, int curves, std::ostream& out) {
  // Tested before the stream is touched, so other curves leave both its text and its format as
  // they were.
  if (curves != 2 && curves != 3) return 0;
  // This replaces all format flags of the stream, not just the number style, and neither they nor
  // the precision are put back at the end. The angular table relies on the precision of 3 set
  // here.
  out.flags(std::ios::fixed);
  out.precision(3);
  // Written before the choice is examined, so this line remains in the stream even when the
  // request is then refused with a box.
  out << "\n\nInterpolated wavelength values !!\n\n";
  if (angular == 1 && spectral == 1) return WriteAngularSpectralTables(curves, out);
  if (angular == 1 && spectral == 0) return WriteAngularTable(curves, out);
  if (angular == 0 && spectral == 1) return WriteSpectralTables(curves, out);
  ShowNotOffered("table", angular, spectral,
                 "a table shows angular properties (1, 0), spectral properties (0, 1) or both (1, 1)");
  return 0;
}

int OpticalProperties::WriteAngularSpectralTables(int curves, std::ostream& out) {
  const int angles = calcContext.Count();
  // Counts the bands that got a real section. One is enough for success; the others show their
  // missing line.
  int written = 0;
  for (Band band : kDisplayBands) {
    const BandTexts& texts = TextsOf(band);
    // Both conditions matter: the flag says that the band has values, and the column check keeps
    // the loops up to angles + 1 within a set that was sized for another grid.
    if (!AngularSpectralFlag(band) || !HasGridColumns()) {
      WriteMissingSection(out, texts.angularSpectralHeading, texts.angularSpectralMissing);
      continue;
    }
    ++written;
    WriteSectionHeading(out, texts.angularSpectralHeading);
    out << kAngularSpectralLegend << '\n';
    out << "  Wavel  ";
    // Each heading cell is 7 characters wide to stand over the values: 3 for the angle, which has
    // room for -90, and 4 for the letter and its padding.
    for (int position = 1; position <= angles; ++position) {
      const int angle = calcContext.Angle(DisplayColumn(position));
      out << std::setw(3) << angle << "T   ";
      if (curves == 2) {
        out << std::setw(3) << angle << "R   ";
      } else {
        out << std::setw(3) << angle << "R_o ";
        out << std::setw(3) << angle << "R_i ";
      }
    }
    // The diffuse headings come last because the value loop reaches the diffuse column after the
    // last angle.
    out << "  T_d  " << (curves == 2 ? "  R_d  " : " R_o_d " " R_i_d ") << '\n';
    for (int k = 1; k <= SpectralCount(band); ++k) {
      std::vector<double> values;
      // With 10 angles a line holds 11 positions, which makes 22 values for curves 2 and 33 for
      // curves 3.
      for (int position = 1; position <= angles + 1; ++position)
        AppendSides(values, band, DisplayColumn(position), k, curves);
      WriteWavelengthLine(out, BandWavelength(calcContext, band, k), values);
    }
  }
  // By now the missing sections of all three bands are in the stream; they stay there, and the box
  // and the result 0 tell the caller that no table came out.
  if (written == 0) {
    ShowCannotCompute("Angular Spectral properties");
    return 0;
  }
  return 1;
}

int OpticalProperties::WriteAngularTable(int curves, std::ostream& out) {
  const int angles = calcContext.Count();
  // Refused before any line of this table is written, so only the opening line of CreateTable
  // remains. A grid of one angle has no angular course to show.
  if ((!SolAngular && !VisAngular && !UvAngular) || angles <= 1 || !HasGridColumns()) {
    ShowCannotCompute("Angular properties");
    return 0;
  }
  out << "--- Angular Solar properties ---\n\nangle     : incidence angle\n";
  out << (curves == 3 ? kAngularLegend3 : kAngularLegend2);
  out << "diff      : diffusive (reflectance or transmittance) \n\n";
  out << "angle";
  for (Band band : kDisplayBands)
    if (AngularFlag(band)) out << AngularHeader(band, curves);
  out << '\n';
  // Shared by the angle lines and the diffuse line, so both keep the band order of the header. A
  // band without its flag is left out in both places, which keeps the columns aligned.
  const auto writeValues = [&](int column) {
    std::vector<double> values;
    for (Band band : kDisplayBands)
      if (AngularFlag(band)) AppendSides(values, band, column, kBandRow, curves);
    for (double value : values) out << value << ' ';
    out << '\n';
  };
  for (int position = 1; position <= angles; ++position) {
    const int column = DisplayColumn(position);
    out << std::setw(5) << calcContext.Angle(column) << ' ';
    writeValues(column);
  }
  // Six characters, as many as the angle in width 5 and its space, so the diffuse values stand in
  // the same columns.
  out << " diff ";
  writeValues(angles + 1);
  out << '\n';
  // Bands left out of the columns are named below the table. With visual data alone these are the
  // solar line and then the UV line.
  for (Band band : kDisplayBands)
    if (!AngularFlag(band)) out << TextsOf(band).angularMissing << '\n';
  out << "\n\n";
  return 1;
}

int OpticalProperties::WriteSpectralTables(int curves, std::ostream& out) {
  int written = 0;
  for (Band band : kDisplayBands) {
    const BandTexts& texts = TextsOf(band);
    const int count = SpectralCount(band);
    // Only the row count decides here, not the availability flags or the grid, because column 1 is
    // the only one read.
    if (count <= 0) {
      WriteMissingSection(out, texts.spectralHeading, texts.spectralMissing);
      continue;
    }
    ++written;
    // Written directly because the explanation follows on the next line; WriteSectionHeading would
    // put an empty line in between.
    out << "\n\n" << texts.spectralHeading << '\n';
    out << "For perpendicular incidence angle \nwavel      : wavelength [nm] \n";
    if (curves == 2)
      out << "Reflec     : spectral reflectance  \n";
    else
      out << "Refl_o     : spectral reflectance outdoor side  \nRefl_i     : spectral reflectance indoor side   \n";
    out << "Transm     : spectral transmittance  \n\n";
    // Transmittance stands first, as AppendSides delivers it, although the explanation above names
    // the reflectances first.
    out << "  Wavel  Transm " << (curves == 2 ? "Reflec " : "Refl_o Refl_i ") << '\n';
    for (int k = 1; k <= count; ++k) {
      std::vector<double> values;
      AppendSides(values, band, 1, k, curves);
      WriteWavelengthLine(out, BandWavelength(calcContext, band, k), values);
    }
  }
  if (written == 0) {
    ShowCannotCompute("Spectral properties");
    return 0;
  }
  return 1;
}

}  // namespace qor::calc
