/*
 * Checks the rules for group names in both states of the user mode: a table of names while it is
 * on, and names it would refuse while it is off.
 */
#include <gtest/gtest.h>

#include "group_name.h"
#include "records/user_mode.h"

namespace qor::dbm {
namespace {

class GroupNameTest : public ::testing::Test {
protected:
  // The mode is global to the process, so it is turned off again after each test, also when an
  // assertion failed.
  ~GroupNameTest() override { SetUserMode(0); }
};

TEST_F(GroupNameTest, InUserModeTheProgramsOwnGroupsAndAnEmptyNameAreRefused) {
  SetUserMode(1);
  const struct {
    const char* name;
    bool valid;
  } cases[] = {
      {"User", true},        {"My KORVEX", true},   {"KORVE", true},       {"IGD", true},
      {"Removed-", false},   {"KORVEX 3.1", false}, {"korvex-test", false}, {"removed", false},
      {"REMOVED", false},    {"IGDB", false},       {"igdb 2", false},      {"IGDB user", false},
      {"", false},           {"   ", false},       {" KORVEX", false},     {"\tigdb", false},
      {"  Glasbau  ", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidGroupName(c.name), c.valid) << '"' << c.name << '"';
}

TEST_F(GroupNameTest, WithoutUserModeEveryNameIsValidAndNamesAreStoredTrimmed) {
  SetUserMode(0);
  for (const char* name : {"", "KORVEX 3.1", "IGDB", " removed"}) EXPECT_TRUE(IsValidGroupName(name)) << name;
  // The trailing tab goes as well, while the blank inside the name stays.
  EXPECT_EQ(GroupNameOf("  Glasbau 2 \t"), "Glasbau 2");
  EXPECT_EQ(GroupNameOf("User"), "User");
}

}  // namespace
}  // namespace qor::dbm
