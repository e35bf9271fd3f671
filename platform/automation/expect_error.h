/*
 * Turns the outcome of an action into a gtest result, so that a failing EXPECT_TRUE says what was
 * raised instead.
 */
#pragma once
// Tests: whether an action raises one given automation error, letter for letter.
//   EXPECT_TRUE(Raises([&] { record->SetPitch(-1); }, {0x80040202, "...", "Umbraset Class"}));

#include <exception>
#include <gtest/gtest.h>
#include <ios>
#include <string>

#include "automation/automation_error.h"

namespace qor::automation {

// The order of the fields matters, as callers fill them by position: {13, "Type mismatch: ...",
// "automation_test"}.
struct ExpectedError {
  ErrorNumber number;
  std::string description;
  std::string source;
};

// The action runs once. An automation error that differs in any field, another standard exception
// and a normal return each give a failure with its own message; an exception of any other type
// passes through to the caller.
template <class Action>
::testing::AssertionResult Raises(Action&& action, const ExpectedError& expected) {
  try {
    action();
  } catch (const AutomationError& error) {
    if (error.Number() == expected.number && error.Description() == expected.description &&
        error.Source() == expected.source) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "raised " << std::hex << error.Number() << " \"" << error.Description() << "\" from \""
           << error.Source() << "\" instead of " << expected.number << " \"" << expected.description
           << "\" from \"" << expected.source << "\"";
  } catch (const std::exception& other) {
    return ::testing::AssertionFailure() << "raised another exception: " << other.what();
  }
  return ::testing::AssertionFailure() << "raised nothing";
}

}  // namespace qor::automation
