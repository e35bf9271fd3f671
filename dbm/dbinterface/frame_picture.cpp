/*
 * Passes a picture between a column and a record as a whole Variant, wrapped in std::any on the
 * way out and unwrapped by type on the way back.
 */
#include "dbinterface/frame_picture.h"

#include "automation/automation_error.h"
#include "records/program_names.h"

namespace qor::dbm {

std::any PictureFromField(const ado::Variant& field) { return field; }

ado::Variant PictureField(const std::any& picture) {
  if (!picture.has_value()) return ado::Variant();
  if (const auto* value = std::any_cast<ado::Variant>(&picture)) return *value;
  if (const auto* bytes = std::any_cast<ado::Blob>(&picture)) return ado::Variant(*bytes);
  throw automation::PlatformError(automation::kTypeMismatch, kProjectSource);
}

}  // namespace qor::dbm
