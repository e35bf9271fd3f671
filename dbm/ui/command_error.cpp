/*
 * Reduces an exception of whatever type to a number, a description and a source. TryStep runs a
 * step and hands what it throws to ErrorOf, which throws it again to sort it by type.
 */
#include "command_error.h"

#include <new>

#include "ado/ado_error.h"
#include "automation/automation_error.h"
#include "records/program_names.h"

namespace qor::dbm {

// The pointer must hold an exception; rethrowing a null one is undefined. The handlers are tried
// in order, so std::exception has to follow bad_alloc, which derives from it.
CommandError ErrorOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const automation::AutomationError& error) {
    return {error.Number(), error.Description(), error.Source()};
  } catch (const ado::Error& error) {
    return {error.Code(), error.Description(), error.Source()};
  } catch (const std::bad_alloc&) {
    return {automation::kOutOfMemory, std::string(automation::PlatformErrorText(automation::kOutOfMemory)),
            kProjectSource};
  } catch (const std::exception& error) {
    return {automation::kInvalidProcedureCall, error.what(), kProjectSource};
  } catch (...) {
    return {automation::kInvalidProcedureCall, "Unknown error", kProjectSource};
  }
}

std::optional<CommandError> TryStep(const std::function<void()>& step) {
  try {
    step();
    return std::nullopt;
  } catch (...) {
    return ErrorOf(std::current_exception());
  }
}

// The cast keeps the bits: 80004005 hex shows as -2147467259.
std::string ErrorNumberText(std::uint32_t number) { return std::to_string(static_cast<std::int32_t>(number)); }

}  // namespace qor::dbm
