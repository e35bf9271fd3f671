/*
 * Checks the default registry file by looking up four class ids and then creating objects for
 * three of them. The fixture clears the registry variable before each test and puts it back
 * afterwards, so a value set by the caller's environment does not decide which registry is used.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "automation/component_registry.h"
#include "automation/create_object.h"
#include "coatgrade/coatgrade.h"
#include "sashset/sashset.h"
#include "umbraset/umbraset.h"

namespace qor::tools {
namespace {

// The registry the build writes beside the programs, with QOR_COMPONENT_REGISTRY out of the way.
class BuildRegistry : public ::testing::Test {
protected:
  void SetUp() override {
    // The value is copied into saved_ before unsetenv, after which the pointer from getenv may no
    // longer be valid.
    if (const char* named = std::getenv(automation::kRegistryVariable)) saved_ = named;
    unsetenv(automation::kRegistryVariable);
  }
  void TearDown() override {
    // A variable that was not set before stays unset; it is not set to an empty value.
    if (saved_) setenv(automation::kRegistryVariable, saved_->c_str(), 1);
  }

private:
  std::optional<std::string> saved_;
};

TEST_F(BuildRegistry, HoldsTheComponentsBesideThePrograms) {
  const automation::ComponentRegistry registry(automation::DefaultRegistryFile());
  for (std::string_view classId : {UmbrasetClass::kUmbrasetClassId, UmbrasetClass::kSpectralDataClassId,
                                   SashsetClass::kSashsetClassId, CoatGrade::kCoatGradeClassId}) {
    const std::optional<automation::RegistryEntry> entry = registry.Find(classId);
    // A fatal assertion, since the next line dereferences entry.
    ASSERT_TRUE(entry) << classId;
    EXPECT_TRUE(std::filesystem::exists(entry->library)) << entry->library;
  }
  // One call on each created object shows that it really works: the letter X given twice must come
  // back as "XX", and the two objects below are asked for a value with no input set.
  EXPECT_EQ(automation::CreateObject<CoatGrade::CoatGrade_Class>(CoatGrade::kCoatGradeClassId)
                ->ConvertCodeToString(CoatGrade::CoatingCodeLetters::CoatGrade_X,
                                      CoatGrade::CoatingCodeLetters::CoatGrade_X),
            "XX");
  EXPECT_EQ(automation::CreateObject<SashsetClass::Sashset>(SashsetClass::kSashsetClassId)->UValue(), 999);
  EXPECT_EQ(automation::CreateObject<UmbrasetClass::Umbraset>(UmbrasetClass::kUmbrasetClassId)->Pitch(), 50);
}

}  // namespace
}  // namespace qor::tools
