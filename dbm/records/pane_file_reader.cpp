/*
 * Reads a pane file into a GlazingData and joins a record with the panes it names.
 * ParseSpectralFile finds and reads the file, has ParsePaneText fill the record, then sets the
 * fields that depend on the type, the file and the user mode. ParsePaneText goes over the text
 * twice: PaneTextParser takes the header and the rows, then ParseGlazingComment takes the
 * comments, so a comment wins where both set a field. FillFileReferences works on a record already
 * parsed; it reads the substrate and layer files in the same way and links them.
 */
#include "pane_file_reader.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "automation/automation_error.h"
#include "emittance_source.h"
#include "error_text.h"
#include "file_handler.h"
#include "file_reference.h"
#include "file_system.h"
#include "glazing_codes.h"
#include "number_text.h"
#include "program_names.h"
#include "spectral_grammar.h"
#include "text_utility.h"
#include "user_mode.h"
#include "utility_error_code.h"
#include "value_check.h"

namespace qor::dbm {
namespace {

using namespace SpectralText;
using namespace UtilityErrorCode;
using Utility::SameText;

// Being noreturn lets callers go on without a return, as HeaderNumber does when it uses its value
// right after the check.
[[noreturn]] void Raise(automation::ErrorNumber code, const char* description) {
  throw automation::AutomationError(code, description, kProjectSource);
}

// The order of the emissivity values that a comment of the keyword form gives: "Emissivity, front back"
// (false) or "Emissivity, back front" (true), words compared without letter case. None for any other
// comment, whatever words it holds.
std::optional<bool> KeywordBackBeforeFront(std::string_view inside) {
  const std::size_t comma = inside.find(',');
  if (comma == std::string_view::npos || !SameText(Utility::TrimBlanks(inside.substr(0, comma)), "Emissivity"))
    return std::nullopt;
  std::vector<std::string_view> words;
  std::string_view rest = inside.substr(comma + 1);
  while (true) {
    const std::size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    // At the last word find_first_of gives npos, and min turns it into the length left, so the
    // word ends with the text.
    const std::size_t end = std::min(rest.find_first_of(" \t"), rest.size());
    words.push_back(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  // Needs exactly two words, so a comment that says more, such as "Emissivity, back front
  // measured", does not change the order.
  if (words.size() != 2) return std::nullopt;
  if (SameText(words[0], "back") && SameText(words[1], "front")) return true;
  if (SameText(words[0], "front") && SameText(words[1], "back")) return false;
  return std::nullopt;
}

// Whether the comments on the line of position, before it, name the back emissivity first: the last
// comment of the keyword form there decides ("{ Emissivity, back front }"); without one the front
// value comes first.
bool NamesBackBeforeFront(std::string_view text, std::size_t position) {
  std::string_view line = text.substr(0, position);
  const std::size_t lineEnd = line.find_last_of("\r\n");
  // Cuts off the earlier lines, so a comment there cannot turn round the values of this one.
  if (lineEnd != std::string_view::npos) line.remove_prefix(lineEnd + 1);
  bool backFirst = false;
  for (std::size_t open = line.find('{'); open != std::string_view::npos; open = line.find('{', open)) {
    const std::size_t close = line.find('}', open);
    // A brace still open at position ends the search with the order found so far.
    if (close == std::string_view::npos) break;
    if (const std::optional<bool> order = KeywordBackBeforeFront(line.substr(open + 1, close - open - 1)))
      backFirst = *order;
    open = close;
  }
  return backFirst;
}

// The grammar of the header and the data rows over one pass of the text.
class PaneTextParser {
public:
  // text and fileName are kept as views and record as a reference, so they must outlive the
  // parser. Tokens are views into text, which is how the methods below get a token's position from
  // its address.
  PaneTextParser(std::string_view text, GlazingData& record, std::string_view fileName)
      : text_(text), rest_(text), record_(record), fileName_(fileName) {}

  // Reads in the fixed order of the format, each step going on from where rest_ was left. kind_
  // and token_ hold the token last read; from the keyword lines on, a step starts with its first
  // token already there.
  void Parse() {
    ParseUnits();
    record_.SetThickness(ToSingle(HeaderNumber("Thickness", kInvalidThickness, "Invalid thickness")));
    record_.SetConductivity(ToSingle(HeaderNumber("Conductivity", kInvalidConductivity, "Invalid conductivity")));
    kind_ = NextTokenSkippingLineEnds(rest_, token_);
    // Two passes take tir and emissivity in either order, with one or both absent. A pass that
    // meets neither word reads nothing, so the token stays for ParseRows.
    for (int clause = 0; clause < 2; ++clause) {
      if (SameText(token_, "tir")) {
        ParseTIR();
        // Only tir drops the rest of its line. ParseEmissivity looks one token ahead and may
        // already have taken the line end, so a skip after it could lose the next line.
        SkipToLineEnd(rest_);
        kind_ = NextTokenSkippingLineEnds(rest_, token_);
      } else if (SameText(token_, "e") || SameText(token_, "emis")) {
        ParseEmissivity();
        kind_ = NextTokenSkippingLineEnds(rest_, token_);
      }
    }
    ParseRows();
  }

private:
  void ParseUnits() {
    kind_ = NextTokenSkippingLineEnds(rest_, token_);
    ExpectToken(kind_, token_, "Beginning of file");
    if (SameText(token_, "NFRC")) {
      kind_ = NextToken(rest_, token_);
      ExpectToken(kind_, token_, "NFRC acceptance string");
      // The acceptance string that follows NFRC is read but not kept. This mark lasts until an
      // Acceptance comment or ParseSpectralFile sets another.
      record_.SetAcceptance("#");
      kind_ = NextTokenSkippingLineEnds(rest_, token_);
      ExpectToken(kind_, token_, "Units");
    }
    if (SameText(token_, "SI")) {
      record_.Setunit(UnitSystem::SI);
    } else if (SameText(token_, "IP")) {
      record_.Setunit(UnitSystem::IP);
    } else {
      Raise(kInvalidUnit, "Invalid unit");
    }
    // NextToken reports the line end instead of skipping it, and that shows the wavelength unit
    // was left out: "SI" alone on its line means micrometres.
    kind_ = NextToken(rest_, token_);
    if (kind_ == TokenKind::EndOfLine) {
      record_.SetWavelengthUnit(GlazingWavelengthUnit::Micrometres);
      return;
    }
    ExpectToken(kind_, token_, "Wavelength units");
    if (SameText(token_, "micron") || SameText(token_, "microns")) {
      record_.SetWavelengthUnit(GlazingWavelengthUnit::Micrometres);
    } else if (SameText(token_, "nanometer") || SameText(token_, "nanometers")) {
      record_.SetWavelengthUnit(GlazingWavelengthUnit::Nanometres);
    } else {
      Raise(kInvalidWavelength, "Invalid wavelength");
    }
  }

  double HeaderNumber(const char* context, automation::ErrorNumber code, const char* description) {
    kind_ = NextTokenSkippingLineEnds(rest_, token_);
    ExpectToken(kind_, token_, context);
    // ReadNumber instead of ExpectNumber, so that a bad number raises the code and text of its own
    // field.
    const std::optional<double> value = Utility::ReadNumber(token_);
    if (!value) Raise(code, description);
    return *value;
  }

  void ParseTIR() {
    kind_ = NextToken(rest_, token_);
    ExpectEqualSign(kind_, token_, "TIR");
    kind_ = NextToken(rest_, token_);
    ExpectToken(kind_, token_, "TIR");
    // The line gives one infrared transmittance, which is used for both directions.
    const float tir = ToSingle(ExpectNumber(token_, "TIR"));
    record_.SetTfIR(tir);
    record_.SetTbiR(tir);
  }

  void ParseEmissivity() {
    // Must come before the next token is read, while token_ is still the keyword and gives the
    // place in the line.
    const bool backFirst = NamesBackBeforeFront(text_, static_cast<std::size_t>(token_.data() - text_.data()));
    kind_ = NextToken(rest_, token_);
    ExpectEqualSign(kind_, token_, "Emissivity");
    kind_ = NextToken(rest_, token_);
    ExpectToken(kind_, token_, "Emissivity");
    // "0.84, 0.10": the comma that separates the two values may stick to the first one.
    const bool commaFollows = token_.size() > 1 && token_.back() == ',';
    if (commaFollows) token_.remove_suffix(1);
    float first = ToSingle(ExpectNumber(token_, "Emissivity"));
    // A line with one value gives it to both sides: "e = 0.84" sets front and back to 0.84.
    float second = first;
    // This token decides the case: a line end means one value, an ordinary token means a second
    // one, and an equal sign or the end of the text is refused.
    kind_ = NextToken(rest_, token_);
    if (kind_ == TokenKind::EqualSign || kind_ == TokenKind::EndOfText) {
      Raise(kBackwardEmissivity, "Backward emissivity:  Invalid token sequence");
    }
    if (kind_ == TokenKind::Token || commaFollows) {
      // A comma standing alone is passed over here; one stuck to the first value was cut off
      // above.
      if (token_ == ",") kind_ = NextToken(rest_, token_);
      second = ToSingle(ExpectNumber(token_, "Backward Emissivity"));
      // With "{ Emissivity, back front }" before "e = 0.10 0.84", 0.10 is read first, and the swap
      // makes 0.84 the front value and 0.10 the back.
      if (backFirst) std::swap(first, second);
    }
    record_.Setef(first);
    // An Ef_Source or Eb_Source comment can still replace the sources set here, as the comments
    // are read after the rows.
    record_.Setef_source(EmittanceSource::TextFile);
    record_.Seteb(second);
    record_.Seteb_source(EmittanceSource::TextFile);
    record_.SetQOR_Emissivity_back(record_.eb());
    record_.SetQOR_Emissivity_front(record_.ef());
  }

  // The rows: wavelength, T, and optionally Rf and Rb, each row on a line of its own.
  void ParseRows() {
    const std::size_t rows = CountRows(kind_, rest_);
    auto spectrum = std::make_shared<SpectralData>();
    // Allocate gets the index of the last row: 2 for three rows, -1 for none.
    spectrum->Allocate(static_cast<std::ptrdiff_t>(rows) - 1);
    // Declared outside the loop because NumberOrRepeat is given the value of the row before.
    double t = 0, rf = 0, rb = 0;
    for (std::size_t i = 0; kind_ != TokenKind::EndOfText; ++i) {
      RefuseUnknownKeyword();
      const double wavelength = ExpectNumber(token_, kSpectralDataContext);
      kind_ = NextToken(rest_, token_);
      ExpectToken(kind_, token_, kSpectralDataContext);
      t = NumberOrRepeat(token_, t, kExpectedNumber);
      kind_ = NextToken(rest_, token_);
      if (IsRowEnd()) {
        // A row with only T keeps rf from the row before, or 0 in the first row, and copies it to
        // rb: after a row with 0.08 and 0.09 both are 0.08.
        rb = rf;
      } else {
        rf = NumberOrRepeat(token_, rf, kExpectedNumberOrStar);
        kind_ = NextToken(rest_, token_);
        if (IsRowEnd()) {
          rb = rf;
        } else {
          rb = NumberOrRepeat(token_, rb, kExpectedNumber);
          ExpectRowEnd(rest_);
        }
      }
      // Checked before the row is stored. The record gets the spectrum only after the last row, so
      // an error here leaves the one it had.
      RequireRowNotNegative(wavelength, t, rf, rb);
      const auto index = static_cast<std::ptrdiff_t>(i);
      spectrum->Setwl(index, ToSingle(wavelength));
      spectrum->SetTf(index, ToSingle(t));
      // A row has a single T, which counts for both directions.
      spectrum->SetTb(index, ToSingle(t));
      spectrum->SetRf(index, ToSingle(rf));
      spectrum->SetRb(index, ToSingle(rb));
      kind_ = NextTokenSkippingLineEnds(rest_, token_);
    }
    record_.SetSpectralData(std::move(spectrum));
  }

  // Where a row's wavelength stands, a word followed by "=" on its line is a keyword line of a
  // keyword the format does not have ("Emissivity = 0.84 0.10"): 1013 names the line and the
  // keywords of the format, rather than the word as a wavelength that is no number. A third line of
  // a known keyword stays a row whose wavelength is no number.
  void RefuseUnknownKeyword() const {
    if (Utility::IsNumber(token_) || SameText(token_, "tir") || SameText(token_, "e") || SameText(token_, "emis"))
      return;
    // Looks ahead on a copy, so the token after the word is still in rest_ when the row is read.
    // As NextToken stops at the line end, an equal sign on the next line does not count.
    std::string_view after = rest_;
    std::string_view next;
    if (NextToken(after, next) != TokenKind::EqualSign) return;
    const auto [number, line] = LineAt(text_, static_cast<std::size_t>(token_.data() - text_.data()));
    throw automation::AutomationError(
        kExpectedNumber,
        "Line " + std::to_string(number) + " \"" + std::string(line) + "\": '" + std::string(token_) +
            "' is not a keyword of a pane file. Its keywords are tir (tir = infrared transmittance) and e or emis "
            "(e = front emissivity, back emissivity), each on a line of its own after the conductivity; then come "
            "the data rows, each beginning with its wavelength.",
        kProjectSource);
  }

  // Refuses a negative value of a row with error 5, named with its wavelength and the file.
  void RequireRowNotNegative(double wavelength, double t, double rf, double rb) const {
    const std::string file = fileName_.empty() ? "" : " in " + std::string(fileName_);
    const std::string wavelengthText = SingleText(ToSingle(wavelength));
    if (wavelength < 0) RaiseInvalidValue("The wavelength " + wavelengthText + file + " is negative.");
    // Goes through t, rf and rb in turn, so the message names the first negative one. A negative
    // rf that was copied to rb is thus reported as the front reflectance.
    for (const auto& [name, value] : {std::pair{"transmittance", t}, std::pair{"front reflectance", rf},
                                      std::pair{"back reflectance", rb}}) {
      if (value < 0)
        RaiseInvalidValue(std::string("The ") + name + " at wavelength " + wavelengthText + file +
                          " is negative: " + SingleText(ToSingle(value)) + ".");
    }
  }

  bool IsRowEnd() const { return kind_ == TokenKind::EndOfLine || kind_ == TokenKind::EndOfText; }

  std::string_view text_;
  std::string_view rest_;
  GlazingData& record_;
  std::string_view fileName_;
  TokenKind kind_ = TokenKind::EndOfText;
  std::string_view token_;
};

// Compares the whole text without letter case, so "applied film" matches but "Applied" alone does
// not. A text outside the list raises an error, and so does an empty one.
std::int32_t GlazingTypeOf(std::string_view word) {
  static const std::pair<const char*, std::int32_t> words[] = {
      {"Monolithic", GlazingTypeCode::Monolithic}, {"Applied Film", GlazingTypeCode::AppliedFilm},
      {"Coated", GlazingTypeCode::Coated},         {"Film", GlazingTypeCode::Film},
      {"Laminate", GlazingTypeCode::Laminate},     {"Interlayer", GlazingTypeCode::Interlayer},
      {"Unknown", GlazingTypeCode::Unknown}};
  for (const auto& [name, code] : words) {
    if (SameText(word, name)) return code;
  }
  RaiseUnrecognised("Glazing Type not recognized");
}

std::int32_t CoatedSideOf(std::string_view word) {
  static const std::pair<const char*, std::int32_t> words[] = {
      {"Front", CoatedSideCode::Front}, {"Back", CoatedSideCode::Back}, {"Both", CoatedSideCode::Both},
      {"Neither", CoatedSideCode::Neither}, {"Unknown", CoatedSideCode::Unknown}};
  for (const auto& [name, code] : words) {
    if (SameText(word, name)) return code;
  }
  RaiseUnrecognised("Coating side type not recognized");
}

// The word of the description for a glazing type; types 2 and 6 have none.
const char* DescriptionWord(std::int32_t type) {
  switch (type) {
    case GlazingTypeCode::Unknown: return "Unknown";
    case GlazingTypeCode::Monolithic: return "Monolithic";
    case GlazingTypeCode::Coated: return "Coated";
    case GlazingTypeCode::AppliedFilm: return "Applied film";
    case GlazingTypeCode::Laminate: return "Laminate";
    default: return "";
  }
}

// The error_code form keeps an unreadable time from throwing: the record then has no date and
// still loads. The file clock may count from another epoch and in other ticks than the system
// clock, hence the conversion and the cast.
DateTime LastChange(const std::string& path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(time));
}

}  // namespace

// An error in the header or the rows leaves the comments unread, and the record keeps what was set
// up to then.
void ParsePaneText(std::string_view text, GlazingData& record, std::string_view fileName) {
  PaneTextParser(text, record, fileName).Parse();
  ForEachComment(text, [&record](std::string_view comment) { ParseGlazingComment(comment, record); });
}

// Returns false, with the record unchanged, for a comment that does not split into key and value
// or has a key not listed here. ParsePaneText ignores the result, so free remarks may stand in the
// file. A listed key can still raise, for example a Type outside the list.
bool ParseGlazingComment(std::string_view comment, GlazingData& record) {
  const auto split = SplitComment(comment);
  if (!split) return false;
  const auto [key, value] = *split;
  const std::string text(value);
  if (SameText(key, "Product Name")) {
    record.Setproductname(text);
  } else if (SameText(key, "Manufacturer")) {
    record.Setsupplier(text);
  } else if (SameText(key, "NFRC ID")) {
    // An empty value leaves the number as it was instead of being read as one.
    if (!text.empty()) record.SetNFRC_id(ToLong(CommentNumber(text)));
  } else if (SameText(key, "Ef_Source")) {
    record.Setef_source(Utility::EmittanceSourceCode(text));
  } else if (SameText(key, "Eb_Source")) {
    record.Seteb_source(Utility::EmittanceSourceCode(text));
  } else if (SameText(key, "IGDB_Checksum")) {
    if (!text.empty()) record.SetIGDBChecksum(ToLong(CommentNumber(text)));
  } else if (SameText(key, "Type")) {
    record.SetGlazingType(GlazingTypeOf(text));
  } else if (SameText(key, "Material")) {
    record.Setmaterial(text);
  } else if (SameText(key, "Coating Name")) {
    record.SetCoatingName(text);
  } else if (SameText(key, "Coated Side")) {
    record.SetCoatedSide(CoatedSideOf(text));
  } else if (SameText(key, "Coating Filename")) {
    record.SetCoatingFilename(text);
  } else if (SameText(key, "Substrate Filename")) {
    record.SetSubstrateFilename(text);
  } else if (SameText(key, "Film Filename")) {
    record.SetFilmFilename(text);
  } else if (SameText(key, "Description")) {
    // ParseSpectralFile later puts its own description over this text.
    record.Setdescription(text);
  } else if (SameText(key, "Appearance")) {
    record.SetAppearance(text);
  } else if (SameText(key, "Acceptance")) {
    record.SetAcceptance(text);
  } else if (SameText(key, "Angle of Incidence")) {
    record.SetQOR_Angle(ToInteger(CommentNumber(text)));
  } else if (SameText(key, "Coating class")) {
    record.SetQOR_CoatingClass(Utility::UpperAscii(text));
  } else {
    return false;
  }
  return true;
}

std::shared_ptr<GlazingData> ParseSpectralFile(std::string_view folder, std::string_view filename) {
  const std::string path = FileSystem::ExistingFilePath(folder, filename);
  const std::string text = FileHandler::ReadTextFileOrRaise(folder, filename);
  auto record = std::make_shared<GlazingData>();
  ParsePaneText(text, *record, filename);

  record->Setfilename(std::string(filename));
  record->SetFileDate(LastChange(path));
  record->Setspectral_pane(true);
  // These flags read the type, so they must follow the parsing. Monolithic gives single_layer true
  // and use_estimation false; another type gives the reverse.
  record->Setsingle_layer(record->GlazingType() == GlazingTypeCode::Monolithic);
  record->Setuse_estimation(record->GlazingType() != GlazingTypeCode::Monolithic);
  record->Setfilm_outdoor_side(false);
  // A monolithic pane with the appearance "Clear" gets "Type: Monolithic Appearance: Clear".
  record->Setdescription(std::string("Type: ") + DescriptionWord(record->GlazingType()) + " Appearance: " +
                         record->Appearance());
  // Both branches overwrite the acceptance that the header or a comment has set, so they must come
  // after ParsePaneText.
  if (UserMode() != 0) {
    record->Setgroup("User");
    record->SetQOR_Frozen(false);
    record->SetAcceptance("");
  } else {
    record->Setgroup("KORVEX 3.1");
    record->SetQOR_Frozen(true);
    record->SetAcceptance("E");
  }
  return record;
}

// Goes one level deep, as ParseSpectralFile does not fill the references of the panes it reads.
// The files are read before record is touched, so an error in one of them leaves record without
// half of its links.
void FillFileReferences(std::string_view folder, const std::shared_ptr<GlazingData>& record) {
  std::shared_ptr<GlazingData> substrate;
  const std::string& substrateName = record->SubstrateFilename();
  // A pane that names its own file as substrate gets no reference, as it would only be read a
  // second time.
  if (NamesAFile(substrateName) && substrateName != record->filename()) {
    substrate = ParseSpectralFile(folder, substrateName);
  }
  std::vector<std::shared_ptr<GlazingData>> layerRecords;
  for (std::size_t i = 0; i < record->StructureCount(); ++i) {
    // Parses anew for each layer, so two layers that name the same file get separate records.
    layerRecords.push_back(ParseSpectralFile(folder, record->structure(static_cast<std::ptrdiff_t>(i))->filename()));
  }

  if (substrate) {
    substrate->SetParent(record);
    record->SetSubstrateReference(substrate);
  }
  // layerRecords has one entry per layer in the order of the structure, so i means the same layer
  // in both.
  for (std::size_t i = 0; i < layerRecords.size(); ++i) {
    layerRecords[i]->SetParent(record);
    record->structure(static_cast<std::ptrdiff_t>(i))->SetFileGlazingData(layerRecords[i]);
  }
}

}  // namespace qor::dbm
