#pragma once
// A frame's picture between the Frame column and the Sashset record, copied unchanged: the record
// holds the field's value (Null stays Null); an empty record value is stored as Null.

#include <any>

#include "ado/variant.h"

namespace qor::dbm {

std::any PictureFromField(const ado::Variant& field);
// Throws automation::AutomationError 13 (type mismatch) for a value that no column can hold.
ado::Variant PictureField(const std::any& picture);

}  // namespace qor::dbm
