/*
 * Checks the frame record through its interface, on an object created by class identifier from the
 * fixture's registry. The tests cover the first values, then the checked texts and numbers, then
 * the two properties that take anything. Tables of getter and setter pointers run one set of
 * checks over properties that share a rule.
 */
#include <any>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

#include "automation/create_object.h"
#include "automation/expect_error.h"
#include "automation/expect_text_limit.h"
#include "automation/scoped_test_registry.h"
#include "sashset/sashset.h"

namespace qor::SashsetClass {
namespace {

using automation::Raises;

// GoogleTest builds a new fixture for each test, so values written to the record in one test do
// not reach the next. The registry is declared first because creating the record needs it.
class SashsetTest : public ::testing::Test {
protected:
  automation::ScopedTestRegistry registry_{{SASHSET_LIBRARY}};
  std::shared_ptr<Sashset> record_ = automation::CreateObject<Sashset>(kSashsetClassId);
};

TEST_F(SashsetTest, NewRecordHoldsTheFirstValues) {
  const Sashset& r = *record_;
  EXPECT_EQ(r.UValue(), 999);
  EXPECT_EQ(r.Width(), 999);
  EXPECT_EQ(r.FrameID(), 0);
  EXPECT_FALSE(r.Picture().has_value());
  for (const std::string& text :
       {r.Name(), r.ProductName(), r.FrameType(), r.Info(), r.Group(), r.Supplier()}) {
    EXPECT_EQ(text, "");
  }
}

// One text property as a pair of member pointers and its bound. The pointers name virtual
// functions, so calls through them reach the implementation.
struct TextProperty {
  const char* name;
  std::string (Sashset::*get)() const;
  void (Sashset::*set)(const std::string&);
  std::size_t maxLength;
};

TEST_F(SashsetTest, TextsLongerThanTheirBoundAreRefusedAndKeepTheOldText) {
  const TextProperty texts[] = {
      {"Name", &Sashset::Name, &Sashset::SetName, 50},
      {"ProductName", &Sashset::ProductName, &Sashset::SetProductName, 255},
      {"FrameType", &Sashset::FrameType, &Sashset::SetFrameType, 50},
      {"Info", &Sashset::Info, &Sashset::SetInfo, 50},
      {"Group", &Sashset::Group, &Sashset::SetGroup, 50},
      {"Supplier", &Sashset::Supplier, &Sashset::SetSupplier, 50},
  };
  for (const TextProperty& p : texts) {
    SCOPED_TRACE(p.name);
    // The message contains the bound, so it differs by property: 255 for ProductName, 50 for the
    // others.
    const std::string description =
        "This property must have " + std::to_string(p.maxLength) + " characters or less.";
    automation::ExpectTextLimit(*record_, p.get, p.set, p.maxLength,
                                {0x80040201, description, "Sashset Class"});
  }
}

TEST_F(SashsetTest, UValueAndWidthMustBeGreaterThanZero) {
  struct NumberProperty {
    const char* name;
    double (Sashset::*get)() const;
    void (Sashset::*set)(double);
  };
  const NumberProperty numbers[] = {{"UValue", &Sashset::UValue, &Sashset::SetUValue},
                                    {"Width", &Sashset::Width, &Sashset::SetWidth}};
  Sashset& r = *record_;
  for (const NumberProperty& p : numbers) {
    SCOPED_TRACE(p.name);
    // The order matters: 1e6 comes last and is the value the refusals below must leave in place.
    for (double accepted : {0.001, 1e-300, 5.8, 1e6}) {
      (r.*p.set)(accepted);
      EXPECT_EQ((r.*p.get)(), accepted);
    }
    // -0.0 compares equal to 0 and is refused like it; -1e-300 shows that there is no tolerance
    // around zero.
    for (double refused : {0.0, -0.0, -1.0, -1e-300, std::numeric_limits<double>::quiet_NaN()}) {
      EXPECT_TRUE(Raises([&] { (r.*p.set)(refused); },
                         {0x80040202, "This property should have a positive value.", "Sashset Class"}))
          << refused;
      // Read after every refusal, so a setter that stored the value before checking it would fail
      // here.
      EXPECT_EQ((r.*p.get)(), 1e6);
    }
  }
}

TEST_F(SashsetTest, FrameIdAndPictureTakeAnyValue) {
  Sashset& r = *record_;
  for (std::int32_t id :
       {-1, 0, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
    r.SetFrameID(id);
    EXPECT_EQ(r.FrameID(), id);
  }
  r.SetPicture(42);
  // any_cast needs the exact stored type and throws otherwise, so this also shows that the number
  // was not converted on the way.
  EXPECT_EQ(std::any_cast<int>(r.Picture()), 42);
  r.SetPicture(std::string("frame.bmp"));
  EXPECT_EQ(std::any_cast<std::string>(r.Picture()), "frame.bmp");
  r.SetPicture(std::vector<unsigned char>{1, 2, 3});
  EXPECT_EQ(std::any_cast<std::vector<unsigned char>>(r.Picture()), (std::vector<unsigned char>{1, 2, 3}));
  // An object given by reference comes back as the same object.
  const auto object = std::make_shared<std::string>("picture object");
  r.SetPicture(object);
  // Shared pointers compare by address, so an equal text in a copied object would not pass.
  EXPECT_EQ(std::any_cast<std::shared_ptr<std::string>>(r.Picture()), object);
  // An empty any clears the picture, which returns the property to its state in a new record.
  r.SetPicture(std::any());
  EXPECT_FALSE(r.Picture().has_value());
}

}  // namespace
}  // namespace qor::SashsetClass
