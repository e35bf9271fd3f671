/*
 * One table of numbers and texts, bound to the product name, serves both the text lookup and the
 * conditional raise, so the two agree; DatabaseInterfaceError bypasses it for errors worded by
 * their raiser.
 */
#include "dbinterface/database_interface_errors.h"

#include "automation/property_check.h"
#include "records/program_names.h"

namespace qor::dbm {
namespace {

const automation::PropertyChecker& Texts() {
  // Built on the first call and shared by later ones. Numbers from kRecordNotFound up have no
  // entry, so ErrorMessage gives them the general text.
  static const automation::PropertyChecker texts(
      kProductName,
      {{kDataRetrievalFailed, "Data retrieval failed."},
       {kUnableToRetrieve, "Unable to retrieve this data from this database."},
       {kUnableToWrite, "Unable to write this data from this database."},
       {kRecordExists, "This record already exists."},
       {kPaneSpectrumInvalid, "The spectral data of this pane is invalid. The values may be unphysical."},
       {kSubstrateSpectrumInvalid,
        "The spectral data of the subtrate of this pane is invalid. The values may be unphysical."},
       {kWavelengthsDiffer, "Data for this pane and its substrate are not given at identical wavelengths."}});
  return texts;
}

}  // namespace

std::string ErrorMessage(ErrorNumber number) { return Texts().PropertyErrorText(number); }

void RaiseErrorUnless(bool condition, ErrorNumber number) { Texts().CheckProperty(condition, number); }

// Returns the error without throwing it; the throw is left to the caller.
automation::AutomationError DatabaseInterfaceError(ErrorNumber number, std::string description) {
  return automation::AutomationError(number, std::move(description), kProductName);
}

}  // namespace qor::dbm
