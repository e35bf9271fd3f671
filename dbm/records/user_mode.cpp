/*
 * Holds one number for the whole process, zero until SetUserMode replaces it.
 */
#include "user_mode.h"

namespace qor::dbm {
namespace {

std::int32_t userMode = 0;

}  // namespace

std::int32_t UserMode() { return userMode; }
void SetUserMode(std::int32_t value) { userMode = value; }

}  // namespace qor::dbm
