#pragma once
// The numbered errors of QOR_DatabaseInterface, offsets above the interface-error base, with the
// texts that ErrorMessage gives them; raised with the program's product name as source. The same
// offsets mean other things in the automation components: test a number together with its source.

#include <string>

#include "automation/automation_error.h"

namespace qor::dbm {

using automation::ErrorNumber;
using automation::InterfaceError;

inline constexpr ErrorNumber kDataRetrievalFailed = InterfaceError(513);         // 80040201 hex
inline constexpr ErrorNumber kUnableToRetrieve = InterfaceError(514);            // no operation raises it
inline constexpr ErrorNumber kUnableToWrite = InterfaceError(515);               // no operation raises it
inline constexpr ErrorNumber kRecordExists = InterfaceError(516);                // 80040204 hex
inline constexpr ErrorNumber kPaneSpectrumInvalid = InterfaceError(517);
inline constexpr ErrorNumber kSubstrateSpectrumInvalid = InterfaceError(518);
inline constexpr ErrorNumber kWavelengthsDiffer = InterfaceError(519);
// A record to delete is not there; raised with the deleting operation's own description.
inline constexpr ErrorNumber kRecordNotFound = InterfaceError(520);
// A database that cannot be opened whatever it holds: its file is not there, or another program holds
// it; raised by OpenDatabase as an ado::Error with this number, a description that says so and the
// product name as source. Nothing is known of the file's kind.
inline constexpr ErrorNumber kDatabaseUnavailable = InterfaceError(521);
// A database that no record can be stored in or deleted from, whatever the record: its file is
// read-only, or its folder is, where the log beside it must be made; raised as an ado::Error with this
// number, a description that names the database and the cause, and the product name as source.
inline constexpr ErrorNumber kDatabaseUnwritable = InterfaceError(522);

// The text of one of the numbers above that has one, letter for letter; for any other number
// "An unhandled error occured in " + the product name + ".".
std::string ErrorMessage(ErrorNumber number);

// Nothing when the condition holds; else raises the number with ErrorMessage(number) as description
// and the product name as source.
void RaiseErrorUnless(bool condition, ErrorNumber number);

// The error of the number with a description of the raiser's own and the product name as source.
automation::AutomationError DatabaseInterfaceError(ErrorNumber number, std::string description);

}  // namespace qor::dbm
