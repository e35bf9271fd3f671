/*
 * Keeps the 1-based record identifiers of a selection with the node they belong to, and converts
 * an identifier to a number. SelectedRecordID holds the range check for reading and writing alike.
 * SetRecordsCount sizes the list and therefore has to come before the identifiers are set.
 */
#include "record_selection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "automation/automation_error.h"
#include "records/program_names.h"
#include "records/text_utility.h"

namespace qor::dbm {

// One slot exists even at a count of 0, so index 1 can be read.
RecordSelection::RecordSelection() : identifiers_(1) {}

const std::string& RecordSelection::SelectedRecordID(std::int32_t index) const {
  if (index < 1 || static_cast<std::size_t>(index) > identifiers_.size())
    throw automation::PlatformError(automation::kSubscriptOutOfRange, kProjectSource);
  return identifiers_[static_cast<std::size_t>(index - 1)];
}

void RecordSelection::SetSelectedRecordID(std::int32_t index, std::string value) {
  SelectedRecordID(index);  // the same range check
  identifiers_[static_cast<std::size_t>(index - 1)] = std::move(value);
}

void RecordSelection::SetRecordsCount(std::int32_t count) {
  // Refused before anything changes, so a negative count leaves the identifiers as they were.
  if (count < 0) throw automation::PlatformError(automation::kInvalidProcedureCall, kProjectSource);
  recordsCount_ = count;
  identifiers_.assign(static_cast<std::size_t>(std::max(count, 1)), std::string());
}

void RecordSelection::SetDataSourcePtr(const std::shared_ptr<datasource>& node) {
  node_ = node;
  ancestors_.clear();
  for (auto parent = node ? node->Parent() : nullptr; parent; parent = parent->Parent()) ancestors_.push_back(parent);
}

std::int32_t NumericRecordID(const std::string& identifier) {
  const auto number = Utility::ReadNumber(identifier);
  if (!number || *number != std::floor(*number))
    throw automation::PlatformError(automation::kTypeMismatch, kProjectSource);
  // The range is tested before the cast, which is undefined for a value outside it: 12.5 has
  // already failed as a type mismatch, 3000000000 overflows here, and 12 passes.
  if (*number < std::numeric_limits<std::int32_t>::min() || *number > std::numeric_limits<std::int32_t>::max())
    throw automation::PlatformError(automation::kOverflow, kProjectSource);
  return static_cast<std::int32_t>(*number);
}

}  // namespace qor::dbm
