/*
 * Runs a table of names through the group rule, each paired with the exact text it must return.
 */
#include "dbinterface/group_rule.h"

#include <gtest/gtest.h>

namespace qor::dbm {
namespace {

TEST(GroupRule, OnlyNamesBeginningWithKorvexAreKept) {
  // Kept names keep their own letter case; five letters or a leading space already miss the
  // prefix.
  const std::pair<const char*, const char*> cases[] = {
      {"KORVEX 3.1", "KORVEX 3.1"}, {"korvex 3.1", "korvex 3.1"}, {"KorVexGlas", "KorVexGlas"}, {"KORVEX", "KORVEX"},
      {"KORVE", "Unknown"},         {" KORVEX", "Unknown"},       {"User", "Unknown"},           {"", "Unknown"},
  };
  for (const auto& [name, kept] : cases) EXPECT_EQ(KorvexGroupOrUnknown(name), kept) << name;
}

}  // namespace
}  // namespace qor::dbm
