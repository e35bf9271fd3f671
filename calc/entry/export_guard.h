#pragma once
// The guard around every exported function: it claims the process for the call (a call while
// another runs is refused), and no exception of any kind reaches the C caller. An exception that
// leaves the export's work is shown once, with the export's name (caption "Error"), the call's writes
// are taken back, and the export returns its failure value (0.0, or nothing). Memory that runs out is
// shown in the words of every other place where it does (ShowOutOfMemory).

#include <exception>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "data/show_message.h"
#include "entry/call_claim.h"
#include "entry/export_call.h"

namespace qor::calc {

// Shows "Unexpected error in <export>: <what>" (or without ": <what>" when there is no text); never
// throws.
void ShowUnexpectedError(const char* exportName, const char* what) noexcept;

// Test seam: called with the export's name in every connected call after its work, before its
// transaction ends, inside the guard, so that a test can throw from inside an export that has
// written. Empty by default.
void SetExportTestHook(std::function<void(const char* exportName)> hook);
void RunExportTestHook(const char* exportName);

// Runs work(call) for a connected call, then ends the call's transaction; returns work's result, or
// the value-initialised result (0.0, or nothing) when another call runs, the call cannot connect, its
// writes were taken back or an exception ends it.
template <typename Work>
auto GuardedExport(const char* exportName, Work work) -> decltype(work(std::declval<ExportCall&>())) {
  using Result = decltype(work(std::declval<ExportCall&>()));
  const CallClaim claim;
  if (!claim.Held()) return Result();
  try {
    ExportCall call(exportName);
    if (!call.Connected()) return Result();
    if constexpr (std::is_void_v<Result>) {
      work(call);
      RunExportTestHook(exportName);
      call.Finish();
      return;
    } else {
      Result result = work(call);
      RunExportTestHook(exportName);
      if (!call.Finish()) return Result();
      return result;
    }
  } catch (const std::bad_alloc&) {
    ShowOutOfMemory();
  } catch (const std::exception& error) {
    ShowUnexpectedError(exportName, error.what());
  } catch (...) {
    ShowUnexpectedError(exportName, nullptr);
  }
  return Result();
}

}  // namespace qor::calc
