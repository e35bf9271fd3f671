/*
 * Reads a shading's text file into an Umbraset record. The text is gone through twice, first for
 * the rows of numbers and then for the comments that set the properties; checks that need several
 * values together run after that. The wavelength unit comes from a comment, so it reaches the
 * spectrum only at the end of the parse, and the wavelength checks have to wait for it. A fault
 * gains its place on the way up: a line and subject as a ShadingTextFault, or, for a comment value
 * that fails to convert, the comment, shading and file added to the message.
 */
#include "shading_file_reader.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "automation/automation_error.h"
#include "automation/create_object.h"
#include "file_handler.h"
#include "file_system.h"
#include "measured_wavelengths.h"
#include "program_names.h"
#include "shading_energy_balance.h"
#include "shading_text_fault.h"
#include "spectral_grammar.h"
#include "text_utility.h"
#include "user_mode.h"
#include "utility_error_code.h"
#include "value_check.h"

namespace qor::dbm {
namespace {

using namespace SpectralText;
using namespace UmbrasetClass;
using Utility::SameText;

// The eight values of a row in the file's order, and the order in which they enter the spectrum.
constexpr std::array<SpectrumColumn, 8> kFileColumns = {
    SpectrumColumn::Tf_BB, SpectrumColumn::Tf_BD, SpectrumColumn::Tb_BB, SpectrumColumn::Tb_BD,
    SpectrumColumn::Rf_BB, SpectrumColumn::Rf_BD, SpectrumColumn::Rb_BB, SpectrumColumn::Rb_BD};
// The beam-beam columns go in before the beam-diffuse ones, unlike in the file. The values are
// kept by column in between, so the two orders need not match.
constexpr std::array<SpectrumColumn, 8> kStoreColumns = {
    SpectrumColumn::Tf_BB, SpectrumColumn::Tb_BB, SpectrumColumn::Rf_BB, SpectrumColumn::Rb_BB,
    SpectrumColumn::Tf_BD, SpectrumColumn::Tb_BD, SpectrumColumn::Rf_BD, SpectrumColumn::Rb_BD};

// The comment keys of a face's infrared properties.
constexpr char kEmissivityFront[] = "Emissivity front";
// The same constants serve to match a comment and to name the property in a fault, so the two
// cannot differ.
constexpr char kEmissivityBack[] = "Emissivity back";
constexpr char kIRTransmittance[] = "IR transmittance";

constexpr char kRowSubject[] =
    "a row of nine values (wavelength, Tf_BB, Tf_BD, Tb_BB, Tb_BD, Rf_BB, Rf_BD, Rb_BB, Rb_BD)";

// Where in the text a view into it begins.
std::size_t PositionIn(std::string_view text, std::string_view part) {
  // Precondition: part is a view into the very buffer of text. For a view of a copy the difference
  // would mean nothing.
  return static_cast<std::size_t>(part.data() - text.data());
}

// The row whose wavelength is the token, read into values and stored at index i; a fault of the row
// is raised as a ShadingTextFault of its line.
void ParseShadingRow(std::string_view text, std::string_view& rest, std::string_view token,
                     std::array<double, 9>& values, UmbrasetClass::SpectralData& spectrum, std::int32_t i) {
  // Kept apart because the loop below overwrites token, while the catch needs a view inside this
  // row to find its line.
  const std::string_view wavelength = token;
  try {
    // The wavelength must be a number of its own; unlike the values after it, it cannot repeat the
    // row above.
    values[0] = ExpectNumber(wavelength, kSpectralDataContext);
    for (SpectrumColumn column : kFileColumns) {
      const TokenKind kind = NextToken(rest, token);
      ExpectToken(kind, token, kSpectralDataContext);
      // Still holds this column's value from the row before, which a repeat mark stands for: after
      // a Tf_BB of 0.7, a repeat gives 0.7 again. In the first row it is 0. Slot 0 belongs to the
      // wavelength.
      double& value = values[static_cast<std::size_t>(column)];
      value = NumberOrRepeat(token, value, UtilityErrorCode::kExpectedNumber);
    }
    ExpectRowEnd(rest);
    // Storing starts only once the row has been read to its end, so a row with a missing or
    // surplus value puts nothing into the spectrum.
    spectrum.Setwl(i, values[0]);
    for (SpectrumColumn column : kStoreColumns) spectrum.SetValue(column, i, values[static_cast<std::size_t>(column)]);
  } catch (const automation::AutomationError& error) {
    const TextLine line = LineAt(text, PositionIn(text, wavelength));
    throw ShadingTextFault(error, line.number, line.text, kRowSubject);
  }
}

void ParseShadingSpectralData(std::string_view text, Umbraset& record) {
  std::string_view rest = text;
  std::string_view token;
  TokenKind kind = NextTokenSkippingLineEnds(rest, token);
  // Counted ahead of the reading so that the spectrum is allocated once, at its full size.
  const std::size_t rows = CountRows(kind, rest);
  auto spectrum = automation::CreateObject<UmbrasetClass::SpectralData>(kSpectralDataClassId);
  // Allocate takes the last index, so three rows give 2. The subtraction is done in double, where
  // 0 rows would give -1 instead of wrapping round as an unsigned count.
  spectrum->Allocate(ToLong(static_cast<double>(rows) - 1));

  std::array<double, 9> values{};  // indexed by SpectrumColumn; carried over from row to row
  for (std::int32_t i = 0; kind != TokenKind::EndOfText; ++i) {
    ParseShadingRow(text, rest, token, values, *spectrum, i);
    // ParseShadingRow expects the wavelength token to have been read already, so the loop fetches
    // it for the next row here.
    kind = NextTokenSkippingLineEnds(rest, token);
  }
  // Handed over only after the last row, so a faulty row leaves the record's spectrum as it was.
  record.SetSpectralData(std::move(spectrum));
}

// The value is compared as text, not as a number, so "1" is accepted but "01" or "1.0" is not.
ShadingType ProductTypeOf(const std::string& value) {
  if (value == "1") return ShadingType::RollerBlind;
  if (value == "2") return ShadingType::SlattedBlind;
  if (value == "3") return ShadingType::PleatedBlind;
  if (value == "4") return ShadingType::Generic;
  RaiseInvalidValue("Product Type (" + value + ") not recognized");
}

WavelengthUnits UnitOf(const std::string& value) {
  if (SameText(value, "Nanometers")) return WavelengthUnits::nanometers;
  if (SameText(value, "Microns")) return WavelengthUnits::microns;
  RaiseInvalidValue("Units not recognized");
}

// Decides which way an error from a comment takes: these two already carry the comment's key and
// value from CommentValue and keep their type, the others are turned into a ShadingTextFault.
bool IsConversionFailure(const automation::AutomationError& error) {
  return error.Number() == automation::kTypeMismatch || error.Number() == automation::kOverflow;
}

// The value of a numeric comment as convert reads it. A value that is not a number (13) or beyond the
// range of its type (6) is raised with its number and text, the comment's key and value and the
// shading's name.
template <class Convert>
auto CommentValue(std::string_view key, const std::string& value, const Umbraset& record, Convert convert) {
  try {
    return convert(value);
  } catch (const automation::AutomationError& error) {
    if (!IsConversionFailure(error)) throw;
    // For a Width of abc in a shading named roller the message ends in " in comment Width ('abc')
    // of shading roller". The name is left out while the record has none.
    std::string where = " in comment " + std::string(key) + " ('" + value + "')";
    if (!record.Name().empty()) where += " of shading " + record.Name();
    throw automation::AutomationError(error.Number(), error.Description() + where, error.Source());
  }
}
double Number(std::string_view key, const std::string& value, const Umbraset& record) {
  return CommentValue(key, value, record, [](const std::string& text) { return CommentNumber(text); });
}
// The conversion to a whole number takes place inside the lambda, so a number too large for the
// type is also named with its comment.
std::int32_t WholeNumber(std::string_view key, const std::string& value, const Umbraset& record) {
  return CommentValue(key, value, record, [](const std::string& text) { return ToLong(CommentNumber(text)); });
}

// An emissivity or the IR transmittance: a fraction of the radiation that a face receives, so at most 1
// (the record refuses a negative one).
double Fraction(std::string_view key, const std::string& value, const Umbraset& record) {
  const double number = Number(key, value, record);
  // The limit is exact for a single value; rounding is allowed only for sums. This is not a
  // conversion failure, so ParseShadingText reports it with the line of the comment.
  if (number > 1) RaiseInvalidValue("This property should have a value from 0 to 1.");
  return number;
}

void SetEmissivity(Umbraset& record, side slatSide, double value) {
  if (slatSide == side::Slatfront) {
    record.SetEf(value);
  } else {
    record.SetEb(value);
  }
  record.SetOpticalProperty(spectrum::IR, OpticalPropertyType::Refl, slatSide, ScatteringType::BB, value);
  record.SetOpticalProperty(spectrum::IR, OpticalPropertyType::Refl, slatSide, ScatteringType::BD, value);
}

// Refuses a spectrum with a point outside the wavelengths that the manager keeps, or a wavelength
// held more than once (5), named with the file.
void RequireMeasuredWavelengths(const UmbrasetClass::SpectralData& spectrum, std::string_view filename) {
  const bool microns = spectrum.WavelengthUnit() == ShadingUnit::microns;
  // Messages show a wavelength in the spectrum's own unit, although the tests below use converted
  // values.
  const auto named = [&](std::int32_t i) { return WavelengthText(static_cast<float>(spectrum.wl(i)), microns); };
  std::vector<double> nanometres;
  for (std::int32_t i = 0; i < spectrum.count(); ++i) {
    // Both limits are exclusive, so 50 nm itself is refused. Written as a negated "inside" test,
    // which also refuses a value that is not a number, since comparisons with it are false.
    if (!(spectrum.ConvertedWl(i, ShadingUnit::nanometers) > kShortestWavelengthNm &&
          spectrum.ConvertedWl(i, ShadingUnit::microns) < kLongestWavelengthUm)) {
      RaiseInvalidValue("The wavelength " + named(i) + " of " + std::string(filename) +
                        " is not above 50 nm and below 100 micrometres, where the spectra of panes and shadings lie.");
    }
    // One entry is added per point, so a position in this list is also the index of the point in
    // the spectrum, as the message below relies on.
    nanometres.push_back(spectrum.ConvertedWl(i, ShadingUnit::nanometers));
  }
  if (const auto repeated = RepeatedWavelength(nanometres)) {
    RaiseInvalidValue("The spectral data of " + std::string(filename) + " holds the wavelength " +
                      named(static_cast<std::int32_t>(repeated->first)) + " more than once.");
  }
}

// The comments that last set the infrared properties of the faces (empty for a property no comment
// set), by which a face that absorbs and transmits more than it receives is named.
struct InfraredComments {
  // Views into the file's text, valid only as long as that text. A later comment with the same key
  // replaces the earlier one, just as its value does in the record.
  std::string_view front, back, transmittance;

  void Note(std::string_view key, std::string_view comment) {
    if (SameText(key, kEmissivityFront)) front = comment;
    if (SameText(key, kEmissivityBack)) back = comment;
    if (SameText(key, kIRTransmittance)) transmittance = comment;
  }
};

// Refuses a face whose emissivity and IR transmittance sum above 1, as a fault of the later of the two
// comments that set them.
void RequireBalancedFaces(std::string_view text, const Umbraset& record, const InfraredComments& comments) {
  // Brings together, for one face, the value to check and the comment that set it, so that both
  // faces go through the same steps.
  struct Face {
    const char* name;
    const char* key;
    double emissivity;
    std::string_view comment;
  };
  for (const Face& face : {Face{"front", kEmissivityFront, record.Ef(), comments.front},
                           Face{"back", kEmissivityBack, record.Eb(), comments.back}}) {
    const auto excess = InfraredExcess(face.name, face.key, face.emissivity, kIRTransmittance, record.TIR());
    if (!excess) continue;
    // Both values are above 0, so a comment set each of them.
    const bool emissivityLater = PositionIn(text, face.comment) > PositionIn(text, comments.transmittance);
    const std::string_view later = emissivityLater ? face.comment : comments.transmittance;
    throw ShadingTextFault(automation::AutomationError(automation::kInvalidProcedureCall, *excess, kProjectSource),
                           LineAt(text, PositionIn(text, later)).number, later,
                           std::string("the property ") + (emissivityLater ? face.key : kIRTransmittance));
  }
}

}  // namespace

// Returns true when the comment set a property, and false for one that does not split into key and
// value or whose key is unknown; the caller passes over those. A known key with a value that
// cannot be used raises.
bool ParseShadingComment(std::string_view comment, Umbraset& record) {
  const auto split = SplitComment(comment);
  if (!split) return false;
  const auto [key, valueView] = *split;
  const std::string value(valueView);
  if (SameText(key, "Product Name")) {
    record.SetProductname(value);
  } else if (SameText(key, "Manufacturer")) {
    record.SetSupplier(value);
  } else if (SameText(key, "Material")) {
    record.SetMaterial(value);
  } else if (SameText(key, "Coated Side")) {
    record.SetCoatedSide(value);
  } else if (SameText(key, "Info")) {
    record.SetInfo(value);
  } else if (SameText(key, "Appearance")) {
    record.SetAppearance(value);
  } else if (SameText(key, "Reference")) {
    record.SetReference(value);
  } else if (SameText(key, "Product type")) {
    record.SetProductType(ProductTypeOf(value));
  } else if (SameText(key, "Position")) {
    record.SetPosition(ShadingPosition{WholeNumber(key, value, record)});
  } else if (SameText(key, "Orientation")) {
    // Only "vertical" is looked for; other text gives horizontal.
    record.SetOrientation(SameText(value, "vertical") ? ShadingOrientation::vertical : ShadingOrientation::horizontal);
  } else if (SameText(key, "Thickness")) {
    record.SetThickness(Number(key, value, record));
  } else if (SameText(key, "Width")) {
    record.SetWidth(Number(key, value, record));
  } else if (SameText(key, "Crown height")) {
    record.SetCrownHeight(Number(key, value, record));
  } else if (SameText(key, "Angle")) {
    record.SetAngle(WholeNumber(key, value, record));
  } else if (SameText(key, "Pitch")) {
    record.SetPitch(Number(key, value, record));
  } else if (SameText(key, "Conductivity")) {
    record.SetConductivity(Number(key, value, record));
  } else if (SameText(key, kEmissivityFront)) {
    SetEmissivity(record, side::Slatfront, Fraction(key, value, record));
  } else if (SameText(key, kEmissivityBack)) {
    SetEmissivity(record, side::Slatback, Fraction(key, value, record));
  } else if (SameText(key, kIRTransmittance)) {
    record.SetTIR(Fraction(key, value, record));
  } else if (SameText(key, "Permeability")) {
    record.SetPermeability(Number(key, value, record));
  } else if (SameText(key, "Units")) {
    // The record holds the unit as a double; ParseShadingText turns it back into a code for the
    // spectrum.
    record.SetWavelengthUnit(static_cast<double>(UnitOf(value)));
  } else {
    return false;
  }
  return true;
}

// The rows come first because the last step needs the spectrum in place. The faces are checked
// after the comments are done, since emissivity and transmittance may stand in either order and
// may be set again.
void ParseShadingText(std::string_view text, Umbraset& record) {
  ParseShadingSpectralData(text, record);
  InfraredComments infrared;
  ForEachComment(text, [&](std::string_view comment) {
    try {
      // A true result means that the comment split into key and value, so the second split has a
      // result to take the key from.
      if (ParseShadingComment(comment, record)) infrared.Note(SplitComment(comment)->first, comment);
    } catch (const automation::AutomationError& error) {
      if (IsConversionFailure(error)) throw;  // named with its comment already
      const auto key = SplitComment(comment)->first;
      throw ShadingTextFault(error, LineAt(text, PositionIn(text, comment)).number, comment,
                             "the property " + std::string(key));
    }
  });
  RequireBalancedFaces(text, record, infrared);
  // Done last because the Units comment may stand anywhere in the text. Without one, the unit the
  // record already had is used.
  record.SpectralData()->SetWavelengthUnit(ShadingUnit{ToLong(record.WavelengthUnit())});
}

std::shared_ptr<Umbraset> ParseSpectralFileShading(std::string_view folder, std::string_view filename) {
  // The result is not used; the call is there to check folder and name before the file is read.
  FileSystem::ExistingFilePath(folder, filename);
  const std::string text = FileHandler::ReadTextFileOrRaise(folder, filename);
  auto record = automation::CreateObject<Umbraset>(kUmbrasetClassId);
  // Set before the parse so that CommentValue can name the shading in its messages.
  record->SetName(FileSystem::GetBaseName(filename));
  try {
    ParseShadingText(text, *record);
  } catch (const automation::AutomationError& error) {
    // Only conversion failures get the file's name added here; other errors go on unchanged.
    if (!IsConversionFailure(error)) throw;
    throw automation::AutomationError(error.Number(), error.Description() + " in file " + std::string(filename),
                                      error.Source());
  }
  // Both checks must follow the parse, which gives the spectrum its unit: without it 0.5 could not
  // be told to be micrometres or nanometres.
  RequireMeasuredWavelengths(*record->SpectralData(), filename);
  RequireBalancedSides(*record->SpectralData(), filename);
  // Group and frozen state do not come from the file; they follow from the user mode at the time
  // of the read.
  if (UserMode() != 0) {
    record->SetGroup("");
    record->SetQOR_Frozen(false);
  } else {
    record->SetGroup("KORVEX 3.1");
    record->SetQOR_Frozen(true);
  }
  return record;
}

}  // namespace qor::dbm
