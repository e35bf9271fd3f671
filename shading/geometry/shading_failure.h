#pragma once
// Failures of the shading libraries. Inside the libraries a failure travels as a ShadingFailure; the
// exported functions turn it into their non-zero result, one line on standard error and the note of
// its reason.

#include <stdexcept>
#include <string>

namespace qor::shading {

enum class ShadingStatus : int {
  Ok = 0,
  CannotRead = 1,      // an input file is missing or cannot be read
  BadContent = 2,      // an input file lacks a field or holds one that is not a finite number
  BadGeometry = 3,     // the device geometry describes no cell
  NoLaunchPoints = 4,  // the ray density gives too few launch points to resolve the cell
  CannotWrite = 5,     // an output file cannot be written
  UnknownDevice = 6,   // a device type other than 1, 2 or 3
  BadRayRequest = 7,   // a ray mode other than 1 or 2, a ray density out of range, a direction without rays
  Internal = 8,        // any other failure inside the library
  LostLight = 9,       // rays left a cell unaccounted for: its results would lose light
};

class ShadingFailure : public std::runtime_error {
public:
  ShadingFailure(ShadingStatus status, const std::string& message) : std::runtime_error(message), status_(status) {}
  ShadingStatus Status() const { return status_; }

private:
  ShadingStatus status_;
};

// Names the failure on standard error and notes its reason for the caller (failure_note.h).
void ReportFailure(const char* entryName, const char* message) noexcept;

// Runs the body of an exported function: 0 when it completes, else the failure's status, with the
// failure named on standard error. No exception leaves it.
template <typename Body>
int RunExported(const char* entryName, Body&& body) noexcept {
  try {
    body();
    return 0;
  } catch (const ShadingFailure& failure) {
    ReportFailure(entryName, failure.what());
    return static_cast<int>(failure.Status());
  } catch (const std::exception& error) {
    ReportFailure(entryName, error.what());
  } catch (...) {
    ReportFailure(entryName, "unexpected failure");
  }
  return static_cast<int>(ShadingStatus::Internal);
}

}  // namespace qor::shading
