/*
 * Runs the shading reader on two levels and compares what comes out with exact values and exact
 * errors. Texts go straight into a new record through ParseShadingText, which shows rows, stars
 * and comments by themselves; files in a scratch folder go through ParseSpectralFileShading, which
 * adds the record's name, the wavelength range and the energy balance. Some file tests call the
 * free function and others QOR_TextFileInterface, whose errors also carry the line and its text.
 * The refusals are mostly tables of an input with its expected number, text and source, so a
 * changed wording in the reader fails here.
 */
#include "shading_file_reader.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "automation/create_object.h"
#include "automation/scoped_test_registry.h"
#include "text_file_interface.h"
#include "testing/expected_errors.h"
#include "testing/scratch_folder.h"
#include "ui/message_box.h"
#include "user_mode.h"

namespace qor::dbm {
namespace {

using automation::ExpectedError;
using automation::Raises;
using namespace UmbrasetClass;

using testing::Error;

// Every test gets its own fixture object, hence a new registry, folder and box recorder. Records
// are locals of the test bodies, so they are released before the registry that served to create
// them.
class ShadingReader : public ::testing::Test {
protected:
  // Creates the record by class identifier and lets an error of ParseShadingText pass through to
  // Raises. The record has no name, so conversion errors end without "of shading ...". Neither
  // wavelength range nor energy balance is checked on this path: the row 0.1 to 0.8 used below
  // gives 0.1 + 0.2 + 0.5 + 0.6 = 1.4 for the front side and is still read, while
  // ParseSpectralFileShading would refuse it.
  std::shared_ptr<Umbraset> Parsed(const std::string& text) {
    auto record = automation::CreateObject<Umbraset>(kUmbrasetClassId);
    ParseShadingText(text, *record);
    return record;
  }

  // Declared first, so it is constructed before the other members and destroyed after them;
  // CreateObject in Parsed and in the reader needs the component's library registered by then.
  automation::ScopedTestRegistry registry_{{UMBRASET_LIBRARY}};
  testing::ScratchFolder folder_;
  // Collects message boxes, so that a test can check that reading a file reports through errors
  // alone and shows nothing.
  ui::ScopedRecordingPresenter boxes_;
};

// The nine values of row i in the file's order.
std::vector<double> Row(const UmbrasetClass::SpectralData& s, std::int32_t i) {
  // The results are compared as vectors with ==, without a tolerance: a repeated value has to be
  // the very same double as the one it repeats.
  return {s.wl(i), s.Tf_BB(i), s.Tf_BD(i), s.Tb_BB(i), s.Tb_BD(i), s.Rf_BB(i), s.Rf_BD(i), s.Rb_BB(i), s.Rb_BD(i)};
}

// Covers the separators as well as the stars: tabs and runs of spaces between values, CR LF line
// ends, and a comment ahead of the first row that must not count as a row.
TEST_F(ShadingReader, RowsOfNineValuesWithStarRepeats) {
  const auto r = Parsed("{ Product Name: Venetian }\r\n"
                        "300 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\r\n"
                        "310\t*\t*\t0.35 * * * * 0.85\r\n"
                        "320 * * * * * * * *");  // the last row needs no line end
  const auto& s = *r->SpectralData();
  ASSERT_EQ(s.count(), 3);
  EXPECT_EQ(Row(s, 0), (std::vector<double>{300, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8}));
  EXPECT_EQ(Row(s, 1), (std::vector<double>{310, 0.1, 0.2, 0.35, 0.4, 0.5, 0.6, 0.7, 0.85}));
  // A star takes the value of the row directly before, even where that row had a star itself: 0.35
  // and 0.85 come from row 1, while 0.1 was handed on from row 0 through row 1.
  EXPECT_EQ(Row(s, 2), (std::vector<double>{320, 0.1, 0.2, 0.35, 0.4, 0.5, 0.6, 0.7, 0.85}));
  // In the first row there is nothing to repeat, and the stars of the eight optical values read as
  // 0. The wavelength has no such default: a star in its place is refused in RowErrors.
  EXPECT_EQ(Row(*Parsed("300 * * * * * * * *\n")->SpectralData(), 0), (std::vector<double>{300, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ShadingReader, RowErrors) {
  // One error stands for every wrong count: no row at all, only comments, eight values, ten
  // values, and two complete rows on one line. A line end therefore closes a row and cannot be
  // replaced by a space.
  const ExpectedError missing = Error(1012, "Spectral Data:  Received non-token when expected a token");
  struct Case {
    const char* text;
    ExpectedError error;
  };
  // The sources differ with the origin of the error: the tokenizer's refusals are built by Error,
  // those of values out of range carry "UmbrasetClass", and the closing brace repeats its text as
  // source. A lone "=" is no token (1012), whereas "x" is a token that is not a number (1013).
  const Case cases[] = {
      {"", missing},
      {"{ Product Name: only comments }\n", missing},
      {"300 0.1 0.2 0.3 0.4 0.5 0.6 0.7\n", missing},               // eight values
      {"300 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 310\n", missing},       // ten values
      {"300 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 310 * * * * * * * *\n", missing},
      {"* 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\n", Error(1013, "Spectral Data:  '*' is not a number.  Expected a number")},
      {"300 0.1 x 0.3 0.4 0.5 0.6 0.7 0.8\n", Error(1013, "Spectral Data:  'x' is not a number.  Expected a number")},
      {"300 0.1 = 0.3 0.4 0.5 0.6 0.7 0.8\n", Error(1012, "Spectral Data:  '=' is not a token")},
      {"0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\n", {5, "Wavelength should be larger than zero.", "UmbrasetClass"}},
      {"300 0.1 0.2 0.3 0.4 0.5 0.6 0.7 1.8\n",
       {5, "Transmission and Reflection values should be between zero and 1.", "UmbrasetClass"}},
      {"300 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 }\n",
       {0x800403E7, "Closing brace w/o matching opening brace", "Closing brace w/o matching opening brace"}},
  };
  // The quotes around the text keep the empty case visible in a failure message.
  for (const Case& c : cases) EXPECT_TRUE(Raises([&] { Parsed(c.text); }, c.error)) << '"' << c.text << '"';
}

TEST_F(ShadingReader, CommentKeys) {
  // The comments stand after the only row, so they apply to the record wherever they appear. The
  // last one has an unknown key and must pass without an error.
  const auto r = Parsed("300 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\n"
                        "{ Product Name: Venetian: 25 mm }\n{ Manufacturer: Acme }\n{ Material: Aluminium }\n"
                        "{ Coated Side: Front }\n{ Info: white }\n{ Appearance: White }\n{ Reference: R1 }\n"
                        "{ Product type: 3 }\n{ Position: 2.5 }\n{ Orientation: VERTICAL }\n{ Thickness: 0.2 }\n"
                        "{ Width: 25 }\n{ Crown height: 1.5 }\n{ Angle: 45 }\n{ Pitch: 22 }\n"
                        "{ Conductivity: 160 }\n{ Emissivity front: 0.8 }\n{ Emissivity back: 0.7 }\n"
                        "{ IR transmittance: 0.05 }\n{ Permeability: 0.1 }\n{ Units: microns }\n{ Other: x }\n");
  // Only the first colon separates key and value; the second one belongs to the name.
  EXPECT_EQ(r->Productname(), "Venetian: 25 mm");
  EXPECT_EQ(r->Supplier(), "Acme");
  EXPECT_EQ(r->Material(), "Aluminium");
  EXPECT_EQ(r->CoatedSide(), "Front");
  EXPECT_EQ(r->Info(), "white");
  EXPECT_EQ(r->Appearance(), "White");
  EXPECT_EQ(r->Reference(), "R1");
  EXPECT_EQ(r->ProductType(), ShadingType::PleatedBlind);
  EXPECT_EQ(r->Position(), ShadingPosition::External);  // 2.5 to the even neighbour
  // The value is matched regardless of case: VERTICAL in the file gives the vertical orientation.
  EXPECT_EQ(r->Orientation(), ShadingOrientation::vertical);
  EXPECT_EQ(r->Thickness(), 0.2);
  EXPECT_EQ(r->Width(), 25);
  EXPECT_EQ(r->CrownHeight(), 1.5);
  EXPECT_EQ(r->Angle(), 45);
  EXPECT_EQ(r->Pitch(), 22);
  EXPECT_EQ(r->Conductivity(), 160);
  EXPECT_EQ(r->Ef(), 0.8);
  EXPECT_EQ(r->Eb(), 0.7);
  for (ScatteringType scattering : {ScatteringType::BB, ScatteringType::BD}) {
    EXPECT_EQ(r->OpticalProperty(spectrum::IR, OpticalPropertyType::Refl, side::Slatfront, scattering), 0.8);
    EXPECT_EQ(r->OpticalProperty(spectrum::IR, OpticalPropertyType::Refl, side::Slatback, scattering), 0.7);
    EXPECT_EQ(r->OpticalProperty(spectrum::IR, OpticalPropertyType::Trans, side::Slatfront, scattering), 0);
  }
  EXPECT_EQ(r->TIR(), 0.05);
  EXPECT_EQ(r->Permeability(), 0.1);
  // The record holds its unit as a number, 2 for microns and 1 for nanometers, while the spectrum
  // holds a ShadingUnit; both have to agree after the read.
  EXPECT_EQ(r->WavelengthUnit(), 2.0);
  // The spectrum gets the unit of the file, so that its micrometres are converted later on.
  EXPECT_EQ(r->SpectralData()->WavelengthUnit(), ShadingUnit::microns);
  // The row's 300 was read before the Units comment, yet counts as micrometres: 300 * 1000 =
  // 300000 nm. The unit must therefore be handed to the spectrum after the last comment. The value
  // is computed, hence the comparison with a rounding allowance.
  EXPECT_DOUBLE_EQ(r->SpectralData()->ConvertedWl(0, ShadingUnit::nanometers), 300000);

  // An unknown orientation is no error and reads as horizontal, unlike an unknown unit, which
  // CommentErrors expects to be refused. Without a Units comment the spectrum is in nanometers.
  const auto plain = Parsed("{ Orientation: sideways }\n{ Units: Nanometers }\n300 * * * * * * * *\n");
  EXPECT_EQ(plain->Orientation(), ShadingOrientation::horizontal);
  EXPECT_EQ(plain->WavelengthUnit(), 1.0);
  EXPECT_EQ(plain->SpectralData()->WavelengthUnit(), ShadingUnit::nanometers);
  EXPECT_EQ(Parsed("300 * * * * * * * *\n")->SpectralData()->WavelengthUnit(), ShadingUnit::nanometers);
}

TEST_F(ShadingReader, CommentErrors) {
  struct Case {
    const char* comment;
    ExpectedError error;
  };
  // The product type has to match as written: 3 is accepted in CommentKeys, but 03 is not. The
  // angle is a whole number, so 1e10 is a valid number that overflows (6) and not a type mismatch
  // (13). The long name has 51 characters, one above the limit.
  const Case cases[] = {
      {"{ Product type: 5 }", Error(5, "Product Type (5) not recognized")},
      {"{ Product type: 03 }", Error(5, "Product Type (03) not recognized")},
      {"{ Units: Wavenumber }", Error(5, "Units not recognized")},
      {"{ Pitch: wide }", Error(13, "Type mismatch in comment Pitch ('wide')")},
      {"{ Angle: 1e10 }", Error(6, "Overflow in comment Angle ('1e10')")},
      {"{ Pitch: -1 }", {0x80040202, "This property should have a positive value.", "Umbraset Class"}},
      {"{ Emissivity back: -0.1 }", {0x80040203, "This property should have a zero or a positive value.", "Umbraset Class"}},
      {"{ Product Name: 123456789012345678901234567890123456789012345678901 }",
       {0x80040201, "This property must have 50 characters or less.", "Umbraset Class"}},
  };
  for (const Case& c : cases) {
    // The valid row in front leaves the comment as the only fault; without it the text would also
    // lack spectral data (1012).
    EXPECT_TRUE(Raises([&] { Parsed(std::string("300 * * * * * * * *\n") + c.comment + "\n"); }, c.error)) << c.comment;
  }
}

TEST_F(ShadingReader, ANumberThatCannotBeReadNamesTheCommentTheShadingAndTheFile) {
  struct Case {
    const char* comment;
    ExpectedError error;
  };
  // Two parts joined: the shading's name is the file name without its extension, and the file is
  // named with it.
  const std::string where = " of shading venetian 25mm in file venetian 25mm.txt";
  // The whole value must be a number: a trailing unit, an empty value and a decimal comma are all
  // mismatches. The key is quoted as the file spells it, so "crown height" stays in lower case
  // although the key is recognised.
  const Case cases[] = {
      {"{ Pitch: wide }", Error(13, "Type mismatch in comment Pitch ('wide')" + where)},
      {"{ crown height: 2 mm }", Error(13, "Type mismatch in comment crown height ('2 mm')" + where)},
      {"{ Emissivity front: }", Error(13, "Type mismatch in comment Emissivity front ('')" + where)},
      {"{ Permeability: 0,1 }", Error(13, "Type mismatch in comment Permeability ('0,1')" + where)},
      {"{ Position: 3e9 }", Error(6, "Overflow in comment Position ('3e9')" + where)},
      {"{ Angle: -1e10 }", Error(6, "Overflow in comment Angle ('-1e10')" + where)},
  };
  for (const Case& c : cases) {
    folder_.Write("venetian 25mm.txt", std::string("300 * * * * * * * *\n") + c.comment + "\n");
    EXPECT_TRUE(Raises([&] { ParseSpectralFileShading(folder_.Path(), "venetian 25mm.txt"); }, c.error)) << c.comment;
  }
  // The record's own refusals and the rows' errors keep their texts.
  folder_.Write("venetian 25mm.txt", "300 * * * * * * * *\n{ Pitch: -1 }\n");
  // Only conversion errors (13 and 6) get the names of shading and file here. The same kind of
  // refusal read through QOR_TextFileInterface is expected with its line in the next test.
  EXPECT_TRUE(Raises([&] { ParseSpectralFileShading(folder_.Path(), "venetian 25mm.txt"); },
                     {0x80040202, "This property should have a positive value.", "Umbraset Class"}));
}

// Damaged shading files as the program reads them: a fault of a row or of a comment names its line, the
// file and what the line holds, after the error's own text; a spectrum whose wavelengths are not those
// of windows (50 nm to 100 micrometres, each once) names the wavelength and the file.
TEST_F(ShadingReader, TheFaultsOfADamagedFileNameTheirLineOrTheirWavelength) {
  // Its front side sums to 1.4, yet the cases below expect wavelength errors: the range and the
  // duplicates are checked before the energy balance. A file that is meant to be read needs other
  // values.
  const std::string row = "300 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\n";
  const std::string aRowOfNine =
      "a row of nine values (wavelength, Tf_BB, Tf_BD, Tb_BB, Tb_BD, Rf_BB, Rf_BD, Rb_BB, Rb_BD): ";
  const auto inLine = [](int line, const std::string& text) {
    return "Line " + std::to_string(line) + " of roller.txt \"" + text + "\", ";
  };
  const std::string outside =
      " of roller.txt is not above 50 nm and below 100 micrometres, where the spectra of panes and shadings lie.";
  struct Case {
    std::string text;
    ExpectedError error;
  };
  // Duplicates are found in unsorted rows and within a small tolerance: 0.5 and 0.5000001
  // micrometres are one wavelength, though 0.3 stands between them. Both limits are excluded, so
  // exactly 50 nm and exactly 100000 nm are refused.
  const Case cases[] = {
      {row + "{ Product Name: Roller }\n500 0.1 0.2 0.3 0.4 0.5 0.6 0.7\n",
       Error(1012, inLine(3, "500 0.1 0.2 0.3 0.4 0.5 0.6 0.7") + aRowOfNine +
                       "Spectral Data:  Received non-token when expected a token")},
      {row + "400 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9\n",
       Error(1012, inLine(2, "400 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9") + aRowOfNine +
                       "Spectral Data:  Received non-token when expected a token")},
      {"\r\n" + row + "\r\n\t400 0.1 x * * * * * *\r\n",  // CR LF is one line end
       Error(1013, inLine(4, "400 0.1 x * * * * * *") + aRowOfNine +
                       "Spectral Data:  'x' is not a number.  Expected a number")},
      {row + "400 * * * * * * * 1.8 { far too much }\n",
       {5, inLine(2, "400 * * * * * * * 1.8 { far too much }") + aRowOfNine +
               "Transmission and Reflection values should be between zero and 1.",
        "UmbrasetClass"}},
      {row + "{ Thickness: -4 }\n",
       {0x80040202, inLine(2, "{ Thickness: -4 }") + "the property Thickness: This property should have a positive value.",
        "Umbraset Class"}},
      {"{ Units:\n  Wavenumber }\n" + row,
       Error(5, inLine(1, "{ Units:   Wavenumber }") + "the property Units: Units not recognized")},
      {row + "{ Pitch: wide }\n", Error(13, "Type mismatch in comment Pitch ('wide') of shading roller in file roller.txt")},
      {row + "500 * * * * * * * *\n500 * * * * * * * *\n",
       Error(5, "The spectral data of roller.txt holds the wavelength 500 nm more than once.")},
      {"{ Units: Microns }\n0.5 * * * * * * * *\n0.3 * * * * * * * *\n0.5000001 * * * * * * * *\n",
       Error(5, "The spectral data of roller.txt holds the wavelength 0.5 micrometres more than once.")},
      // The two shortest, apart in the file, each row within the conservation of energy.
      {"300 0.1 0.2 0.3 0.4 0.3 0.2 0.1 0.1\n400 * * * * * * * *\n300 * * * * * * * *\n",
       Error(5, "The spectral data of roller.txt holds the wavelength 300 nm more than once.")},
      {"{ Units: Microns }\n" + row + "2500 * * * * * * * *\n", Error(5, "The wavelength 300 micrometres" + outside)},
      {"50 * * * * * * * *\n" + row, Error(5, "The wavelength 50 nm" + outside)},
      {row + "100000 * * * * * * * *\n", Error(5, "The wavelength 100000 nm" + outside)},
  };
  const QOR_TextFileInterface files;
  for (const Case& c : cases) {
    folder_.Write("roller.txt", c.text);
    EXPECT_TRUE(Raises([&] { files.ParseSpectralFileShading(folder_.Path(), "roller.txt"); }, c.error)) << c.text;
  }
  // Within the range and each wavelength once, the file reads as the reader reads it.
  folder_.Write("roller.txt", "{ Units: Microns }\n0.05001 0.1 0.2 0.3 0.4 0.3 0.2 0.1 0.1\n0.3 * * * * * * * *\n"
                              "99.99 * * * * * * * *\n");
  const auto read = files.ParseSpectralFileShading(folder_.Path(), "roller.txt");
  EXPECT_EQ(read->SpectralData()->count(), 3);
  // Both entry points must give the same row, here one made of stars, at 0.3 micrometres.
  EXPECT_EQ(Row(*read->SpectralData(), 1), Row(*ParseSpectralFileShading(folder_.Path(), "roller.txt")->SpectralData(), 1));
}

// Conservation of energy: a side of the shading transmits and reflects, beam-beam and beam-diffuse
// together, at most what it receives; a face absorbs (its emissivity) and transmits at most that in the
// infrared. A sum of decimals may round above 1 by 1e-6; 0 and 1 themselves are values like others.
TEST_F(ShadingReader, ASideOrAFaceThatGivesMoreThanItReceivesIsRefusedByName) {
  // The outdoor side sums the four f values (Tf and Rf), the indoor side the four b values (Tb and
  // Rb).
  const std::string outdoor = " is more than 1: its outdoor side would transmit and reflect more than it receives.";
  const std::string indoor = " is more than 1: its indoor side would transmit and reflect more than it receives.";
  struct Case {
    std::string text;
    std::optional<ExpectedError> error;  // none: read
  };
  // Repeated values count in the sums: in the second file the row at 0.5 takes Tb_BD 0.2 by a
  // star, giving 0.3 + 0.2 + 0.3 + 0.3 = 1.1, while its front side is only 0.4. The third file
  // exceeds 1 by 2e-6, just beyond the allowance. In the last file the first front emissivity
  // would give 0.9 + 0.3 = 1.2 with the final transmittance; the later 0.5 gives 0.8, and the back
  // face reaches exactly 0.7 + 0.3 = 1.
  const Case cases[] = {
      {"300 0.7 0 0 0 0.6 0 0 0\n500 * * * * * * * *\n",
       Error(5, "The spectral data of blind.txt is invalid: Tf_BB 0.7 + Tf_BD 0 + Rf_BB 0.6 + Rf_BD 0 = 1.3 at 300 nm" +
                    outdoor)},
      {"{ Units: Microns }\n0.3 0.1 0.1 0.2 0.2 0.1 0.1 0.2 0.2\n0.5 * * 0.3 * * * 0.3 0.3\n",
       Error(5, "The spectral data of blind.txt is invalid: Tb_BB 0.3 + Tb_BD 0.2 + Rb_BB 0.3 + Rb_BD 0.3 = 1.1 at 0.5 "
                "micrometres" + indoor)},
      {"300 0.5 0 0 0 0.500002 0 0 0\n",
       Error(5, "The spectral data of blind.txt is invalid: Tf_BB 0.5 + Tf_BD 0 + Rf_BB 0.500002 + Rf_BD 0 = 1.000002 "
                "at 300 nm" + outdoor)},
      {"300 * * * * * * * *\n{ Emissivity front: 1.5 }\n",
       Error(5, "Line 2 of blind.txt \"{ Emissivity front: 1.5 }\", the property Emissivity front: This property should "
                "have a value from 0 to 1.")},
      {"300 * * * * * * * *\n{ IR transmittance: 1.01 }\n",
       Error(5, "Line 2 of blind.txt \"{ IR transmittance: 1.01 }\", the property IR transmittance: This property "
                "should have a value from 0 to 1.")},
      {"{ Emissivity back: 0.8 }\n300 * * * * * * * *\n{ IR transmittance: 0.3 }\n",
       Error(5, "Line 3 of blind.txt \"{ IR transmittance: 0.3 }\", the property IR transmittance: Emissivity back 0.8 "
                "+ IR transmittance 0.3 = 1.1 is more than 1: the back face would absorb and transmit more than it "
                "receives.")},
      {"{ IR transmittance: 0.3 }\n{ emissivity front: 0.5 }\n{ Emissivity front: 0.9 }\n300 * * * * * * * *\n",
       Error(5, "Line 3 of blind.txt \"{ Emissivity front: 0.9 }\", the property Emissivity front: Emissivity front 0.9 "
                "+ IR transmittance 0.3 = 1.2 is more than 1: the front face would absorb and transmit more than it "
                "receives.")},
      // The values at the limits, and decimals whose sum rounds just above 1.
      {"{ Emissivity front: 1 }\n{ Emissivity back: 0 }\n300 1 0 0 0 0 0 0 1\n400 0 0 1 0 0 0 0 0\n"
       "500 0 1 0 1 0 0 0 0\n600 0 0 0 0 0.5 0.5 0.5 0.5\n700 0.1 0.2 0.3 0.4 0.3 0.4 0.1 0.2\n",
       std::nullopt},
      {"{ Emissivity front: 0 }\n{ IR transmittance: 1 }\n300 0 0 0 0 0 0 0 0\n", std::nullopt},
      {"{ Emissivity front: 0.9 }\n{ Emissivity back: 0.7 }\n{ IR transmittance: 0.1 }\n{ Emissivity front: 0.5 }\n"
       "{ IR transmittance: 0.3 }\n300 0.1 0.2 0.1 0.2 0.3 0.2 0.3 0.2\n",
       std::nullopt},  // a later comment sets the value that counts
  };
  const QOR_TextFileInterface files;
  for (const Case& c : cases) {
    folder_.Write("blind.txt", c.text);
    if (c.error) {
      EXPECT_TRUE(Raises([&] { files.ParseSpectralFileShading(folder_.Path(), "blind.txt"); }, *c.error)) << c.text;
    } else {
      // Reading without an error is the whole check here; the record is dropped.
      EXPECT_NO_THROW(files.ParseSpectralFileShading(folder_.Path(), "blind.txt")) << c.text;
    }
  }
}

TEST_F(ShadingReader, FileNameGroupAndFrozenFlag) {
  // Both sides sum to 0.1 + 0.2 + 0.3 + 0.2 = 0.8, since a file has to pass the energy balance
  // before its name and group can be looked at.
  folder_.Write("venetian 25mm.txt", "300 0.1 0.2 0.1 0.2 0.3 0.2 0.3 0.2\n");
  const auto program = ParseSpectralFileShading(folder_.Path(), "venetian 25mm.txt");
  EXPECT_EQ(program->Name(), "venetian 25mm");
  EXPECT_EQ(program->Group(), "KORVEX 3.1");
  EXPECT_TRUE(program->QOR_Frozen());
  // The user mode is shared by the whole process. It goes back to 0 right after the read, before
  // the checks, because the first read above and other tests count on mode 0.
  SetUserMode(1);
  const auto user = ParseSpectralFileShading(folder_.Path(), "venetian 25mm.txt");
  SetUserMode(0);
  EXPECT_EQ(user->Group(), "");
  EXPECT_FALSE(user->QOR_Frozen());
  EXPECT_TRUE(boxes_->Boxes().empty());

  // A missing file (53), a name that leads out of the folder (52) and an existing but empty file
  // (1012) stay distinguishable by their numbers.
  EXPECT_TRUE(Raises([&] { ParseSpectralFileShading(folder_.Path(), "missing.txt"); }, Error(53, "File not found")));
  EXPECT_TRUE(Raises([&] { ParseSpectralFileShading(folder_.Path(), "../x.txt"); }, Error(52, "Bad file name or number: the file name ../x.txt lies in another folder")));
  folder_.Write("empty.txt", "");
  EXPECT_TRUE(Raises([&] { ParseSpectralFileShading(folder_.Path(), "empty.txt"); },
                     Error(1012, "Spectral Data:  Received non-token when expected a token")));
}

}  // namespace
}  // namespace qor::dbm
