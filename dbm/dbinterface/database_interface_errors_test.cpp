/*
 * Pins the numbers, texts and source that callers can observe, first through the plain lookup and
 * then through the raise. Most expectations are literals, so renumbering a constant or rewording a
 * text fails here.
 */
#include "dbinterface/database_interface_errors.h"

#include <gtest/gtest.h>

#include "automation/expect_error.h"
#include "records/program_names.h"

namespace qor::dbm {
namespace {

TEST(DatabaseInterfaceErrors, EveryNumberHasItsText) {
  // The first seven rows are offsets 513 to 519: 513 is 201 hex, which gives 0x80040201. The last
  // three have no text: 520 is declared without one, 512 lies just below the first entry, and 13
  // lacks the interface-error base.
  const std::pair<ErrorNumber, const char*> texts[] = {
      {0x80040201, "Data retrieval failed."},
      {0x80040202, "Unable to retrieve this data from this database."},
      {0x80040203, "Unable to write this data from this database."},
      {0x80040204, "This record already exists."},
      {0x80040205, "The spectral data of this pane is invalid. The values may be unphysical."},
      {0x80040206, "The spectral data of the subtrate of this pane is invalid. The values may be unphysical."},
      {0x80040207, "Data for this pane and its substrate are not given at identical wavelengths."},
      {InterfaceError(520), "An unhandled error occured in QOR database manager."},
      {InterfaceError(512), "An unhandled error occured in QOR database manager."},
      {13, "An unhandled error occured in QOR database manager."},
  };
  for (const auto& [number, text] : texts) EXPECT_EQ(ErrorMessage(number), text) << std::hex << number;
}

TEST(DatabaseInterfaceErrors, RaiseErrorUnlessRaisesTheNumberWithItsTextFromTheProduct) {
  // Must return quietly: an exception here would fail the test.
  RaiseErrorUnless(true, kRecordExists);
  EXPECT_TRUE(automation::Raises([] { RaiseErrorUnless(false, kRecordExists); },
                                 {0x80040204, "This record already exists.", "QOR database manager"}));
  // A number without a text is still raised unchanged; only its description falls back.
  EXPECT_TRUE(automation::Raises([] { RaiseErrorUnless(false, InterfaceError(530)); },
                                 {InterfaceError(530), "An unhandled error occured in QOR database manager.", kProductName}));
}

}  // namespace
}  // namespace qor::dbm
