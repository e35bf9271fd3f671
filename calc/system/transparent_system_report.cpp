// The report of a transparent system: "report.tmp" with the title and the sections of the section
// word, the basics (key results, their splits with checksums, the conditions used and the short
// system description) first.

#include <cmath>
#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include "optics/output_file.h"
#include "data/library_state.h"
#include "data/show_message.h"
#include "system/layer.h"
#include "data/listed.h"
#include "system/report_sections.h"
#include "system/transparent_system.h"

namespace qor::calc {

namespace {

// The section bits that need more than normal incidence: if one of them is set, CreateReport
// passes 1 as the first argument of CalcAll, otherwise 0. A word of 0x81 has none of them and
// passes 0, while 0x83 contains 0x2 and passes 1. A new section that prints a column per angle has
// to be added here, or its other columns are not asked for.
constexpr int kAllAnglesSections = 0x2 | 0x4 | 0x20 | 0x40;

// The rule between the parts of a split and the total or checksum below them.
constexpr const char* kDashes = "                                           ----------------- + ";

// A value in a field of width 8; a zero is written without sign (-0 from a negated zero flow), and a
// stored result that holds no number as "-".
struct Width8 {
  // Both constructors are left implicit so that the line and item helpers accept a plain double, a
  // float or a std::optional<double> directly.
  Width8(double number) : value(number) {}
  Width8(std::optional<double> result) : value(result) {}
  std::optional<double> value;
};
// Only the width is set here; precision and notation come from the stream. Minus zero compares
// equal to 0 and is replaced by plain 0.0, so it prints as 0.00 and not -0.00 in the format of
// WriteBasics. A small negative such as -0.0004 keeps its sign.
std::ostream& operator<<(std::ostream& out, Width8 v) {
  if (!v.value) return out << std::setw(8) << "-";
  return out << std::setw(8) << (*v.value == 0 ? 0.0 : *v.value);
}

}  // namespace

// Control runs from the checks to WriteOutput, whose callback first calculates and then writes.
// The callback's result tells whether there is a report: false for a stack that cannot be solved,
// true otherwise. The calculation has to come before WriteReport, which only reads what CalcAll
// left in the members.
void Transparent_system::CreateReport(int sections) {
  // A refused system has no report, whatever the sections: the file before stays. Without sections
  // nothing is calculated, so the environment is checked here.
  if (CheckLayers() != 0) {
    WriteBackUnchanged("CreateReport");
    return;
  }
  // The order of the two conditions matters: EnvironmentUsable is called only for a zero section
  // word. With any section set, that check is left to CalcAll in the callback.
  if (sections == 0 && !EnvironmentUsable("CreateReport")) return;
  WriteOutput(kReportOutput, [&](std::ostream& out) {
    // With a zero word the callback writes nothing but still returns true, so the result is an
    // empty file that is shown like any report, and the stored results stay as they were.
    if (sections != 0) {
      // A stack that cannot be solved has no report: no viewer shows an empty one.
      if (!CalcAll((sections & kAllAnglesSections) ? 1 : 0, 1)) return false;
      WriteReport(sections, out);
    }
    return true;
  });
}

// Prints from results, optics, thermal and absMatrix without calling CalcAll, so those must
// already belong to the current layers and environment. The checks are made here as well, so that
// a direct call on a refused system adds no text to the stream.
void Transparent_system::WriteReport(int sections, std::ostream& out) {
  if (CheckLayers() != 0) {
    WriteBackUnchanged("CreateReport");
    return;
  }
  // Without an environment nothing was calculated (CalcAll said so): there is no body to write.
  if (!CalculationEnvironment()) return;
  out << "--- Report transparent system : " << name << " --- " << "\n\n";
  // The basics go first for the format too: WriteBasics sets showpoint and a precision of 3 on the
  // stream, and the sections after it inherit them. Without the basics bit those sections start
  // from the format the stream came with.
  if (sections & kBasics) WriteBasics(out);
  WriteSections(sections, out);
}

void Transparent_system::WriteBasics(std::ostream& out) {
  // This assigns the whole flag set and does not add to it, so a fixed or scientific notation set
  // earlier is dropped. The precision then counts significant digits, not decimals: 2.7412 prints
  // as 2.74 and 0.7571 as 0.757, and showpoint keeps the trailing zeros of 1.00.
  out.flags(std::ios::showpoint);
  out.precision(3);
  const auto line = [&out](const char* label, Width8 value, const char* unit) {
    out << label << value << unit << '\n';
  };
  out << "--- Basics (key thermal and solar properties) --- " << "\n\n";
  out << " name transparent system             : " << name << '\n';
  WriteMethod(out);
  line(" U-value                             : ", results.u_value, " [W/(m2.K)] ");
  out << " solar factor (g)                    : " << Width8{results.g_value} << " [-] "
      << " (total solar energy transmittance) " << "\n\n";
  // The note appears as soon as one ventilation term differs from zero: the solar part carried
  // outdoors at normal incidence, the ventilation part of g, or the ventilation part of the
  // U-value. A stored ventilation part without a number counts as zero here, so by itself it does
  // not bring up the note.
  if (thermal.G(GValue::g_value_vent_outdoor, 1) != 0 || results.g_value_vent.value_or(0) != 0 || thermal.uVent != 0) {
    for (const char* note : {" The g-value includes the effect of all changes in the situation",
                             " with sun and situation without sun.",
                             " Consequently, the g-value in case of free (thermally driven)",
                             " ventilation in one of the gaps is also influenced by the",
                             " increase in the air flow with sun compared to the situation",
                             " without sun. This air flow may be cold or warm.",
                             " This may lead to g-values higher than 1 (one) or lower than 0 (zero).",
                             " See the Help file for more information."})
      out << note << '\n';
    out << '\n';
  }
  WriteBasicOptics(out);
  WriteSplits(out);
  WriteConditions(out);
  WriteShortDescription(out);
}

// Sorts the three bands into those with wavelengths and those without, and names the method for
// each group. With wavelengths for solar and light but none for UV, the line names EN 410 for the
// first two and the band values for UV.
void Transparent_system::WriteMethod(std::ostream& out) const {
  std::vector<std::string> spectral, bandValues;
  (optics.NumSolar() > 0 ? spectral : bandValues).push_back("solar");
  (optics.NumVisual() > 0 ? spectral : bandValues).push_back("light");
  (optics.UvCount() > 0 ? spectral : bandValues).push_back("UV");
  std::string method;
  if (!spectral.empty()) method = "per wavelength after EN 410 (" + Listed(spectral) + ")";
  // Each band went into exactly one list, so at least one list is filled and the method text
  // cannot stay empty. The comma is added only when the EN 410 part precedes it. The std::string
  // around the conditional is needed because two character pointers cannot be joined with +.
  if (!bandValues.empty())
    method += std::string(method.empty() ? "" : ", ") + "from the band values of the layers (" +
              Listed(bandValues) + ")";
  out << " optical values and g computed       : " << method << '\n';
}

// Prints the band values at index 1, normal incidence. Without shading there is one transmittance
// per band, taken from the outdoor side, and no separate diffuse part. With shading both
// directions are printed, each as a total from optics and a diffuse part from opticsDiffuse.
void Transparent_system::WriteBasicOptics(std::ostream& out) {
  const auto line = [&out](const char* label, double value) { out << label << Width8{value} << " [-] " << '\n'; };
  if (!hasShading) {
    line(" solar direct transmittance          : ", optics.GetToutSol(1));
    line(" solar direct reflectance outdoor    : ", optics.GetRoutSol(1));
    line(" solar direct reflectance indoor     : ", optics.GetRinSol(1));
    out << '\n';
    line(" light transmittance                 : ", optics.GetToutVis(1));
    line(" light reflectance outdoor           : ", optics.GetRoutVis(1));
    line(" light reflectance indoor            : ", optics.GetRinVis(1));
    out << '\n';
    line(" UV transmittance                    : ", optics.GetToutUV(1));
    line(" UV reflectance outdoor              : ", optics.GetRoutUV(1));
    line(" UV reflectance indoor               : ", optics.GetRinUV(1));
    out << '\n';
    line(" general colour rendering index (Ra) : ", optics.Ra(1));
    out << '\n';
    return;
  }
  // One block of four lines. The labels must stand in the order transmittance outdoor,
  // transmittance indoor, reflectance outdoor, reflectance indoor, because the loop below pairs
  // them by index with values read in that order.
  struct Group {
    const char* labels[4];
    const OpticalProperties* set;
    Band band;
  };
  const Group groups[] = {
      {{" solar direct transmittance outdoor tot  : ", " solar direct transmittance indoor tot   : ",
        " solar direct reflectance outdoor tot    : ", " solar direct reflectance indoor tot     : "},
       &optics, Band::Sol},
      {{" solar direct transmittance outdoor diff : ", " solar direct transmittance indoor diff  : ",
        " solar direct reflectance outdoor diff   : ", " solar direct reflectance indoor diff    : "},
       &opticsDiffuse, Band::Sol},
      {{" light transmittance outdoor tot         : ", " light transmittance indoor tot          : ",
        " light reflectance outdoor tot           : ", " light reflectance indoor tot            : "},
       &optics, Band::Vis},
      {{" light transmittance outdoor diff        : ", " light transmittance indoor diff         : ",
        " light reflectance outdoor diff          : ", " light reflectance indoor diff           : "},
       &opticsDiffuse, Band::Vis},
      {{" UV transmittance outdoor tot            : ", " UV transmittance indoor tot             : ",
        " UV reflectance outdoor tot              : ", " UV reflectance indoor tot               : "},
       &optics, Band::UV},
      {{" UV transmittance outdoor diff           : ", " UV transmittance indoor diff            : ",
        " UV reflectance outdoor diff             : ", " UV reflectance indoor diff              : "},
       &opticsDiffuse, Band::UV},
  };
  for (const Group& g : groups) {
    const OpticalProperties& s = *g.set;
    // Each entry picks the getter for the band, with UV as what remains after Sol and Vis. Another
    // band would therefore print UV values until it gets a case of its own.
    const double values[4] = {
        g.band == Band::Sol ? s.GetToutSol(1) : g.band == Band::Vis ? s.GetToutVis(1) : s.GetToutUV(1),
        g.band == Band::Sol ? s.GetTinSol(1) : g.band == Band::Vis ? s.GetTinVis(1) : s.GetTinUV(1),
        g.band == Band::Sol ? s.GetRoutSol(1) : g.band == Band::Vis ? s.GetRoutVis(1) : s.GetRoutUV(1),
        g.band == Band::Sol ? s.GetRinSol(1) : g.band == Band::Vis ? s.GetRinVis(1) : s.GetRinUV(1)};
    for (int i = 0; i < 4; ++i) line(g.labels[i], values[i]);
    out << '\n';
  }
  // The colour rendering index is one number for the whole stack, read from the total properties
  // alone.
  line(" general colour rendering index (Ra)     : ", optics.Ra(1));
  out << '\n';
}

// Prints the parts of each quantity with their total, so that a reader can check the balance by
// hand. The totals of U and g are the stored results, not sums made here; the fraction to outdoor
// and the checksums are added up on the spot. The method also stores aSolarAbsorbed, so it cannot
// be const.
void Transparent_system::WriteSplits(std::ostream& out) {
  const auto item = [&out](const char* label, Width8 value, const char* unit) {
    out << label << value << unit << '\n';
  };
  constexpr const char* kH = "        [W/m2.K] ";
  constexpr const char* kNone = "        [-] ";

  out << "--- Split U-value --- " << "\n\n";
  item(" Uconv                                   : ", thermal.uConv, kH);
  item(" Uir                                     : ", thermal.uIr, kH);
  item(" Uvent                                   : ", thermal.uVent, kH);
  out << kDashes << '\n';
  item(" Utotal                                  : ", results.u_value, kH);
  out << '\n';

  out << "--- Split all 'dark' heat flow coefficients into fractions (h-values) --- " << "\n\n";
  item(" h_conv,indoor                           : ", thermal.hConvIndoor, kH);
  item(" h_ir,indoor                             : ", thermal.hIrIndoor, kH);
  item(" h_conv,outdoor                          : ", thermal.hConvOutdoor, kH);
  item(" h_ir,outdoor                            : ", thermal.hIrOutdoor, kH);
  item(" h_vent                                  : ", thermal.hVent, kH);
  out << kDashes << '\n';
  // In the dark, the heat that enters from indoors must leave outdoors or with the ventilation
  // air, so the indoor coefficients minus the others should vanish: 1.80 + 0.94 - 1.50 - 1.24 - 0
  // = 0.
  float hChecksum = static_cast<float>(thermal.hConvIndoor) + static_cast<float>(thermal.hIrIndoor) -
                    static_cast<float>(thermal.hConvOutdoor) - static_cast<float>(thermal.hIrOutdoor) -
                    static_cast<float>(thermal.hVent);
  // A remainder below 0.01 is taken as rounding and printed as a plain zero: 0.004 becomes 0,
  // while 0.02 stays visible as an imbalance. Assigning 0 also removes a minus sign, so the value
  // can be written without Width8.
  if (std::fabs(hChecksum) < 0.01f) hChecksum = 0;
  out << " checksum (expected value = h_indoor - h_outdoor - h_vent = 0) : " << std::setw(8) << hChecksum << kH << '\n';
  out << '\n';

  out << "--- Split solar factor (g) into fractions --- " << "\n\n";
  item(" solar direct transmittance   \t         : ", results.transmission_solar, kNone);
  item(" solar factor convective                 : ", results.g_value_conv, kNone);
  item(" solar factor thermal radiative ir       : ", results.g_value_ir, kNone);
  item(" solar factor ventilation                : ", results.g_value_vent, kNone);
  out << kDashes << '\n';
  item(" solar factor (g)                        : ", results.g_value, kNone);
  out << '\n';

  out << "--- Split solar gain coefficients to outdoor side into fractions --- " << "\n\n";
  // The four ways in which sun goes back outdoors at normal incidence, as fractions of the
  // incident sun. When the solution balances, their sum and g add up to 1: a g of 0.757 goes with
  // 0.243 to outdoors.
  const double reflected = optics.GetRoutSol(1);
  const double convected = thermal.G(GValue::g_value_conv_outdoor, 1);
  const double radiated = thermal.G(GValue::g_value_ir_outdoor, 1);
  const double ventilated = thermal.G(GValue::g_value_vent_outdoor, 1);
  item(" solar fraction reflected to outdoor     : ", reflected, kNone);
  item(" solar fraction convected to outdoor     : ", convected, kNone);
  item(" solar fraction th. radiated to outdoor  : ", radiated, kNone);
  item(" solar fraction ventilated to outdoor    : ", ventilated, kNone);
  out << " " << kDashes << '\n';
  item(" solar fraction to outdoor               : ", reflected + convected + radiated + ventilated, kNone);
  out << '\n';

  out << "--- Split all solar fractions, optical part --- " << "\n\n";
  const float t = static_cast<float>(optics.GetToutSol(1)), r = static_cast<float>(optics.GetRoutSol(1));
  item(" solar direct transmittance              : ", t, kNone);
  item(" solar direct reflectance                : ", r, kNone);
  float absorbed = 0;
  for (int k = 1; k <= layerCount; ++k) {
    // Column 1 is normal incidence and layers count from 1, gaps included. An absorption matrix
    // without angles has no element to read, so each layer then counts as 0.
    const float a = absMatrix.NumAngles() > 0 ? static_cast<float>(absMatrix.GetAbsLayer(1, k)) : 0.0f;
    absorbed += a;
    out << " solar absorption fraction layer " << k << "       : " << std::setw(8) << std::setprecision(3) << a
        << kNone << '\n';
  }
  // The thermal part below starts from this member, so the optical part has to be printed first;
  // in the other order its checksum would use whatever value was stored before.
  aSolarAbsorbed = absorbed;
  out << kDashes << '\n';
  // All incident sun is transmitted, reflected or absorbed, for example 0.70 + 0.13 + 0.17 = 1.
  // Unlike the two zero checksums this one is not rounded to its expected value.
  item(" checksum (expected value = 1)           : ", t + r + absorbed, kNone);
  out << '\n';

  out << "--- Split all solar fractions, thermal part (a-values) --- " << "\n\n";
  item(" solar absorbed                          : ", aSolarAbsorbed, kNone);
  item(" conv indoor                             : ", thermal.aConvIndoor, kNone);
  item(" ir indoor                               : ", thermal.aIrIndoor, kNone);
  item(" conv outdoor                            : ", thermal.aConvOutdoor, kNone);
  item(" ir outdoor                              : ", thermal.aIrOutdoor, kNone);
  item(" gap vent                                : ", thermal.aGapVent, kNone);
  out << kDashes << '\n';
  // The a-values are fractions of the incident sun, so together they must give back the absorbed
  // fraction, not 1: 0.170 - 0.045 - 0.035 - 0.050 - 0.040 - 0 = 0. As with the h-values, a
  // remainder below 0.01 is shown as 0.
  double aChecksum = aSolarAbsorbed - thermal.aConvIndoor - thermal.aIrIndoor - thermal.aConvOutdoor -
                     thermal.aIrOutdoor - thermal.aGapVent;
  if (std::fabs(aChecksum) < 0.01) aChecksum = 0;
  out << " checksum (abs-others. expected value = 0) : " << aChecksum << kNone << '\n';
  out << "\n\n\n";
}

// Describes the settings from calcContext as they are now, not from a copy kept with the results.
// They must not change between CalcAll and this call, or the text would describe other conditions
// than those calculated with.
void Transparent_system::WriteConditions(std::ostream& out) {
  out << "--- Short description conditions used for calculations ---" << "\n\n";
  if (UsesEstimation() == 1)
    out << " For angular and diffuse properties estimated values are used (not very accurate) !! \n"
        << " awaiting results from ongoing research \n\n";
  // Any mode other than 1, 2 or 3 prints no setting text.
  switch (calcContext.CalcMode()) {
    case 1:
      out << " Calculated using setting: Allow only Cen methods \n"
          << " Therefore all results are calculated according to existing CEN \n"
          << " standards, in casu EN673 and EN410\n"
          << " (Parts for which these standards do not apply are not allowed for these settings) \n\n";
      break;
    case 2:
      out << " Calculated using setting: Use CEN methods if present, if not allow other \n"
          << " Therefore all results are calculated according to existing CEN \n"
          << " standards, in casu EN673 and EN410\n"
          << " For parts for which no CEN methods are available prEN or 'QOR methods' are used \n"
          << " (e.g. angle dependent properties, solar shading, ventilation)\n\n";
      break;
    case 3:
      out << " Calculated using setting: No restrictions (expert level) \n"
          << " Therefore results are calculated using user selected methods and settings \n\n";
      break;
    default: break;
  }
  out << "\n\n";
  // A band counts as spectral here from two wavelengths on: 0 or 1 gives the text about
  // insufficient input, 2 the other one. The visual and UV bands below follow the same limit.
  if (optics.NumSolar() < 2)
    out << " For solar calculations in the total solar range, \n"
        << " spectral properties are not used due to insufficient input, this can lead \n"
        << " to erratic results especially using elements with different spectral properties \n";
  else
    out << " For solar calculations in the total solar range, spectral properties are used \n";
  out << '\n';
  if (optics.NumVisual() < 2)
    out << " For solar calculations in the visual range, \n spectral properties are not used due to insufficient input \n";
  else
    out << " For solar calculations in the visual range, spectral properties are used \n";
  out << '\n';
  if (optics.UvCount() < 2)
    out << " For solar calculations in the uv range, \n spectral properties are not used due to insufficient input \n";
  else
    out << " For solar calculations in the uv range, spectral properties are used \n";
  out << '\n';
  // The air mass matters only where the solar spectrum weighted a solar or visual band, so UV data
  // alone do not bring up this line. Any setting other than 1 is shown as 2.
  if (optics.NumSolar() >= 2 || optics.NumVisual() >= 2)
    out << " The solar spectrum of EN 410 is used with air mass " << (calcContext.AirMass() == 1 ? 1 : 2) << "\n\n";
  out << "\n\n";
}

// Numbers the layers from outdoors, gaps included, so the second pane of a double glazing is layer
// 3, the same number as in the absorption lines of WriteSplits.
void Transparent_system::WriteShortDescription(std::ostream& out) {
  out << "--- Short system description --- " << "\n\n" << "(from outdoor to indoor)" << "\n\n";
  int k = 0;
  for (const Layer* layer : *layers) {
    ++k;
    // The type selects at most one remark after the name. A slat angle of 1000 prints no angle,
    // and a gap whose ventilation kind is neither 1 nor 2 gets no remark.
    const std::string type = layer->Type();
    out << " layer " << k << " is a " << type << " named : " << layer->GetName();
    // A single layer has two equal faces, so no position to name.
    if (type == "Pane" && layer->IsMultiLayerPane())
      out << (layer->IsFlipped() ? " with pane in flipped position." : " with pane in original position.");
    else if (type == "Shading" && layer->SlatAngle() != 1000)
      out << " with slat angle of " << layer->SlatAngle() << " degrees ";
    else if (type == "Gap" && layer->VentilationKind() == 1)
      out << " which is forced ventilated !";
    else if (type == "Gap" && layer->VentilationKind() == 2)
      out << " which is free ventilated !";
    out << '\n';
  }
  out << "\n\n";
}

}  // namespace qor::calc
