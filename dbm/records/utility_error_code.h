/*
 * Names error numbers as compile-time constants of the automation layer's ErrorNumber type, so
 * they can be passed wherever that type is taken. The values run from 1000 to 1007 and from 1012
 * to 1023.
 */
#pragma once
// The database manager's own error numbers (plain numbers, not offsets above the interface-error base).

#include "automation/automation_error.h"

namespace qor::dbm::UtilityErrorCode {

using automation::ErrorNumber;

inline constexpr ErrorNumber kInvalidAssertParameter = 1000;
inline constexpr ErrorNumber kInvalidSupplier = 1001;
inline constexpr ErrorNumber kInvalidCoatingName = 1002;
inline constexpr ErrorNumber kCoatedSideNotSet = 1003;
inline constexpr ErrorNumber kInvalidGlazingType = 1004;
inline constexpr ErrorNumber kNoVersionInfo = 1005;
inline constexpr ErrorNumber kInvalidGlazingIndex = 1006;
inline constexpr ErrorNumber kGlazingDataNothing = 1007;
// The count jumps here from 1007 to 1012, so a constant's place in the list does not give its
// number. These are separate constants, not an enumeration: each value is written out, and the
// compiler does not object to a number used twice.
inline constexpr ErrorNumber kExpectedToken = 1012;
inline constexpr ErrorNumber kExpectedNumber = 1013;
inline constexpr ErrorNumber kExpectedNumberOrStar = 1014;
inline constexpr ErrorNumber kExpectedEqualSign = 1015;
inline constexpr ErrorNumber kBackwardEmissivity = 1016;
inline constexpr ErrorNumber kInvalidUnit = 1017;
inline constexpr ErrorNumber kInvalidWavelength = 1018;
inline constexpr ErrorNumber kInvalidThickness = 1019;
inline constexpr ErrorNumber kInvalidConductivity = 1020;
inline constexpr ErrorNumber kMismatchedParentheses = 1021;
inline constexpr ErrorNumber kEmissivitiesNotSet = 1022;
inline constexpr ErrorNumber kNoIRData = 1023;

}  // namespace qor::dbm::UtilityErrorCode
