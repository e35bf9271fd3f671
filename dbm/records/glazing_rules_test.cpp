/*
 * Checks GlazingData::EnforceSemantics, which fills the blank fields of a glazing record and
 * reports broken rules in one error. A table pairs the fields given with the messages and the
 * filled fields expected. Record turns a row into a GlazingData, Messages runs the rules and
 * splits the error text, and FieldsOf reads the result back for comparison. The rules then run
 * again on the same record, which must give the same messages and leave the filled fields alone. A
 * separate test holds the exact separator between messages.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "automation/automation_error.h"
#include "glazing_codes.h"
#include "glazing_data.h"

namespace qor::dbm {
namespace {

// The fields the rules read and fill.
struct Fields {
  // The defaults describe a monolithic record that passes. An empty filename or a source of 0
  // would add a message, so these members start with values, while the other strings start blank
  // for the rules to fill.
  std::string filename = "pane.txt";
  std::int32_t type = GlazingTypeCode::Monolithic;
  // NotSet is a state of its own: the rules replace it with Neither for monolithic glazing and
  // with Unknown for coated, while a given Neither or Unknown stays and may be reported.
  std::int32_t coatedSide = CoatedSideCode::NotSet;
  std::string supplier, coatingName, filmFilename, substrateFilename, material;
  std::int32_t efSource = EmittanceSource::Material, ebSource = EmittanceSource::Material;
};

GlazingData Record(const Fields& f) {
  GlazingData r;
  r.Setfilename(f.filename);
  r.SetGlazingType(f.type);
  r.SetCoatedSide(f.coatedSide);
  r.Setsupplier(f.supplier);
  r.SetCoatingName(f.coatingName);
  r.SetFilmFilename(f.filmFilename);
  r.SetSubstrateFilename(f.substrateFilename);
  r.Setmaterial(f.material);
  r.Setef_source(f.efSource);
  r.Seteb_source(f.ebSource);
  return r;
}

// The inverse of Record. A member added to Fields needs a line in both, or a comparison would see
// its default instead of the record's value.
Fields FieldsOf(const GlazingData& r) {
  Fields f;
  f.filename = r.filename();
  f.type = r.GlazingType();
  f.coatedSide = r.CoatedSide();
  f.supplier = r.supplier();
  f.coatingName = r.CoatingName();
  f.filmFilename = r.FilmFilename();
  f.substrateFilename = r.SubstrateFilename();
  f.material = r.material();
  f.efSource = r.ef_source();
  f.ebSource = r.eb_source();
  return f;
}

// The messages of the one error 5, or none when the record passes.
std::vector<std::string> Messages(GlazingData& r) {
  try {
    r.EnforceSemantics();
  } catch (const automation::AutomationError& error) {
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
    // return one.
    EXPECT_EQ(error.Number(), 5u);
    std::vector<std::string> messages;
    std::string text = error.Description();
    for (std::size_t start = 0;;) {
      const std::size_t end = text.find("\r\n", start);
      // For the last message end is npos, and substr cuts the huge length down to the end of the
      // text. With two messages "a" and "b" the passes take "a" from 0 and "b" from 3, behind the
      // two separator characters.
      messages.push_back(text.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 2;
    }
    return messages;
  }
  return {};
}

// These texts are compared whole, so a change of wording in the rules must be made here too.
const char kFilename[] = "Filename must not be empty";
const char kCoatedNA[] = "Coated glazing's CoatingName can't be N/A";
const char kMonoUnknownCoating[] = "Monolithic glazing or non-coated glazing can't have an unknown coatingname";
const char kCoatingNA[] = "Coating name can't be N/A";
const char kNeither5[] = "Coated, Filmed and Applied Filmed glazings may not have a neither entry for coated side!";
const char kMonoUnknownSide[] = "Monolithic glazing can't have an unknown Coatedside";
const char kNeither7[] = "CoatedSide can't be neither for a coated, film, or applied film glazing";
const char kFilmNA[] = "Applied Film can't have FilmFilename set to N/A";
const char kSubstrateNA[] = "Coated and Applied Film glazings can't have N/A SubstrateFilename";
const char kMaterialNA[] = "Monolithic glazing can't have N/A material";
const char kEfSource[] = "ef_source can't have an unknown source";
const char kEbSource[] = "eb_source can't have an unknown source";

// One row of the table. filled is what the record holds after the run even when messages is not
// empty: the blanks are filled although the run ends in an error.
struct RuleCase {
  const char* name;
  Fields given;
  std::vector<std::string> messages;
  Fields filled;
};

// f is a copy, so a base such as mono can serve several cases without one case changing the next.
Fields With(Fields f, const std::function<void(Fields&)>& change) {
  change(f);
  return f;
}

TEST(EnforceSemantics, FillsAndRulesStepByStep) {
  using GT = std::int32_t;
  const Fields mono;
  // N/A marks what a monolithic pane lacks, here coating, film and substrate; Unknown marks what
  // it should have but the record leaves blank.
  const Fields monoFilled = With(mono, [](Fields& f) {
    f.supplier = "Unknown", f.coatingName = "N/A", f.coatedSide = CoatedSideCode::Neither;
    f.filmFilename = "N/A", f.substrateFilename = "N/A", f.material = "Unknown";
  });
  const Fields coated = With(mono, [](Fields& f) { f.type = GlazingTypeCode::Coated; });
  // For a coated pane the coating name, side and substrate become Unknown, while film and material
  // become N/A.
  const Fields coatedFilled = With(coated, [](Fields& f) {
    f.supplier = "Unknown", f.coatingName = "Unknown", f.coatedSide = CoatedSideCode::Unknown;
    f.filmFilename = "N/A", f.substrateFilename = "Unknown", f.material = "N/A";
  });
  // Leaves the names blank, so a case adds only those it needs and the rules fill the rest.
  const auto applied = [](GT side) {
    return With({}, [side](Fields& f) { f.type = GlazingTypeCode::AppliedFilm, f.coatedSide = side; });
  };

  const RuleCase cases[] = {
      {"monolithic passes and is filled", mono, {}, monoFilled},
      {"steps 1, 14, 15 together",
       With(mono, [](Fields& f) { f.filename = "", f.efSource = 0, f.ebSource = 0; }),
       {kFilename, kEfSource, kEbSource},
       With(monoFilled, [](Fields& f) { f.filename = "", f.efSource = 0, f.ebSource = 0; })},
      {"coated with neither gets both coated-side messages",
       With(coated, [](Fields& f) { f.coatedSide = CoatedSideCode::Neither; }),
       {kNeither5, kNeither7},
       With(coatedFilled, [](Fields& f) { f.coatedSide = CoatedSideCode::Neither; })},
      {"coated with the side not set", coated, {}, coatedFilled},
      {"coated with N/A coating name", With(coated, [](Fields& f) { f.coatingName = "N/A"; }), {kCoatedNA},
       With(coatedFilled, [](Fields& f) { f.coatingName = "N/A"; })},
      {"monolithic with unknown side and coating name",
       With(mono, [](Fields& f) { f.coatedSide = CoatedSideCode::Unknown, f.coatingName = "Unknown"; }),
       {kMonoUnknownCoating, kMonoUnknownSide},
       With(monoFilled, [](Fields& f) { f.coatedSide = CoatedSideCode::Unknown, f.coatingName = "Unknown"; })},
      {"monolithic with n/a material in lower case", With(mono, [](Fields& f) { f.material = "n/a"; }),
       {kMaterialNA}, With(monoFilled, [](Fields& f) { f.material = "n/a"; })},
      {"laminate loses its material, film and substrate names",
       With({}, [](Fields& f) {
         f.type = GlazingTypeCode::Laminate, f.material = "PVB", f.filmFilename = "f.txt",
         f.substrateFilename = "s.txt", f.coatingName = "c";
       }),
       {},
       With({}, [](Fields& f) {
         // The given material, film and substrate names give way to N/A, while the coating name
         // "c" stays and the side not set becomes Unknown.
         f.type = GlazingTypeCode::Laminate, f.material = "N/A", f.filmFilename = "N/A";
         f.substrateFilename = "N/A", f.coatingName = "c", f.supplier = "Unknown";
         f.coatedSide = CoatedSideCode::Unknown;
       })},
      {"applied film with N/A film name",
       With(applied(CoatedSideCode::Front), [](Fields& f) { f.filmFilename = "N/A"; }), {kFilmNA},
       With(applied(CoatedSideCode::Front), [](Fields& f) {
         // The given N/A is reported but kept; only the blanks around it are filled.
         f.filmFilename = "N/A", f.supplier = "Unknown", f.coatingName = "Unknown";
         f.substrateFilename = "Unknown", f.material = "N/A";
       })},
      {"applied film with N/A substrate",
       With(applied(CoatedSideCode::Back), [](Fields& f) { f.substrateFilename = "N/A", f.filmFilename = "film.txt"; }),
       {kSubstrateNA},
       With(applied(CoatedSideCode::Back), [](Fields& f) {
         f.filmFilename = "film.txt", f.supplier = "Unknown", f.coatingName = "Unknown";
         f.substrateFilename = "N/A", f.material = "N/A";
       })},
      {"unknown type with N/A coating name",
       With({}, [](Fields& f) {
         f.type = GlazingTypeCode::Unknown, f.coatingName = "N/A", f.coatedSide = CoatedSideCode::Front;
       }),
       {kCoatingNA},
       With({}, [](Fields& f) {
         f.type = GlazingTypeCode::Unknown, f.coatingName = "N/A", f.coatedSide = CoatedSideCode::Front;
         f.supplier = "Unknown", f.filmFilename = "N/A", f.substrateFilename = "N/A", f.material = "N/A";
       })},
      {"film with neither side: step 3 sees neither and fills N/A",
       With({}, [](Fields& f) { f.type = GlazingTypeCode::Film, f.coatedSide = CoatedSideCode::Neither; }),
       {kNeither5, kNeither7},
       With({}, [](Fields& f) {
         // The coating name is filled with N/A here, yet kCoatingNA is not expected: the two
         // messages about the side are the whole list.
         f.type = GlazingTypeCode::Film, f.coatedSide = CoatedSideCode::Neither, f.coatingName = "N/A";
         f.supplier = "Unknown", f.filmFilename = "N/A", f.substrateFilename = "N/A", f.material = "N/A";
       })},
  };
  for (const RuleCase& c : cases) {
    GlazingData r = Record(c.given);
    // The lists must agree in number, order and text. EXPECT lets the remaining cases run after a
    // mismatch, and the name tells which case failed.
    EXPECT_EQ(Messages(r), c.messages) << c.name;
    const Fields f = FieldsOf(r);
    EXPECT_EQ(f.filename, c.filled.filename) << c.name;
    EXPECT_EQ(f.coatedSide, c.filled.coatedSide) << c.name;
    EXPECT_EQ(f.supplier, c.filled.supplier) << c.name;
    EXPECT_EQ(f.coatingName, c.filled.coatingName) << c.name;
    EXPECT_EQ(f.filmFilename, c.filled.filmFilename) << c.name;
    EXPECT_EQ(f.substrateFilename, c.filled.substrateFilename) << c.name;
    EXPECT_EQ(f.material, c.filled.material) << c.name;

    // A second run changes nothing more and reports the same.
    EXPECT_EQ(Messages(r), c.messages) << c.name << " (second run)";
    // Filled values must hold up as given ones: the plain monolithic record now has Neither as its
    // side, and that must bring no message.
    const Fields again = FieldsOf(r);
    EXPECT_EQ(again.coatedSide, f.coatedSide) << c.name;
    EXPECT_EQ(again.coatingName, f.coatingName) << c.name;
    EXPECT_EQ(again.filmFilename, f.filmFilename) << c.name;
    EXPECT_EQ(again.substrateFilename, f.substrateFilename) << c.name;
    EXPECT_EQ(again.material, f.material) << c.name;
    EXPECT_EQ(again.supplier, f.supplier) << c.name;
  }
}

TEST(EnforceSemantics, JoinsMessagesWithCarriageReturnAndLineFeed) {
  GlazingData r = Record(With({}, [](Fields& f) { f.filename = "", f.efSource = 0, f.ebSource = 0; }));
  try {
    r.EnforceSemantics();
    // Without this a run that raises nothing would end the test with no check made.
    FAIL() << "no error";
  } catch (const automation::AutomationError& error) {
    // The raw text is compared here, since Messages takes the separators out. The first operand
    // must be a std::string, as two character pointers cannot be added.
    EXPECT_EQ(error.Description(), std::string(kFilename) + "\r\n" + kEfSource + "\r\n" + kEbSource);
  }
}

}  // namespace
}  // namespace qor::dbm
