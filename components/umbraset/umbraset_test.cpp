/*
 * Tests the shading record through its public interface, on an object created by class identifier
 * from the component library. Tables of member pointers run the same checks over properties that
 * share a rule, so a new checked property needs a row and not a new test. For refused writes the
 * tests look at the error's number, text and source, and then read back the value to see that the
 * old one survived. The remaining tests cover first values, optical cells, rounding and the shared
 * ownership of the spectrum.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "automation/create_object.h"
#include "automation/expect_error.h"
#include "automation/expect_text_limit.h"
#include "automation/scoped_test_registry.h"
#include "umbraset/umbraset.h"

namespace qor::UmbrasetClass {
namespace {

using automation::Raises;

// NaN is not equal to itself, so EXPECT_EQ cannot confirm that it was stored.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The texts are spelled out here and not taken from the component, so that a changed wording there
// fails the tests.
const std::string kETooLong = "This property must have 50 characters or less.";
const std::string kEPositive = "This property should have a positive value.";
const std::string kEZeroOrPositive = "This property should have a zero or a positive value.";

// GoogleTest builds a new fixture for each test, so no test sees values written by another.
class UmbrasetTest : public ::testing::Test {
protected:
  // The registry must be declared before the record: members are built in this order, and the
  // creation by identifier relies on the registry. Destruction runs in reverse, so the record goes
  // first.
  automation::ScopedTestRegistry registry_{{UMBRASET_LIBRARY}};
  std::shared_ptr<Umbraset> record_ = automation::CreateObject<Umbraset>(kUmbrasetClassId);
};

TEST_F(UmbrasetTest, NewRecordHoldsTheFirstValues) {
  const Umbraset& r = *record_;
  EXPECT_EQ(r.Angle(), 0);
  EXPECT_EQ(r.CoatedSide(), "Neither");
  EXPECT_EQ(r.Conductivity(), 0);
  EXPECT_EQ(r.CrownHeight(), 0);
  EXPECT_EQ(r.Eb(), 0);
  EXPECT_EQ(r.Ef(), 0);
  EXPECT_FALSE(r.Measured());
  EXPECT_EQ(r.Orientation(), ShadingOrientation::horizontal);
  EXPECT_EQ(r.Permeability(), 0);
  EXPECT_EQ(r.Pitch(), 50);
  // Compared as plain numbers, so renumbering the enumeration is caught as well as a different
  // first value.
  EXPECT_EQ(static_cast<int>(r.Position()), 7);
  EXPECT_EQ(static_cast<int>(r.ProductType()), 2);
  EXPECT_EQ(r.ShadingId(), 0);
  EXPECT_FALSE(r.Single_layer());
  EXPECT_EQ(r.SpectralData(), nullptr);
  EXPECT_EQ(r.Thickness(), 1);
  EXPECT_EQ(r.TIR(), 0);
  EXPECT_EQ(r.WavelengthUnit(), 1.0);
  EXPECT_EQ(r.Width(), 50);
  EXPECT_FALSE(r.QOR_Frozen());
  for (const auto& text : {r.Appearance(), r.Group(), r.Info(), r.Material(), r.Name(), r.Productname(),
                           r.Reference(), r.Supplier()}) {
    EXPECT_EQ(text, "");
  }
  for (int s = 1; s <= 4; ++s)
    for (int t = 1; t <= 2; ++t)
      for (int d = 1; d <= 2; ++d)
        for (int c = 1; c <= 2; ++c)
          EXPECT_EQ(r.OpticalProperty(spectrum{s}, OpticalPropertyType{t}, side{d}, ScatteringType{c}), 0);
}

// The member pointers name functions of the interface, and calls through them still dispatch to
// the implementing class.
struct TextProperty {
  const char* name;
  std::string (Umbraset::*get)() const;
  void (Umbraset::*set)(const std::string&);
};

// CoatedSide is left out because its write has no length limit; the test below covers it
// separately.
const TextProperty kCheckedTexts[] = {
    {"Appearance", &Umbraset::Appearance, &Umbraset::SetAppearance},
    {"Group", &Umbraset::Group, &Umbraset::SetGroup},
    {"Info", &Umbraset::Info, &Umbraset::SetInfo},
    {"Material", &Umbraset::Material, &Umbraset::SetMaterial},
    {"Name", &Umbraset::Name, &Umbraset::SetName},
    {"Productname", &Umbraset::Productname, &Umbraset::SetProductname},
    {"Reference", &Umbraset::Reference, &Umbraset::SetReference},
    {"Supplier", &Umbraset::Supplier, &Umbraset::SetSupplier},
};

TEST_F(UmbrasetTest, TextsOfMoreThanFiftyCharactersAreRefusedAndKeepTheOldText) {
  Umbraset& r = *record_;
  for (const TextProperty& p : kCheckedTexts) {
    // Adds the property's name to a failure message, which would otherwise not tell which row of
    // the table failed.
    SCOPED_TRACE(p.name);
    automation::ExpectTextLimit(r, p.get, p.set, 50, {0x80040201, kETooLong, "Umbraset Class"});
  }
  // CoatedSide takes any text.
  for (const std::string& text : {std::string(80, 'x'), std::string(256, 'y')}) {
    // Both lengths, 80 and 256, lie beyond the limit of the checked texts.
    r.SetCoatedSide(text);
    EXPECT_EQ(r.CoatedSide(), text);
  }
}

struct NumberProperty {
  const char* name;
  double (Umbraset::*get)() const;
  void (Umbraset::*set)(double);
  automation::ErrorNumber error;  // 0: takes any value
};

// The error column sorts the rows into three groups: four with the text for a positive value, four
// with the text for zero or positive, and CrownHeight, which refuses nothing.
const NumberProperty kNumbers[] = {
    {"Conductivity", &Umbraset::Conductivity, &Umbraset::SetConductivity, 0x80040202},
    {"Pitch", &Umbraset::Pitch, &Umbraset::SetPitch, 0x80040202},
    {"Thickness", &Umbraset::Thickness, &Umbraset::SetThickness, 0x80040202},
    {"Width", &Umbraset::Width, &Umbraset::SetWidth, 0x80040202},
    {"Eb", &Umbraset::Eb, &Umbraset::SetEb, 0x80040203},
    {"Ef", &Umbraset::Ef, &Umbraset::SetEf, 0x80040203},
    {"Permeability", &Umbraset::Permeability, &Umbraset::SetPermeability, 0x80040203},
    {"TIR", &Umbraset::TIR, &Umbraset::SetTIR, 0x80040203},
    {"CrownHeight", &Umbraset::CrownHeight, &Umbraset::SetCrownHeight, 0},
};

TEST_F(UmbrasetTest, NegativeAndNaNValuesAreRefusedWithTheirNumberAndKeepTheOldValue) {
  Umbraset& r = *record_;
  for (const NumberProperty& p : kNumbers) {
    SCOPED_TRACE(p.name);
    // Zero is accepted by every row, whichever error it carries. Negative zero passes too, since
    // -0.0 >= 0 holds, and it compares equal to 0.0 on reading.
    for (double accepted : {0.0, -0.0, 1e-300, 0.9, 1e6}) {
      (r.*p.set)(accepted);
      EXPECT_EQ((r.*p.get)(), accepted);
    }
    (r.*p.set)(0.25);
    // The 0.25 written just before is none of the refused values, so reading it back proves that
    // the refused write stored nothing. The tiny -1e-300 shows that the bound has no tolerance.
    for (double refused : {-0.1, -1e-300, -1e6, kNaN}) {
      if (p.error == 0) {
        (r.*p.set)(refused);
        // The second half is for NaN, for which the plain comparison is false even when it was
        // stored.
        EXPECT_TRUE((r.*p.get)() == refused || (std::isnan(refused) && std::isnan((r.*p.get)())));
        continue;
      }
      const std::string description = p.error == 0x80040202 ? kEPositive : kEZeroOrPositive;
      EXPECT_TRUE(Raises([&] { (r.*p.set)(refused); }, {p.error, description, "Umbraset Class"})) << refused;
      EXPECT_EQ((r.*p.get)(), 0.25);
    }
  }
}

TEST_F(UmbrasetTest, UncheckedPropertiesTakeAnyValue) {
  Umbraset& r = *record_;
  // The enumerations have a fixed underlying type, so building them from 99 or from the limits of
  // the type is well defined, though no enumerator has that value.
  for (std::int32_t value :
       {0, -1, 99, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
    r.SetAngle(value);
    r.SetShadingId(value);
    r.SetOrientation(ShadingOrientation{value});
    r.SetPosition(ShadingPosition{value});
    r.SetProductType(ShadingType{value});
    EXPECT_EQ(r.Angle(), value);
    EXPECT_EQ(r.ShadingId(), value);
    EXPECT_EQ(static_cast<std::int32_t>(r.Orientation()), value);
    EXPECT_EQ(static_cast<std::int32_t>(r.Position()), value);
    EXPECT_EQ(static_cast<std::int32_t>(r.ProductType()), value);
  }
  r.SetMeasured(true);
  r.SetSingle_layer(true);
  r.SetQOR_Frozen(true);
  EXPECT_TRUE(r.Measured() && r.Single_layer() && r.QOR_Frozen());
}

TEST_F(UmbrasetTest, EachOpticalCellIsWrittenAlone) {
  Umbraset& r = *record_;
  // This is position 30 of the block. The two reads of other cells differ from it in one index
  // each: sol gives position 29 and Trans gives 26.
  r.SetOpticalProperty(spectrum::vis, OpticalPropertyType::Refl, side::Slatback, ScatteringType::BD, 0.4);
  EXPECT_EQ(r.OpticalProperty(spectrum::vis, OpticalPropertyType::Refl, side::Slatback, ScatteringType::BD),
            0.4);
  EXPECT_EQ(r.OpticalProperty(spectrum::sol, OpticalPropertyType::Refl, side::Slatback, ScatteringType::BD),
            0);
  EXPECT_EQ(r.OpticalProperty(spectrum::vis, OpticalPropertyType::Trans, side::Slatback, ScatteringType::BD),
            0);

  // Every cell distinct: a value written to each cell reads back from that cell only.
  const auto code = [](int s, int t, int d, int c) { return 1000.0 * s + 100.0 * t + 10.0 * d + c; };
  // The code spells the indexes as digits, so 3, 2, 2, 2 becomes 3222 and no two cells get the
  // same value.
  for (int s = 1; s <= 4; ++s)
    for (int t = 1; t <= 2; ++t)
      for (int d = 1; d <= 2; ++d)
        for (int c = 1; c <= 2; ++c)
          r.SetOpticalProperty(spectrum{s}, OpticalPropertyType{t}, side{d}, ScatteringType{c},
                               code(s, t, d, c));
  // Reading starts only after all writes are done; if two index sets shared a cell, the later
  // write would show up here under the earlier set.
  for (int s = 1; s <= 4; ++s)
    for (int t = 1; t <= 2; ++t)
      for (int d = 1; d <= 2; ++d)
        for (int c = 1; c <= 2; ++c)
          EXPECT_EQ(r.OpticalProperty(spectrum{s}, OpticalPropertyType{t}, side{d}, ScatteringType{c}),
                    code(s, t, d, c));
}

TEST_F(UmbrasetTest, OpticalIndexesOutsideTheirRangeRaiseNine) {
  Umbraset& r = *record_;
  // The first eight rows push one index just below or just above its range while the other three
  // stay valid, so each bound is tested alone; the last row breaks all four.
  const int bad[][4] = {{0, 1, 1, 1}, {5, 1, 1, 1}, {1, 0, 1, 1}, {1, 3, 1, 1},    {1, 1, 0, 1},
                        {2, 2, 3, 2}, {1, 1, 1, 0}, {4, 2, 2, 3}, {-1, -1, -1, -1}};
  for (const auto& i : bad) {
    const spectrum s{i[0]};
    const OpticalPropertyType t{i[1]};
    const side d{i[2]};
    const ScatteringType c{i[3]};
    // This error carries the project name as its source, not the "Umbraset Class" of the property
    // checks.
    const automation::ExpectedError subscript{9, "Subscript out of range", "UmbrasetClass"};
    EXPECT_TRUE(Raises([&] { r.OpticalProperty(s, t, d, c); }, subscript));
    EXPECT_TRUE(Raises([&] { r.SetOpticalProperty(s, t, d, c, 7.0); }, subscript));
  }
  // None of the refused writes of 7.0 may have landed in a valid cell.
  for (int s = 1; s <= 4; ++s)
    for (int t = 1; t <= 2; ++t)
      for (int d = 1; d <= 2; ++d)
        for (int c = 1; c <= 2; ++c)
          EXPECT_EQ(r.OpticalProperty(spectrum{s}, OpticalPropertyType{t}, side{d}, ScatteringType{c}), 0);
}

TEST_F(UmbrasetTest, WavelengthUnitIsStoredAsAWholeNumber) {
  Umbraset& r = *record_;
  // Halves go to the even neighbour: 1.5 and 2.5 both give 2, and 0.5 gives 0. The last case
  // rounds down to the largest 32-bit number and so still fits.
  const std::pair<double, double> cases[] = {{2, 2},   {1.6, 2},  {1.5, 2},   {2.5, 2},
                                             {0.5, 0}, {-0.5, 0}, {-1.5, -2}, {2147483647.4, 2147483647}};
  for (const auto& [written, read] : cases) {
    r.SetWavelengthUnit(written);
    EXPECT_EQ(r.WavelengthUnit(), read) << written;
  }
  r.SetWavelengthUnit(2);
  // The range applies to the rounded value: 2147483647.5 rounds to 2147483648, one too many, while
  // 2147483647.4 is accepted above.
  for (double refused : {2147483647.5, -2147483649.0, 1e10, kNaN, std::numeric_limits<double>::infinity()}) {
    EXPECT_TRUE(Raises([&] { r.SetWavelengthUnit(refused); }, {6, "Overflow", "UmbrasetClass"})) << refused;
    EXPECT_EQ(r.WavelengthUnit(), 2.0);
  }
}

TEST_F(UmbrasetTest, SpectrumIsSharedByReference) {
  const auto spectrumObject = automation::CreateObject<SpectralData>(kSpectralDataClassId);
  record_->SetSpectralData(spectrumObject);
  EXPECT_EQ(record_->SpectralData(), spectrumObject);
  // The change is made through the test's own pointer after the spectrum was stored; the record
  // shows it only because both refer to one object.
  spectrumObject->Allocate(0);
  EXPECT_EQ(record_->SpectralData()->count(), 1);
  // One hold is the test's and one the record's; the pointers returned by the reads above were
  // temporaries and are gone.
  EXPECT_EQ(spectrumObject.use_count(), 2);
  record_->SetSpectralData(nullptr);
  EXPECT_EQ(record_->SpectralData(), nullptr);
  EXPECT_EQ(spectrumObject.use_count(), 1);
  // The end of the record releases its hold on the spectrum.
  record_->SetSpectralData(spectrumObject);
  // Drops the test's pointer to the record, which destroys it along with its hold on the spectrum.
  record_.reset();
  EXPECT_EQ(spectrumObject.use_count(), 1);
}

}  // namespace
}  // namespace qor::UmbrasetClass
