#pragma once
// Tests: a text property stores texts of up to maxLength characters of the automation string (UTF-16
// code units) and refuses longer ones with the given error, keeping the old text.

#include <cstddef>
#include <gtest/gtest.h>
#include <string>

#include "automation/expect_error.h"

namespace qor::automation {

template <class Record>
void ExpectTextLimit(Record& record, std::string (Record::*get)() const,
                     void (Record::*set)(const std::string&), std::size_t maxLength,
                     const ExpectedError& refusal) {
  const std::string outsideBmp = "\xF0\x9F\x98\x80";  // two code units
  std::string accented;                               // twice as many bytes as characters
  for (std::size_t i = 0; i < maxLength; ++i) accented += "\xC3\xA9";
  for (const std::string& accepted :
       {std::string(), std::string(maxLength, 'a'), accented, std::string(maxLength - 2, 'b') + outsideBmp}) {
    (record.*set)(accepted);
    EXPECT_EQ((record.*get)(), accepted);
  }
  (record.*set)("kept");
  for (const std::string& refused :
       {std::string(maxLength + 1, 'a'), std::string(maxLength - 1, 'b') + outsideBmp, accented + "c"}) {
    EXPECT_TRUE(Raises([&] { (record.*set)(refused); }, refusal)) << refused.size() << " bytes";
    EXPECT_EQ((record.*get)(), "kept");
  }
}

}  // namespace qor::automation
