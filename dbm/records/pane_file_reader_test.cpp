/*
 * Feeds small literal pane texts to the reader and compares the resulting record, or the raised
 * error number and description, with tables of expected values. The parser tests go through
 * Parsed, which turns a text into a record, and RowsOf, which flattens its spectrum for
 * comparison; kHeader gives them a valid start, so that a case varies just what follows it. The
 * tests on PaneFileTest write files into the fixture's folder_ and read them by name, which adds
 * the file fields, the name checks and the user mode. FillFileReferences runs last in that path,
 * on a record already read, and must change nothing when a file fails.
 */
#include "pane_file_reader.h"

#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "glazing_codes.h"
#include "layer_structure_text.h"
#include "testing/encoded_text.h"
#include "testing/expected_errors.h"
#include "testing/user_file_test.h"
#include "user_mode.h"

namespace qor::dbm {
namespace {

using automation::ExpectedError;
using automation::Raises;

constexpr char kHeader[] = "SI\n3 1\n";

// Starts from a default record, so a field that the text does not set shows its default in the
// checks. No file name is passed, so the errors of negative values name none here. An error passes
// through to the caller, which Raises needs.
GlazingData Parsed(const std::string& text) {
  GlazingData record;
  ParsePaneText(text, record);
  return record;
}

// One data row in the column order of the file. Equality is exact float comparison, which works
// because the expected literals and the parsed text round to the same float.
struct Row {
  float wl, t, rf, rb;
  bool operator==(const Row&) const = default;
};

// Lets a failed comparison print the row's numbers. It has to stay in the namespace of Row, where
// argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << "{" << r.wl << " " << r.t << " " << r.rf << " " << r.rb << "}";
}

// Needs a record that holds a spectrum, since the pointer is used without a null check.
std::vector<Row> RowsOf(const GlazingData& record) {
  std::vector<Row> rows;
  const auto& s = record.SpectralData();
  for (std::size_t i = 0; i < s->count(); ++i) {
    const auto n = static_cast<std::ptrdiff_t>(i);
    // A file has one transmittance column, so front and back must hold the same value. Checking it
    // here covers the tests that compare rows, and lets Row carry a single t.
    EXPECT_EQ(s->Tf(n), s->Tb(n));
    rows.push_back({s->wl(n), s->Tf(n), s->Rf(n), s->Rb(n)});
  }
  return rows;
}

using testing::Error;

TEST(PaneReader, HeaderUnitsAndMeasures) {
  struct Case {
    const char* text;
    std::int32_t unit, wavelengthUnit;
  };
  // Line breaks are loose in places: thickness and conductivity may be separated by a blank line,
  // and the first row may follow the conductivity on its line. Comments before a header value are
  // passed over, and a missing wavelength unit gives micrometres.
  const Case cases[] = {
      {"SI\n3 1\n0.3 0.8\n", UnitSystem::SI, GlazingWavelengthUnit::Micrometres},
      {"si\n3 1\n0.3 0.8\n", UnitSystem::SI, GlazingWavelengthUnit::Micrometres},
      {"IP nanometers\n3 1\n300 0.8\n", UnitSystem::IP, GlazingWavelengthUnit::Nanometres},
      {"ip Nanometer\n3\n\n1\n300 0.8\n", UnitSystem::IP, GlazingWavelengthUnit::Nanometres},
      {"\n\n SI MICRONS {c}\n3 1 0.3 0.8\n", UnitSystem::SI, GlazingWavelengthUnit::Micrometres},
      {"{ Units } SI Micron\r\n{ Thickness } 3\r\n{ Conductivity } 1\r\n0.3 0.8\r\n", UnitSystem::SI,
       GlazingWavelengthUnit::Micrometres},
  };
  for (const Case& c : cases) {
    const GlazingData r = Parsed(c.text);
    EXPECT_EQ(r.unit(), c.unit) << c.text;
    EXPECT_EQ(r.WavelengthUnit(), c.wavelengthUnit) << c.text;
    // The unit is held by the record and by its spectrum, and the two must agree.
    EXPECT_EQ(r.SpectralData()->WavelengthUnit(), c.wavelengthUnit) << c.text;
    EXPECT_EQ(r.Thickness(), 3.0f) << c.text;
    EXPECT_EQ(r.Conductivity(), 1.0f) << c.text;
    EXPECT_EQ(r.Acceptance(), "") << c.text;
  }
}

// The string after the marker is required but not kept as written: "NFRC 102" leaves "#" in the
// record, not "102". It must stand on the marker's own line, so a line end there raises 1012 even
// though 102 follows on the next line.
TEST(PaneReader, NfrcMarkerTakesTheAcceptanceStringOfItsLine) {
  const GlazingData r = Parsed("NFRC 102\nSI\n3 1\n0.3 0.8\n");
  EXPECT_EQ(r.Acceptance(), "#");
  EXPECT_EQ(r.unit(), UnitSystem::SI);
  EXPECT_TRUE(Raises([] { Parsed("NFRC\n102 SI\n3 1\n"); },
                     Error(1012, "NFRC acceptance string:  Received non-token when expected a token")));
}

TEST(PaneReader, HeaderErrors) {
  struct Case {
    const char* text;
    ExpectedError error;
  };
  // The start of a 1012 message names the header step that lacked its word, so "SI" stops at the
  // wavelength units while "SI\n" gets as far as the thickness. In "SI 3 1" the 3 stands on the
  // unit's line and is taken for a wavelength unit, hence 1018. A decimal comma makes "3,5" no
  // number; -3 is a number but is refused with 5, and 1e39 exceeds the float range of about
  // 3.4e38.
  const Case cases[] = {
      {"", Error(1012, "Beginning of file:  Received non-token when expected a token")},
      {" {only a comment}\n\n", Error(1012, "Beginning of file:  Received non-token when expected a token")},
      {"= SI", Error(1012, "Beginning of file:  '=' is not a token")},
      {"NFRC 1\n", Error(1012, "Units:  Received non-token when expected a token")},
      {"XY\n3 1\n", Error(1017, "Invalid unit")},
      {"SI 3 1\n0.3 0.8\n", Error(1018, "Invalid wavelength")},
      {"SI Wavenumber\n3 1\n", Error(1018, "Invalid wavelength")},
      {"SI", Error(1012, "Wavelength units:  Received non-token when expected a token")},
      {"SI\n", Error(1012, "Thickness:  Received non-token when expected a token")},
      {"SI\n3,5 1\n", Error(1019, "Invalid thickness")},
      {"SI\n3\n", Error(1012, "Conductivity:  Received non-token when expected a token")},
      {"SI\n3 one\n", Error(1020, "Invalid conductivity")},
      {"SI\n-3 1\n0.3 0.8\n", Error(5, "Invalid procedure call or argument")},
      {"SI\n1e39 1\n0.3 0.8\n", Error(6, "Overflow")},
  };
  for (const Case& c : cases) EXPECT_TRUE(Raises([&] { Parsed(c.text); }, c.error)) << '"' << c.text << '"';
}

TEST(PaneReader, InfraredTransmittanceAndEmissivitiesInEitherOrder) {
  struct Case {
    const char* clauses;
    float tir, ef, eb;
  };
  // A single emissivity serves both sides, and a comma between two may be attached, separate or
  // absent. Text after the tir value is ignored. With the "back front" comment, 0.84 0.1579693
  // becomes ef 0.1579693 and eb 0.84. In the table, -1 stands for an emissivity that the text does
  // not give.
  const Case cases[] = {
      {"tir = 0.05 and the rest of the line\n", 0.05f, -1, -1},
      {"TIR=0.05\n", 0.05f, -1, -1},
      {"e = 0.84\n", 0, 0.84f, 0.84f},
      {"emis = 0.84, 0.10\n", 0, 0.84f, 0.10f},
      {"emis = 0.84 , 0.10\n", 0, 0.84f, 0.10f},
      {"Emis= 0.84 0.10\n", 0, 0.84f, 0.10f},
      {"{ Emissivity, front back } Emis= 0.1579693 0.84\n", 0, 0.1579693f, 0.84f},
      {"{ Emissivity, back front } Emis= 0.84 0.1579693\n", 0, 0.1579693f, 0.84f},
      {"e = 0.84 0.10\ntir = 0.2\n", 0.2f, 0.84f, 0.10f},
      {"tir = 0.2\ne = 0.84\n", 0.2f, 0.84f, 0.84f},
  };
  for (const Case& c : cases) {
    const GlazingData r = Parsed(std::string(kHeader) + c.clauses + "0.3 0.8\n");
    EXPECT_EQ(r.TfIR(), c.tir) << c.clauses;
    // The one tir value is stored for both directions.
    EXPECT_EQ(r.TbiR(), c.tir) << c.clauses;
    EXPECT_EQ(r.ef(), c.ef) << c.clauses;
    EXPECT_EQ(r.eb(), c.eb) << c.clauses;
    const std::int32_t source = c.ef < 0 ? EmittanceSource::Unknown : EmittanceSource::TextFile;
    EXPECT_EQ(r.ef_source(), source) << c.clauses;
    EXPECT_EQ(r.eb_source(), source) << c.clauses;
    // Where ef stays at -1 for a missing emissivity, this property is 0. Otherwise it is the float
    // widened to double, so the expectation is cast from the float; the double literal 0.84 would
    // differ from 0.84f.
    EXPECT_EQ(r.QOR_Emissivity_front(), c.ef < 0 ? 0.0 : static_cast<double>(c.ef)) << c.clauses;
    EXPECT_EQ(r.QOR_Emissivity_back(), c.eb < 0 ? 0.0 : static_cast<double>(c.eb)) << c.clauses;
    // The row after the clauses must survive intact, which shows that reading a clause does not
    // run into the next line.
    EXPECT_EQ(RowsOf(r), (std::vector<Row>{{0.3f, 0.8f, 0, 0}})) << c.clauses;
  }
}

// Only a comment of the keyword form "Emissivity, front back" or "Emissivity, back front" on the
// emissivity line says which value is which; other comments with these words leave the front first.
TEST(PaneReader, OnlyTheKeywordFormGivesTheOrderOfTheEmissivities) {
  struct Case {
    const char* line;
    float ef, eb;
  };
  // When two keyword comments precede the values, the later one decides. Letter case, extra spaces
  // and a tab do not matter, but a missing comma, a further word or "Emissivities" breaks the form
  // and leaves 0.84 in front. With one value the order has no effect, as both sides take it.
  const Case cases[] = {
      {"{ Emissivity, front back } Emis= 0.84 0.10\n", 0.84f, 0.10f},
      {"{ Emissivity, back front } Emis= 0.84 0.10\n", 0.10f, 0.84f},
      {"{EMISSIVITY ,  Back\tFront} emis = 0.84, 0.10\n", 0.10f, 0.84f},
      {"{ Emissivity, front back } { Emissivity, back front } e = 0.84 0.10\n", 0.10f, 0.84f},
      {"{ Emissivity, back front } { Emissivity, front back } e = 0.84 0.10\n", 0.84f, 0.10f},
      {"{ coated on the back, front clear } emis = 0.84 0.10\n", 0.84f, 0.10f},
      {"{ Product Name: Backlit Frontier } emis = 0.84 0.10\n", 0.84f, 0.10f},
      {"{ back } { front } emis = 0.84 0.10\n", 0.84f, 0.10f},
      {"{ Emissivity, back front, measured } emis = 0.84 0.10\n", 0.84f, 0.10f},
      {"{ Emissivity back front } emis = 0.84 0.10\n", 0.84f, 0.10f},
      {"{ Emissivities, back front } emis = 0.84 0.10\n", 0.84f, 0.10f},
      {"{ Emissivity, back front } e = 0.84\n", 0.84f, 0.84f},
  };
  for (const Case& c : cases) {
    const GlazingData r = Parsed(std::string(kHeader) + c.line + "0.3 0.8\n");
    EXPECT_EQ(r.ef(), c.ef) << c.line;
    EXPECT_EQ(r.eb(), c.eb) << c.line;
    // The swap must reach these values as well as ef and eb.
    EXPECT_EQ(r.QOR_Emissivity_front(), static_cast<double>(c.ef)) << c.line;
    EXPECT_EQ(r.QOR_Emissivity_back(), static_cast<double>(c.eb)) << c.line;
  }
}

TEST(PaneReader, ClauseErrors) {
  struct Case {
    const char* clauses;
    ExpectedError error;
  };
  // A comma after the first emissivity promises a second, so a line end there is an error, whereas
  // a line end straight after 0.84 is accepted. Once both clauses have been read, a further "e" is
  // taken as the start of a data row and fails as a wavelength. In the keyword errors the quoted
  // line drops its leading tab and its line end but keeps its comment.
  const Case cases[] = {
      {"tir 0.05\n", Error(1015, "TIR:  '0.05' is not an equal sign")},
      {"tir =\n", Error(1012, "TIR:  Received non-token when expected a token")},
      {"tir = x\n", Error(1013, "TIR:  'x' is not a number.  Expected a number")},
      {"e 0.84\n", Error(1015, "Emissivity:  '0.84' is not an equal sign")},
      {"e = 0.84 =\n", Error(1016, "Backward emissivity:  Invalid token sequence")},
      {"e = 0.84 ,\n", Error(1013, "Backward Emissivity:  Received a non-number when expected a number")},
      {"e = 0.84 x\n", Error(1013, "Backward Emissivity:  'x' is not a number.  Expected a number")},
      {"e = 0.84\ntir = 0\ne = 0.5\n", Error(1013, "Spectral Data:  'e' is not a number.  Expected a number")},
      // A keyword the format does not have: its line, named, with the keywords it has.
      {"Emissivity = 0.84 0.10\n",
       Error(1013, "Line 3 \"Emissivity = 0.84 0.10\": 'Emissivity' is not a keyword of a pane file. Its keywords "
                   "are tir (tir = infrared transmittance) and e or emis (e = front emissivity, back emissivity), "
                   "each on a line of its own after the conductivity; then come the data rows, each beginning with "
                   "its wavelength.")},
      {"tir = 0.05\r\n\tTsol= 0.8 { measured }\r\n",
       Error(1013, "Line 4 \"Tsol= 0.8 { measured }\": 'Tsol' is not a keyword of a pane file. Its keywords "
                   "are tir (tir = infrared transmittance) and e or emis (e = front emissivity, back emissivity), "
                   "each on a line of its own after the conductivity; then come the data rows, each beginning with "
                   "its wavelength.")},
      {"e = -0.84\n", Error(5, "Invalid procedure call or argument")},
      {"e = 0.84,\n", Error(1013, "Backward Emissivity:  Received a non-number when expected a number")},
  };
  for (const Case& c : cases) {
    // A valid row follows the clauses, so the error cannot come from a lack of data rows.
    EXPECT_TRUE(Raises([&] { Parsed(std::string(kHeader) + c.clauses + "0.3 0.8\n"); }, c.error)) << c.clauses;
  }
  // The text ends right after the first emissivity. Unlike a line end, which means one value for
  // both sides, the end of the text is refused here.
  EXPECT_TRUE(Raises([] { Parsed(std::string(kHeader) + "e = 0.84"); },
                     Error(1016, "Backward emissivity:  Invalid token sequence")));
}

TEST(PaneReader, RowsRepeatWithStarAndTakeRfForAMissingRb) {
  struct Case {
    const char* rows;
    std::vector<Row> expected;
  };
  // A missing Rb takes the Rf of its own row, not the previous Rb: after 0.10 0.12, the row "0.31
  // * *" gives Rf 0.10 and Rb 0.10, while "0.31 * * *" gives 0.10 and 0.12. A missing Rf repeats
  // the previous row's, so "0.31 0.7" also ends with 0.10 0.10. In the first row the values to
  // repeat are 0. The last row needs no line end, and a comment may stand between values.
  const Case cases[] = {
      {"0.30 0.80\n", {{0.30f, 0.80f, 0, 0}}},
      {"0.30 0.80 0.10 0.12\n0.31 * *\n", {{0.30f, 0.80f, 0.10f, 0.12f}, {0.31f, 0.80f, 0.10f, 0.10f}}},
      {"0.30 0.80 0.10 0.12\n0.31 * * *\n", {{0.30f, 0.80f, 0.10f, 0.12f}, {0.31f, 0.80f, 0.10f, 0.12f}}},
      {"0.30 0.80 0.10 0.12\n0.31 0.7\n", {{0.30f, 0.80f, 0.10f, 0.12f}, {0.31f, 0.7f, 0.10f, 0.10f}}},
      {"0.30 * * *\n", {{0.30f, 0, 0, 0}}},
      {"2.5 0.8", {{2.5f, 0.8f, 0, 0}}},
      {"2.5 0.8 0.1", {{2.5f, 0.8f, 0.1f, 0.1f}}},
      {"2.5\t0.8\t0.1\t0.2", {{2.5f, 0.8f, 0.1f, 0.2f}}},
      {"\n\n0.3 0.8 {note} 0.1 0.2\n\n\n0.4 0.7\n\n", {{0.3f, 0.8f, 0.1f, 0.2f}, {0.4f, 0.7f, 0.1f, 0.1f}}},
      {"300 0 0 0\n", {{300, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowsOf(Parsed(std::string(kHeader) + c.rows)), c.expected) << c.rows;
  }
}

TEST(PaneReader, LineEndsAreCrLfOrCrLf) {
  // Contains a header, an emissivity clause, a short row and a trailing comment, since a line end
  // has a meaning of its own in these places.
  const std::string lf = "SI\n3 1\ne = 0.84\n0.3 0.8 0.1 0.2\n0.4 0.7\n{ Product Name: P }\n";
  for (const char* lineEnd : {"\r", "\r\n"}) {
    std::string text;
    // Replaces the line feeds by the line end under test, so the texts differ in nothing else.
    for (char c : lf) text += c == '\n' ? std::string(lineEnd) : std::string(1, c);
    const GlazingData r = Parsed(text);
    EXPECT_EQ(RowsOf(r), RowsOf(Parsed(lf)));
    EXPECT_EQ(r.ef(), 0.84f);
    EXPECT_EQ(r.productname(), "P");
  }
}

TEST(PaneReader, RowErrors) {
  struct Case {
    const char* rows;
    ExpectedError error;
  };
  // Shared by rows that stop too early and rows that go on too long, since both meet the wrong
  // kind of token where another was expected.
  const ExpectedError missingValue = Error(1012, "Spectral Data:  Received non-token when expected a token");
  // A row must end after its fourth value: 0.4 0.5 on the same line is refused although the pair
  // would make a valid row. The star is accepted for T, Rf and Rb but not for the wavelength, and
  // a bad Rf has its own error, 1014, where the other columns give 1013. A negative value is
  // reported with the wavelength of its own row, 0.35 in the second row of its case.
  const Case cases[] = {
      {"", missingValue},  // no data rows
      {"{ Product Name: P }\n\n", missingValue},
      {"0.3 0.8 0.1 0.2 0.4\n", missingValue},           // a fifth value
      {"0.3 0.8 0.1 0.2 0.4 0.5\n0.5 0.6\n", missingValue},  // a second row on the line
      {"0.3\n", missingValue},
      {"0.3", missingValue},
      {"0.3 =\n", Error(1012, "Spectral Data:  '=' is not a token")},
      {"* 0.8\n", Error(1013, "Spectral Data:  '*' is not a number.  Expected a number")},
      {"0.3 x\n", Error(1013, "Spectral Data:  'x' is not a number.  Expected a number")},
      {"0.3 0.8 x\n", Error(1014, "Spectral Data:  'x' is not a number and not an *")},
      {"0.3 0.8 0.1 x\n", Error(1013, "Spectral Data:  'x' is not a number.  Expected a number")},
      {"0.3 0.8,5\n", Error(1013, "Spectral Data:  '0.8,5' is not a number.  Expected a number")},
      {"0.3 -0.8\n", Error(5, "The transmittance at wavelength 0.3 is negative: -0.8.")},
      {"0.3 0.8\n0.35 0.8 -1e-05\n", Error(5, "The front reflectance at wavelength 0.35 is negative: -1e-05.")},
      {"0.3 0.8 0.1 -0.125\n", Error(5, "The back reflectance at wavelength 0.3 is negative: -0.125.")},
      {"-0.3 0.8\n", Error(5, "The wavelength -0.3 is negative.")},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Raises([&] { Parsed(std::string(kHeader) + c.rows); }, c.error)) << '"' << c.rows << '"';
  }
}

TEST(PaneReader, CommentKeys) {
  // Comments on both sides of the data row must be read. A value begins after the first colon, so
  // "Optifloat: Clear" keeps its own colon, and surrounding blanks and tabs are trimmed. Comments
  // with no value or no colon pass without an error.
  const std::string text = std::string(kHeader) +
                           "{ Product Name: Optifloat: Clear }\n"
                           "{ Manufacturer:\tPilkington\t}\n"
                           "{ NFRC ID: 9803 }\n"
                           "{ Ef_Source: Spectral Data }\n"
                           "{ Eb_Source: material }\n"
                           "{ IGDB_Checksum: -429085738 }\n"
                           "{ Type: laminate }\n"
                           "{ Material: Glass }\n"
                           "{ Coating Name: Low-E }\n"
                           "{ Coated Side: back }\n"
                           "{ Coating Filename: coat.txt }\n"
                           "{ Substrate Filename: CLEAR5.LOF }\n"
                           "{ Film Filename: film.txt }\n"
                           "{ Description: free text }\n"
                           "{ Appearance: Clear }\n"
                           "{ Acceptance: # }\n"
                           "{ Angle of Incidence: 30.5 }\n"
                           "{ Coating class: ab }\n"
                           "{ Uses:  }\n"
                           "{ no colon }\n"
                           "0.3 0.8\n"
                           "{ Type: Coated }\n";  // a later comment overrides an earlier one
  const GlazingData r = Parsed(text);
  EXPECT_EQ(r.productname(), "Optifloat: Clear");
  EXPECT_EQ(r.supplier(), "Pilkington");
  EXPECT_EQ(r.NFRC_id(), 9803);
  EXPECT_EQ(r.ef_source(), EmittanceSource::SpectralData);
  EXPECT_EQ(r.eb_source(), EmittanceSource::Material);
  EXPECT_EQ(r.IGDBChecksum(), -429085738);
  EXPECT_EQ(r.GlazingType(), GlazingTypeCode::Coated);
  EXPECT_EQ(r.material(), "Glass");
  EXPECT_EQ(r.CoatingName(), "Low-E");
  EXPECT_EQ(r.CoatedSide(), CoatedSideCode::Back);
  EXPECT_EQ(r.CoatingFilename(), "coat.txt");
  EXPECT_EQ(r.SubstrateFilename(), "CLEAR5.LOF");
  EXPECT_EQ(r.FilmFilename(), "film.txt");
  EXPECT_EQ(r.description(), "free text");
  EXPECT_EQ(r.Appearance(), "Clear");
  EXPECT_EQ(r.Acceptance(), "#");
  EXPECT_EQ(r.QOR_Angle(), 30);  // a half to the even neighbour
  // The class is stored in capitals, whatever the case in the file.
  EXPECT_EQ(r.QOR_CoatingClass(), "AB");

  GlazingData kept;
  kept.SetNFRC_id(7);
  // An empty NFRC ID counts as recognised but leaves the old number standing, here 7.
  EXPECT_TRUE(ParseGlazingComment("{ NFRC ID: }", kept));
  EXPECT_EQ(kept.NFRC_id(), 7);
  // The key "Structure" is not in the pane key table, so layers do not come from a pane file's
  // comments; the tests below set them through ParseStructure.
  EXPECT_FALSE(ParseGlazingComment("{ Structure: a;1;True }", kept));
  EXPECT_FALSE(ParseGlazingComment("{ : x }", kept));
  EXPECT_TRUE(ParseGlazingComment("{ Type: laminate }", kept));
  EXPECT_EQ(kept.GlazingType(), GlazingTypeCode::Laminate);
}

TEST(PaneReader, CommentErrors) {
  struct Case {
    const char* comment;
    ExpectedError error;
  };
  // An empty angle raises a type mismatch, whereas an empty NFRC ID is accepted. 1e12 does not fit
  // a 32-bit integer, and 40000 lies above 32767, the largest 16-bit one. Comments do not nest:
  // the first closing brace ends the comment, which leaves the second without a partner.
  const Case cases[] = {
      {"{ Type: Tinted }", {5, "Glazing Type not recognized", "Glazing Type not recognized"}},
      {"{ Coated Side: Left }", {5, "Coating side type not recognized", "Coating side type not recognized"}},
      {"{ NFRC ID: abc }", Error(13, "Type mismatch")},
      {"{ IGDB_Checksum: 1e12 }", Error(6, "Overflow")},
      {"{ Angle of Incidence: }", Error(13, "Type mismatch")},
      {"{ Angle of Incidence: 40000 }", Error(6, "Overflow")},
      {"{ a { b } }", {0x800403E7, "Closing brace w/o matching opening brace", "Closing brace w/o matching opening brace"}},
  };
  for (const Case& c : cases) {
    // The comment follows a complete header and row, so an error here comes from the comment
    // alone.
    EXPECT_TRUE(Raises([&] { Parsed(std::string(kHeader) + "0.3 0.8\n" + c.comment + "\n"); }, c.error)) << c.comment;
  }
}

TEST(PaneReader, CommentsAfterLongStretchesOfDataAreRead) {
  std::string text = std::string(kHeader) + "{ Product Name: P }\n";
  // Builds wavelengths 0.300 to 0.699 in lines of 36 characters, about 14 KB of data between the
  // two comments.
  for (int i = 0; i < 400; ++i) text += "0." + std::to_string(300 + i) + "    0.8000    0.0800    0.0800\n";
  text += "{ Appearance: Bronze }\n";
  const GlazingData r = Parsed(text);
  EXPECT_EQ(r.SpectralData()->count(), 400u);
  EXPECT_EQ(r.productname(), "P");
  EXPECT_EQ(r.Appearance(), "Bronze");
}

TEST(LayerStructure, ParsesLayersAndRefusesMalformedOnes) {
  GlazingData r;
  std::string text = "a.txt;6;False+ b.txt ; 0.5 ;true";
  // The text is taken by reference and used up, so the argument must be a string variable, and a
  // caller that still needs the text must keep a copy.
  ParseStructure(text, r);
  EXPECT_EQ(text, "");
  ASSERT_EQ(r.StructureCount(), 2u);
  EXPECT_EQ(r.structure(0)->filename(), "a.txt");
  EXPECT_EQ(r.structure(0)->Thickness(), 6.0f);
  EXPECT_FALSE(r.structure(0)->Flipped());
  EXPECT_EQ(r.structure(1)->filename(), "b.txt");
  EXPECT_EQ(r.structure(1)->Thickness(), 0.5f);
  EXPECT_TRUE(r.structure(1)->Flipped());
  // Writing normalises the layers: the blanks around the separators are gone and "true" comes back
  // as "True".
  EXPECT_EQ(StructureText(r), "a.txt;6;False+b.txt;0.5;True");

  // Three filled parts are required, and the third must be a boolean word. In
  // "c.txt;1;True+a;6;yes" the first layer is valid and the second fails, which shows that the new
  // layers replace the old ones only once the whole text has been read.
  const struct {
    const char* text;
    ExpectedError error;
  } failures[] = {
      {"a;b", {5, "Mal-formed structure", "Mal-formed structure"}},
      {"a;;True", {5, "Mal-formed structure", "Mal-formed structure"}},
      {";6;True", {5, "Mal-formed structure", "Mal-formed structure"}},
      {"a;6;", {5, "Mal-formed structure", "Mal-formed structure"}},
      {"c.txt;1;True+a;6;yes", {5, "Bad 3rd argument in layer", "Bad 3rd argument in layer"}},
      {"a;six;True", Error(13, "Type mismatch")},
      {"a;-1;True", Error(5, "Invalid procedure call or argument")},
  };
  for (const auto& f : failures) {
    // A fresh string for the call, since ParseStructure changes its argument.
    std::string failing = f.text;
    EXPECT_TRUE(Raises([&] { ParseStructure(failing, r); }, f.error)) << f.text;
    EXPECT_EQ(r.StructureCount(), 2u) << f.text;  // the layers stay as they were
  }
  std::string empty;
  // An empty text is valid and removes the existing layers.
  ParseStructure(empty, r);
  EXPECT_EQ(r.StructureCount(), 0u);
  EXPECT_EQ(StructureText(r), "");
}

using PaneFileTest = testing::UserFileTest;

TEST_F(PaneFileTest, ParseSpectralFileSetsTheFileFieldsByUserMode) {
  // Sets an acceptance twice, by marker and by comment, and a description, so that the checks
  // below show the reader replacing what the text gave.
  folder_.Write("coated.txt", "NFRC 1\nSI\n3 1\n0.3 0.8\n{ Type: Coated }\n{ Appearance: Neutral }\n"
                              "{ Description: replaced }\n{ Acceptance: x }\n");
  const auto user = ParseSpectralFile(folder_.Path(), "coated.txt");
  EXPECT_EQ(user->filename(), "coated.txt");
  EXPECT_TRUE(user->FileDate().has_value());
  EXPECT_TRUE(user->spectral_pane());
  EXPECT_FALSE(user->single_layer());
  EXPECT_TRUE(user->use_estimation());
  EXPECT_FALSE(user->film_outdoor_side());
  // Built from the type and appearance, in place of the file's own "replaced".
  EXPECT_EQ(user->description(), "Type: Coated Appearance: Neutral");
  EXPECT_EQ(user->group(), "User");
  EXPECT_FALSE(user->QOR_Frozen());
  EXPECT_EQ(user->Acceptance(), "");

  // The mode changes after the first read, so the checks above hold for the mode the test started
  // in. In mode 0 the same file gets another group, is frozen and is accepted with "E".
  SetUserMode(0);
  const auto program = ParseSpectralFile(folder_.Path(), "coated.txt");
  EXPECT_EQ(program->group(), "KORVEX 3.1");
  EXPECT_TRUE(program->QOR_Frozen());
  EXPECT_EQ(program->Acceptance(), "E");

  folder_.Write("film.txt", "SI\n3 1\n0.3 0.8\n{ Type: Film }\n");
  // A film contributes no type text and the file gives no appearance, but both labels stay, which
  // leaves two spaces after "Type:".
  EXPECT_EQ(ParseSpectralFile(folder_.Path(), "film.txt")->description(), "Type:  Appearance: ");
  EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(PaneFileTest, MissingUnreadableAndEmptyFiles) {
  const ExpectedError notFound = Error(53, "File not found");
  EXPECT_TRUE(Raises([&] { ParseSpectralFile(folder_.Path(), "missing.txt"); }, notFound));
  EXPECT_TRUE(boxes_->Boxes().empty());
  // A missing folder is told apart from a missing file, 76 against 53.
  EXPECT_TRUE(Raises([&] { ParseSpectralFile(folder_.Path() + "/nowhere", "a.txt"); }, Error(76, "Path not found")));
  std::filesystem::create_directory(folder_.Path() + "/sub");
  EXPECT_TRUE(Raises([&] { ParseSpectralFile(folder_.Path(), "sub"); }, Error(75, "Path/File access error")));
  EXPECT_EQ(boxes_->Boxes().size(), 1u);  // the read offered Retry, the default Cancel raised its error
  folder_.Write("empty.txt", "");
  // An empty file is read without trouble and fails in the parser, with the same error as an empty
  // text.
  EXPECT_TRUE(Raises([&] { ParseSpectralFile(folder_.Path(), "empty.txt"); },
                     Error(1012, "Beginning of file:  Received non-token when expected a token")));
  // A name that is no plain name of the folder is refused with what is wrong with it.
  const struct {
    const char* name;
    // The text expected after the fixed start of the message. Control characters appear in it as
    // visible symbols, so the message stays on one line.
    const char* fault;
  } badNames[] = {
      {"../empty.txt", "the file name ../empty.txt lies in another folder"},
      {"sub/a.txt", "the file name sub/a.txt lies in another folder"},
      {"/etc/passwd", "the file name /etc/passwd lies in another folder"},
      {"", "the file name is empty"},
      {"..", "the file name .. names a folder"},
      {"line1\nline2.DAT", "the file name line1\u240Aline2.DAT holds a line break (shown as \u240A); rename the file without it"},
      {"tab\t.DAT", "the file name tab\u2409.DAT holds a control character (shown as \u2409); rename the file without it"},
      {"C:\\a.DAT", "the file name C:\\a.DAT holds a backslash, a folder separator on Windows; rename the file without it"},
  };
  for (const auto& bad : badNames) {
    // Error 52 comes even for names where no such file exists, so the name is judged before the
    // file is looked for.
    EXPECT_TRUE(Raises([&] { ParseSpectralFile(folder_.Path(), bad.name); },
                       Error(52, std::string("Bad file name or number: ") + bad.fault)))
        << bad.name;
  }
}

// A pane file saved as "Unicode" text by a Windows editor reads as the file itself.
TEST_F(PaneFileTest, APaneFileInUtf16ReadsAsTheSameFileInUtf8) {
  const auto original = ParseSpectralFile(QOR_PANE_FILES_DIR, "CLEAR_3.DAT");
  std::ostringstream text;
  // Binary mode keeps the bytes as they are, line ends included, so the encoded copies differ from
  // the original in encoding alone.
  text << std::ifstream(std::string(QOR_PANE_FILES_DIR) + "/CLEAR_3.DAT", std::ios::binary).rdbuf();
  for (const auto& [encoding, mark] : {std::pair{"UTF-16LE", "\xFF\xFE"}, std::pair{"UTF-16BE", "\xFE\xFF"}}) {
    // The byte order mark goes in front of the encoded text: FF FE for little endian, FE FF for
    // big endian.
    folder_.Write("CLEAR_3.DAT", mark + testing::Encoded(text.str(), encoding));
    const auto read = ParseSpectralFile(folder_.Path(), "CLEAR_3.DAT");
    // A literal here, not the original's value, so two reads that are wrong in the same way would
    // still fail.
    EXPECT_EQ(read->productname(), "Generic Clear Glass") << encoding;
    EXPECT_EQ(read->Thickness(), original->Thickness()) << encoding;
    EXPECT_EQ(read->QOR_Emissivity_front(), original->QOR_Emissivity_front()) << encoding;
    EXPECT_EQ(read->WavelengthUnit(), original->WavelengthUnit()) << encoding;
    EXPECT_EQ(RowsOf(*read), RowsOf(*original)) << encoding;
  }
  // A fixed count keeps the row comparison above from passing on two empty spectra.
  EXPECT_EQ(original->SpectralData()->count(), 111u);
  EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(PaneFileTest, ANegativeValueIsNamedWithItsFileAndWavelength) {
  folder_.Write("dark.txt", "SI\n3 1\n0.3 0.8\n0.5 -0.01 0.1 0.1\n");
  folder_.Write("coated.txt", "SI\n3 1\n0.3 0.8\n{ Type: Coated }\n{ Substrate Filename: dark.txt }\n");
  const ExpectedError negative = Error(5, "The transmittance at wavelength 0.5 in dark.txt is negative: -0.01.");
  EXPECT_TRUE(Raises([&] { ParseSpectralFile(folder_.Path(), "dark.txt"); }, negative));
  // Reading the coated pane succeeds although its substrate is bad, because ParseSpectralFile does
  // not follow the names. The substrate is opened in FillFileReferences, and the error then names
  // dark.txt, not the pane that refers to it.
  auto coated = ParseSpectralFile(folder_.Path(), "coated.txt");
  EXPECT_TRUE(Raises([&] { FillFileReferences(folder_.Path(), coated); }, negative));
}

TEST_F(PaneFileTest, FillFileReferencesReadsSubstrateAndLayers) {
  folder_.Write("sub.txt", "SI\n3 1\n0.3 0.9\n{ Type: Monolithic }\n{ Substrate Filename: N/A }\n");
  folder_.Write("layer.txt", "SI\n1 1\n0.3 0.5\n");
  folder_.Write("pane.txt", "SI\n4 1\n0.3 0.8\n{ Type: Coated }\n{ Substrate Filename: sub.txt }\n");
  auto pane = ParseSpectralFile(folder_.Path(), "pane.txt");
  // sub.txt is named both as substrate and as second layer, so the two kinds of reference to one
  // file are filled in the same call.
  std::string structure = "layer.txt;1;False+sub.txt;3;True";
  ParseStructure(structure, *pane);
  FillFileReferences(folder_.Path(), pane);
  ASSERT_TRUE(pane->HasSubstrate());
  EXPECT_EQ(pane->SubstrateReference()->filename(), "sub.txt");
  EXPECT_EQ(pane->SubstrateReference()->Parent(), pane);
  // The three files have different transmittances, 0.8, 0.9 and 0.5, so 0.5 proves that this layer
  // got the data of layer.txt.
  EXPECT_EQ(pane->structure(0)->FileGlazingData()->SpectralData()->Tf(0), 0.5f);
  EXPECT_EQ(pane->structure(1)->FileGlazingData()->filename(), "sub.txt");
  EXPECT_EQ(pane->structure(1)->FileGlazingData()->Parent(), pane);

  // The substrate's own "N/A" names no file, nor does a record's own name.
  auto substrate = ParseSpectralFile(folder_.Path(), "sub.txt");
  FillFileReferences(folder_.Path(), substrate);
  EXPECT_FALSE(substrate->HasSubstrate());
  // sub.txt exists in the folder, so it is the rule about a record's own name that leaves the
  // substrate unset, not a failed read.
  substrate->SetSubstrateFilename("sub.txt");
  FillFileReferences(folder_.Path(), substrate);
  EXPECT_FALSE(substrate->HasSubstrate());
  // The fillers name no file in any letter case, as in the other sources.
  for (const char* filler : {"n/a", "N/a", " N/A ", "unknown", "UNKNOWN", "  "}) {
    // Reads a new pane for this filler, so no substrate can be left over from another one. The
    // file itself names sub.txt, which the filler then replaces.
    auto pane = ParseSpectralFile(folder_.Path(), "pane.txt");
    pane->SetSubstrateFilename(filler);
    FillFileReferences(folder_.Path(), pane);
    EXPECT_FALSE(pane->HasSubstrate()) << filler;
  }
}

TEST_F(PaneFileTest, FillFileReferencesLeavesTheRecordAsItWasWhenAFileFails) {
  folder_.Write("sub.txt", "SI\n3 1\n0.3 0.9\n");
  folder_.Write("bad.txt", "SI\n3 1\n0.3 x\n");
  // The substrate is readable, so in the cases below its read can succeed before a layer fails.
  folder_.Write("pane.txt", "SI\n4 1\n0.3 0.8\n{ Substrate Filename: sub.txt }\n");
  struct Case {
    const char* structure;
    ExpectedError error;
  };
  // In the first two cases the first layer is good and the second fails. The files must therefore
  // all be read before one is attached, or the record would keep a part of them.
  const Case cases[] = {
      {"sub.txt;3;False+missing.txt;1;False", Error(53, "File not found")},
      {"sub.txt;3;False+bad.txt;1;False", Error(1013, "Spectral Data:  'x' is not a number.  Expected a number")},
      {"../pane.txt;3;False", Error(52, "Bad file name or number: the file name ../pane.txt lies in another folder")},
  };
  for (const Case& c : cases) {
    auto pane = ParseSpectralFile(folder_.Path(), "pane.txt");
    std::string structure = c.structure;
    ParseStructure(structure, *pane);
    EXPECT_TRUE(Raises([&] { FillFileReferences(folder_.Path(), pane); }, c.error)) << c.structure;
    EXPECT_FALSE(pane->HasSubstrate()) << c.structure;
    // Looks at the first layer, the one whose file could be read in the first two cases.
    EXPECT_FALSE(pane->structure(0)->HasReference()) << c.structure;
  }
}

}  // namespace
}  // namespace qor::dbm
