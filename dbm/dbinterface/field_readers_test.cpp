/*
 * Checks the field readers on Null, on ordinary conversions and at the limit of a single.
 */
#include "dbinterface/field_readers.h"

#include <gtest/gtest.h>

#include "ado/ado_error.h"

namespace qor::dbm {
namespace {

TEST(FieldReaders, NullReadsAsEmptyOrZeroAndOtherValuesConvert) {
  const ado::Variant null;
  EXPECT_EQ(FieldAsString(null), "");
  EXPECT_EQ(FieldAsDouble(null), 0.0);
  EXPECT_EQ(FieldAsLong(null), 0);
  EXPECT_EQ(FieldAsString(ado::Variant(0.1)), "0.1");
  EXPECT_EQ(FieldAsString(ado::Variant::FromSingle(4.1f)), "4.1");
  EXPECT_EQ(FieldAsDouble(ado::Variant("1.5")), 1.5);
  EXPECT_EQ(FieldAsLong(ado::Variant(2.5)), 2);  // half to even
  // A decimal comma is refused, not read as 1 or 15.
  EXPECT_THROW(FieldAsDouble(ado::Variant("1,5")), ado::Error);
  // The largest single is about 3.4028e38, so -3.4e38 still fits; the limit is on the size,
  // whatever the sign.
  EXPECT_EQ(FieldAsSingle(ado::Variant(-3.4e38)), -3.4e38f);
  try {
    FieldAsSingle(ado::Variant(1e39));  // no single holds it: not a silent infinity
    ADD_FAILURE() << "no overflow";
  } catch (const ado::Error& error) {
    EXPECT_EQ(error.Code(), ado::kOverflow);
  }
}

}  // namespace
}  // namespace qor::dbm
