/*
 * Checks the pane writer mostly through the pane reader: records, built here or parsed from real
 * files, are written to the test's folder, parsed again and compared field by field. One test
 * compares the text itself, since a round trip alone would miss a mistake that writer and reader
 * share. The refusal test checks that an error leaves both the target and its folder as they were.
 * Record supplies a valid starting record, and each test changes just what it is about.
 */
#include "pane_file_writer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "glazing_codes.h"
#include "layer_structure_text.h"
#include "pane_file_reader.h"
#include "testing/expected_errors.h"
#include "testing/user_file_test.h"
#include "user_mode.h"

namespace qor::dbm {
namespace {

using automation::ExpectedError;
using automation::Raises;

using testing::Error;

// There is no back transmittance here because a pane file has one transmittance per row; Record
// uses tf for both directions.
struct Point {
  float wl, tf, rf, rb;
};

// A record that passes the rules, with a spectrum of the given points.
std::shared_ptr<GlazingData> Record(std::int32_t unit, std::int32_t wavelengthUnit, const std::vector<Point>& points) {
  auto r = std::make_shared<GlazingData>();
  r->Setfilename("pane.txt");
  r->Setunit(unit);
  r->SetWavelengthUnit(wavelengthUnit);
  // The two values are the same thickness, 0.25 in x 25.4 = 6.35 mm, and the conductivities below
  // match in the same way.
  r->SetThickness(unit == UnitSystem::IP ? 0.25f : 6.35f);
  r->SetConductivity(unit == UnitSystem::IP ? 0.5778f : 1.0f);
  r->SetTfIR(0.02f);
  // Kept equal to TfIR, because the file has a single TIR value and could not bring back two
  // different ones.
  r->SetTbiR(0.02f);
  r->Setef(0.84f);
  r->Setef_source(EmittanceSource::Material);
  r->Seteb(0.1579693f);
  r->Seteb_source(EmittanceSource::SpectralData);
  r->SetIGDBChecksum(-429085738);
  // The name holds a colon and bytes beyond ASCII on purpose: the reader has to split the comment
  // at the first colon, and the bytes have to come back unchanged.
  r->Setproductname("Energy Advantage\xE2\x84\xA2 Low-E: clear");
  r->Setsupplier("Pilkington");
  r->SetNFRC_id(9923);
  r->SetGlazingType(GlazingTypeCode::Coated);
  r->SetCoatingName("Low-E");
  r->SetCoatedSide(CoatedSideCode::Front);
  r->SetSubstrateFilename("CLEAR5.LOF");
  r->SetAppearance("Clear");
  auto s = std::make_shared<SpectralData>();
  // Allocate takes the last index and not the count, so four points need Allocate(3).
  s->Allocate(static_cast<std::ptrdiff_t>(points.size()) - 1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto n = static_cast<std::ptrdiff_t>(i);
    s->Setwl(n, points[i].wl);
    s->SetTf(n, points[i].tf);
    s->SetTb(n, points[i].tf);
    s->SetRf(n, points[i].rf);
    s->SetRb(n, points[i].rb);
  }
  r->SetSpectralData(s);
  return r;
}

// What a pane file carries through a write and a read.
void ExpectSameContent(const GlazingData& read, const GlazingData& written, const std::string& label) {
  EXPECT_EQ(read.unit(), written.unit()) << label;
  EXPECT_EQ(read.WavelengthUnit(), written.WavelengthUnit()) << label;
  // The floats are compared exactly, here and below, so the writer must give enough digits for the
  // reader to arrive at the very same float.
  EXPECT_EQ(read.Thickness(), written.Thickness()) << label;
  EXPECT_EQ(read.Conductivity(), written.Conductivity()) << label;
  EXPECT_EQ(read.TfIR(), written.TfIR()) << label;
  // The file's one TIR value is expected in both directions after a read, hence the comparison
  // with the written TfIR.
  EXPECT_EQ(read.TbiR(), written.TfIR()) << label;
  EXPECT_EQ(read.ef(), written.ef()) << label;
  EXPECT_EQ(read.eb(), written.eb()) << label;
  EXPECT_EQ(read.ef_source(), written.ef_source()) << label;
  EXPECT_EQ(read.eb_source(), written.eb_source()) << label;
  EXPECT_EQ(read.productname(), written.productname()) << label;
  EXPECT_EQ(read.supplier(), written.supplier()) << label;
  EXPECT_EQ(read.NFRC_id(), written.NFRC_id()) << label;
  EXPECT_EQ(read.IGDBChecksum(), written.IGDBChecksum()) << label;
  EXPECT_EQ(read.GlazingType(), written.GlazingType()) << label;
  EXPECT_EQ(read.material(), written.material()) << label;
  EXPECT_EQ(read.CoatingName(), written.CoatingName()) << label;
  EXPECT_EQ(read.CoatedSide(), written.CoatedSide()) << label;
  EXPECT_EQ(read.SubstrateFilename(), written.SubstrateFilename()) << label;
  EXPECT_EQ(read.Appearance(), written.Appearance()) << label;
  const auto& a = *read.SpectralData();
  const auto& b = *written.SpectralData();
  // An assertion that ends the function, because the loop below would otherwise read rows that the
  // shorter spectrum lacks.
  ASSERT_EQ(a.count(), b.count()) << label;
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(a.count()); ++i) {
    EXPECT_EQ(a.wl(i), b.wl(i)) << label << " row " << i;
    EXPECT_EQ(a.Tf(i), b.Tf(i)) << label << " row " << i;
    // As with TbiR, the back transmittance read is the written front one.
    EXPECT_EQ(a.Tb(i), b.Tf(i)) << label << " row " << i;
    EXPECT_EQ(a.Rf(i), b.Rf(i)) << label << " row " << i;
    EXPECT_EQ(a.Rb(i), b.Rb(i)) << label << " row " << i;
  }
}

using PaneFiles = testing::UserFileTest;

// What a real file is expected to hold where the files differ from each other; values common to
// all of them stand as literals in the test. The row count together with the first and last point
// shows that no row was dropped or read twice at either end.
struct RealFile {
  const char* name;
  const char* product;
  const char* supplier;
  std::int32_t nfrc, checksum, type, coatedSide;
  const char* substrate;
  float thickness, ef, eb;
  std::int32_t efSource;
  std::size_t rows;
  Point first, last;
};

const RealFile kRealFiles[] = {
    {"CLEAR5.LOF", "Optifloat\xE2\x84\xA2 Clear", "Pilkington North America", 9803, 396538674,
     GlazingTypeCode::Monolithic, CoatedSideCode::Neither, "N/A", 4.699f, 0.84f, 0.84f, EmittanceSource::Material, 369,
     {0.3f, 0.0f, 0.044f, 0.044f}, {2.5f, 0.815f, 0.067f, 0.067f}},
    {"CLEAR_3.DAT", "Generic Clear Glass", "Generic", 102, -1717699038, GlazingTypeCode::Monolithic,
     CoatedSideCode::Neither, "N/A", 3.048f, 0.84f, 0.84f, EmittanceSource::Material, 111,
     {0.3f, 0.002f, 0.047f, 0.048f}, {2.5f, 0.822f, 0.068f, 0.068f}},
    {"LOW-E_5.LOF", "Energy Advantage\xE2\x84\xA2 Low-E", "Pilkington North America", 9923, -429085738,
     GlazingTypeCode::Coated, CoatedSideCode::Front, "CLEAR5.LOF", 4.7244f, 0.1579693f, 0.84f,
     EmittanceSource::SpectralData, 392, {0.3f, 0.001f, 0.032f, 0.062f}, {25.0f, 0.0f, 0.896f, 0.169f}},
};

TEST_F(PaneFiles, RealFilesReadWithEveryKeyAndEveryRow) {
  for (const RealFile& f : kRealFiles) {
    const auto r = ParseSpectralFile(QOR_PANE_FILES_DIR, f.name);
    EXPECT_EQ(r->filename(), f.name);
    EXPECT_EQ(r->unit(), UnitSystem::SI) << f.name;
    EXPECT_EQ(r->WavelengthUnit(), GlazingWavelengthUnit::Micrometres) << f.name;
    EXPECT_EQ(r->Thickness(), f.thickness) << f.name;
    EXPECT_EQ(r->Conductivity(), 1.0f) << f.name;
    EXPECT_EQ(r->TfIR(), 0.0f) << f.name;
    EXPECT_EQ(r->ef(), f.ef) << f.name;
    EXPECT_EQ(r->eb(), f.eb) << f.name;
    EXPECT_EQ(r->ef_source(), f.efSource) << f.name;
    EXPECT_EQ(r->eb_source(), EmittanceSource::Material) << f.name;
    EXPECT_EQ(r->IGDBChecksum(), f.checksum) << f.name;
    EXPECT_EQ(r->productname(), f.product) << f.name;
    EXPECT_EQ(r->supplier(), f.supplier) << f.name;
    EXPECT_EQ(r->NFRC_id(), f.nfrc) << f.name;
    EXPECT_EQ(r->GlazingType(), f.type) << f.name;
    // Material and coating name are not in the table because they follow from the type: a
    // monolithic pane has "Glass" and "N/A", a coated one "N/A" and its product name.
    EXPECT_EQ(r->material(), f.type == GlazingTypeCode::Monolithic ? "Glass" : "N/A") << f.name;
    EXPECT_EQ(r->CoatingName(), f.type == GlazingTypeCode::Monolithic ? "N/A" : f.product) << f.name;
    EXPECT_EQ(r->CoatedSide(), f.coatedSide) << f.name;
    EXPECT_EQ(r->SubstrateFilename(), f.substrate) << f.name;
    EXPECT_EQ(r->Appearance(), "Clear") << f.name;
    EXPECT_EQ(r->description(), std::string("Type: ") + (f.type == GlazingTypeCode::Monolithic ? "Monolithic" : "Coated") +
                                    " Appearance: Clear")
        << f.name;
    const auto& s = *r->SpectralData();
    // Must stop the test on a mismatch, since last is used as an index below.
    ASSERT_EQ(s.count(), f.rows) << f.name;
    const auto last = static_cast<std::ptrdiff_t>(f.rows) - 1;
    EXPECT_EQ(s.wl(0), f.first.wl) << f.name;
    EXPECT_EQ(s.Tf(0), f.first.tf) << f.name;
    EXPECT_EQ(s.Rf(0), f.first.rf) << f.name;
    EXPECT_EQ(s.Rb(0), f.first.rb) << f.name;
    EXPECT_EQ(s.wl(last), f.last.wl) << f.name;
    EXPECT_EQ(s.Tf(last), f.last.tf) << f.name;
    EXPECT_EQ(s.Rf(last), f.last.rf) << f.name;
    EXPECT_EQ(s.Rb(last), f.last.rb) << f.name;
    // Infrared data is expected only where the spectrum goes past 5 micrometres: a last point at
    // 2.5 gives false, one at 25.0 gives true.
    EXPECT_EQ(s.HasIRData(), f.last.wl > 5) << f.name;
  }
  // Reading the files must not have put up a message box.
  EXPECT_TRUE(boxes_->Boxes().empty());
}

// The coated file names CLEAR5.LOF as its substrate. After FillFileReferences that pane is a
// record of its own, with the 369 rows listed for it in kRealFiles and the coated pane as its
// parent.
TEST_F(PaneFiles, TheCoatedRealFileCarriesItsSubstrate) {
  const auto lowE = ParseSpectralFile(QOR_PANE_FILES_DIR, "LOW-E_5.LOF");
  FillFileReferences(QOR_PANE_FILES_DIR, lowE);
  ASSERT_TRUE(lowE->HasSubstrate());
  const auto& clear = lowE->SubstrateReference();
  EXPECT_EQ(clear->filename(), "CLEAR5.LOF");
  EXPECT_EQ(clear->Parent(), lowE);
  EXPECT_EQ(clear->SpectralData()->count(), 369u);
  EXPECT_TRUE(clear->EnsureNoAncestorLoops());
}

TEST_F(PaneFiles, RealFilesWriteAndReadBackTheSameRecord) {
  for (const RealFile& f : kRealFiles) {
    const auto original = ParseSpectralFile(QOR_PANE_FILES_DIR, f.name);
    // Writing applies the rules to the original itself, so the comparison below is with the record
    // as it was written, fills included.
    WriteSpectralFile(folder_.Path(), f.name, *original);
    const auto again = ParseSpectralFile(folder_.Path(), f.name);
    ExpectSameContent(*again, *original, f.name);
  }
}

TEST_F(PaneFiles, WriteThenReadGivesTheSameRecordInEveryUnit) {
  // Some points need more decimals than the usual three for a wavelength and four for a value:
  // 0.3025, 0.81234 and, in the second list, 1e-7. They come back equal only if the writer goes
  // beyond the usual width for them.
  const std::vector<Point> micrometres = {{0.3f, 0.0f, 0.044f, 0.0441f}, {0.3025f, 0.81234f, 0.1f, 0.2f},
                                          {2.5f, 0.815f, 0.067f, 0.067f}, {25.0f, 0, 0.896f, 0.169f}};
  const std::vector<Point> nanometres = {{300, 0.0f, 0.044f, 0.0441f}, {302.5f, 0.8f, 0.1f, 0.2f},
                                         {2500.125f, 0.815f, 0.067f, 1e-7f}};
  struct Case {
    std::int32_t unit, wavelengthUnit;
    const std::vector<Point>* points;
  };
  const Case cases[] = {{UnitSystem::SI, GlazingWavelengthUnit::Micrometres, &micrometres},
                        {UnitSystem::SI, GlazingWavelengthUnit::Nanometres, &nanometres},
                        {UnitSystem::IP, GlazingWavelengthUnit::Micrometres, &micrometres},
                        {UnitSystem::IP, GlazingWavelengthUnit::Nanometres, &nanometres}};
  for (const Case& c : cases) {
    const auto written = Record(c.unit, c.wavelengthUnit, *c.points);
    // The same name is used for each case, so from the second case on the write also replaces an
    // existing file.
    WriteSpectralFile(folder_.Path(), "pane.txt", *written);
    const auto read = ParseSpectralFile(folder_.Path(), "pane.txt");
    ExpectSameContent(*read, *written, std::to_string(c.unit) + "/" + std::to_string(c.wavelengthUnit));
  }
}

// SpectralFileText is called directly here, so the record's rules do not run and empty texts, such
// as the material, stay empty in the expected lines.
TEST_F(PaneFiles, TheFileTextLineByLine) {
  auto r = Record(UnitSystem::IP, GlazingWavelengthUnit::Nanometres, {{300, 0.895f, 0.082f, 0.079f}});
  r->Seteb(0.84f);
  // Stands for an unknown id, which the text shows as an empty value and not as -1.
  r->SetNFRC_id(-1);
  r->SetCoatedSide(CoatedSideCode::NotSet);
  r->SetThickness(6);
  r->SetConductivity(1.7307f);
  r->SetTfIR(0);
  // Two layers show both separators of the structure line: ";" between file name, thickness and
  // flip, "+" between layers.
  auto layer = std::make_shared<GlazingStructure>();
  layer->Setfilename("clear6.txt");
  layer->SetThickness(6);
  r->AddStructure(layer);
  layer = std::make_shared<GlazingStructure>();
  layer->Setfilename("film.txt");
  layer->SetThickness(0.1f);
  layer->SetFlipped(true);
  r->AddStructure(layer);
  EXPECT_EQ(SpectralFileText(*r),
            "{ Units, Wavelength Units } IP Nanometers\r\n"
            "{ Thickness } 6\r\n"
            "{ Conductivity } 1.7307\r\n"
            "{ IR Transmittance } TIR=0\r\n"
            "{ Emissivity, front back } Emis= 0.84 0.84\r\n"
            "{ }\r\n"
            "{ Ef_Source: Material }\r\n"
            "{ Eb_Source: Spectral Data }\r\n"
            "{ IGDB_Checksum: -429085738 }\r\n"
            "{ Product Name: Energy Advantage\xE2\x84\xA2 Low-E: clear }\r\n"
            "{ Manufacturer: Pilkington }\r\n"
            "{ NFRC ID:  }\r\n"
            "{ Type: Coated }\r\n"
            "{ Material:  }\r\n"
            "{ Coating Name: Low-E }\r\n"
            "{ Coated Side:  }\r\n"
            "{ Substrate Filename: CLEAR5.LOF }\r\n"
            "{ Appearance: Clear }\r\n"
            "{ Acceptance:  }\r\n"
            "{ Structure: clear6.txt;6;False+film.txt;0.1;True }\r\n"
            "300.000    0.8950    0.0820    0.0790\r\n");

  // The back emissivity has to be reset before the front one; the other way round the back would
  // stand alone and the text would be refused with 1022.
  r->ResetEb();
  r->Setunit(UnitSystem::SI);
  const std::string frontOnly = SpectralFileText(*r);
  EXPECT_NE(frontOnly.find("{ Units, Wavelength Units } SI Nanometers\r\n"), std::string::npos);
  // The line end in front of the brace proves that the emissivity starts a line of its own.
  EXPECT_NE(frontOnly.find("\r\n{ Emissivity, front } Emis= 0.84\r\n"), std::string::npos);
  r->ResetEf();
  // With both emissivities unset the line is left out, not written empty.
  EXPECT_EQ(SpectralFileText(*r).find("Emis"), std::string::npos);
}

// Each case spoils a valid record and names the exact error that must come out of the write. The
// last one breaks two rules at once and expects both messages in one error, joined by CR LF.
TEST_F(PaneFiles, WriterRefusals) {
  struct Case {
    const char* name;
    std::function<void(GlazingData&)> change;
    ExpectedError error;
  };
  // The rules run before the text is built, so a case aimed at the text must leave a record that
  // the rules accept.
  const Case cases[] = {
      {"wavenumber", [](GlazingData& r) { r.SetWavelengthUnit(GlazingWavelengthUnit::Wavenumber); },
       Error(5, "Unknown wavelength unit")},
      {"back emissivity alone", [](GlazingData& r) { r.ResetEf(), r.Setef_source(EmittanceSource::Material); }, Error(1022, "Emissivities not set")},
      {"glazing type 7", [](GlazingData& r) { r.SetGlazingType(7); }, Error(5, "Unknown glazing type")},
      {"coated side 6", [](GlazingData& r) { r.SetCoatedSide(6); }, Error(5, "Unknown coated_side type")},
      {"no spectrum", [](GlazingData& r) { r.SetSpectralData(nullptr); },
       Error(91, "Object variable or With block variable not set")},
      {"a brace in a text", [](GlazingData& r) { r.SetAppearance("Clear }"); },
       Error(5, "The Appearance 'Clear }' holds a brace, which a pane file cannot hold")},
      {"the rules", [](GlazingData& r) { r.Setef_source(0), r.Setfilename(""); },
       Error(5, "Filename must not be empty\r\nef_source can't have an unknown source")},
  };
  // A file with known content stands at the target, so that each refusal can be shown to have left
  // it alone.
  folder_.Write("pane.txt", "kept");
  for (const Case& c : cases) {
    // Built anew for each case, because a change would otherwise carry over into the next one.
    auto r = Record(UnitSystem::SI, GlazingWavelengthUnit::Micrometres, {{0.3f, 0.8f, 0.1f, 0.1f}});
    c.change(*r);
    EXPECT_TRUE(Raises([&] { WriteSpectralFile(folder_.Path(), "pane.txt", *r); }, c.error)) << c.name;
    EXPECT_EQ(folder_.Read("pane.txt"), "kept") << c.name;
  }
  auto r = Record(UnitSystem::SI, GlazingWavelengthUnit::Micrometres, {{0.3f, 0.8f, 0.1f, 0.1f}});
  EXPECT_TRUE(Raises([&] { WriteSpectralFile(folder_.Path(), "../pane.txt", *r); }, Error(52, "Bad file name or number: the file name ../pane.txt lies in another folder")));
  EXPECT_TRUE(Raises([&] { WriteSpectralFile(folder_.Path() + "/nowhere", "pane.txt", *r); }, Error(76, "Path not found")));
  // The listing includes names that begin with a dot, so a scratch file left behind by a refusal
  // would be counted.
  const std::vector<std::filesystem::path> left(std::filesystem::directory_iterator(folder_.Path()), {});
  EXPECT_EQ(left.size(), 1u);  // nothing but the kept file
}

TEST_F(PaneFiles, WriterFillsTheRecordAndReplacesTheFileInItsFolder) {
  folder_.Write("pane.txt", "old text that is longer than nothing");
  auto r = Record(UnitSystem::SI, GlazingWavelengthUnit::Micrometres, {{0.3f, 0.8f, 0.1f, 0.1f}});
  // An empty supplier is filled by the rules and not refused, and the fill shows in the caller's
  // record as well as in the file.
  r->Setsupplier("");
  WriteSpectralFile(folder_.Path(), "pane.txt", *r);  // the folder without a trailing separator
  EXPECT_EQ(r->supplier(), "Unknown");
  const std::string text = folder_.Read("pane.txt");
  // rfind with position 0 can match only at the start, so this checks that the text begins with
  // the units line.
  EXPECT_EQ(text.rfind("{ Units, Wavelength Units } SI Microns\r\n", 0), 0u);
  EXPECT_NE(text.find("{ Manufacturer: Unknown }\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n0.300    0.8000    0.1000    0.1000\r\n"), std::string::npos);
  EXPECT_EQ(ParseSpectralFile(folder_.Path(), "pane.txt")->supplier(), "Unknown");
}

}  // namespace
}  // namespace qor::dbm
