/*
 * Checks the behaviour of a spectrum through its public interface, on an object created by class
 * identifier as a client would create it. Each test starts with a new, unallocated spectrum from
 * the fixture. The refusal tests compare the error and, where arrays exist, often read the element
 * or count again to show that the failed call changed nothing.
 */
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "automation/create_object.h"
#include "automation/expect_error.h"
#include "automation/scoped_test_registry.h"
#include "umbraset/spectral_data.h"

namespace qor::UmbrasetClass {
namespace {

using automation::ExpectedError;
using automation::Raises;

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
const ExpectedError kSubscript{9, "Subscript out of range", "UmbrasetClass"};
const ExpectedError kBadWavelength{5, "Wavelength should be larger than zero.", "UmbrasetClass"};
const ExpectedError kBadValue{5, "Transmission and Reflection values should be between zero and 1.",
                              "UmbrasetClass"};

// Every column except the wavelengths, in enumerator order. The copy test relies on that order:
// entry c belongs in the caller's array c + 1.
constexpr SpectrumColumn kValueColumns[] = {
    SpectrumColumn::Tf_BB, SpectrumColumn::Tb_BB, SpectrumColumn::Rf_BB, SpectrumColumn::Rb_BB,
    SpectrumColumn::Tf_BD, SpectrumColumn::Tb_BD, SpectrumColumn::Rf_BD, SpectrumColumn::Rb_BD};

class SpectralDataTest : public ::testing::Test {
protected:
  // Declared before data_ because members are initialised in declaration order: the registry must
  // be in place when CreateObject looks up the class, and it is destroyed after the object.
  automation::ScopedTestRegistry registry_{{UMBRASET_LIBRARY}};
  std::shared_ptr<SpectralData> data_ = automation::CreateObject<SpectralData>(kSpectralDataClassId);
};

TEST_F(SpectralDataTest, AllocateMakesZeroedArraysAnewAndKeepsTheUnit) {
  SpectralData& d = *data_;
  EXPECT_EQ(d.WavelengthUnit(), ShadingUnit{0});
  d.SetWavelengthUnit(ShadingUnit::microns);
  // The argument is the highest index, not the count: 2 gives the indexes 0, 1 and 2.
  d.Allocate(2);
  EXPECT_EQ(d.count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d.wl(i), 0);
    for (SpectrumColumn c : kValueColumns) EXPECT_EQ(d.Value(c, i), 0);
  }
  d.Setwl(1, 400);
  d.SetRb_BD(2, 0.5);
  // Shrinking to one element discards the 400 stored at index 1, so reading that index now raises
  // 9, while the unit survives.
  d.Allocate(0);
  EXPECT_EQ(d.count(), 1);
  EXPECT_EQ(d.wl(0), 0);
  EXPECT_TRUE(Raises([&] { d.wl(1); }, kSubscript));
  EXPECT_EQ(d.WavelengthUnit(), ShadingUnit::microns);
}

TEST_F(SpectralDataTest, SizesThatCannotBeAllocatedKeepTheOldArrays) {
  SpectralData& d = *data_;
  d.Allocate(1);
  d.Setwl(1, 500);
  EXPECT_TRUE(Raises([&] { d.Allocate(-1); }, kSubscript));
  EXPECT_TRUE(Raises([&] { d.Allocate(std::numeric_limits<std::int32_t>::max()); },
                     {6, "Overflow", "UmbrasetClass"}));
  // Beyond ten million elements the arrays are not zero-filled (16 GB for two billion): error 7 at once.
  for (const std::int32_t size : {10'000'000, 2'000'000'000})
    EXPECT_TRUE(Raises([&] { d.Allocate(size); }, {7, "Out of memory", "UmbrasetClass"})) << size;
  EXPECT_EQ(d.count(), 2);
  EXPECT_EQ(d.wl(1), 500);
}

TEST_F(SpectralDataTest, NothingCanBeReadOrWrittenBeforeAllocate) {
  SpectralData& d = *data_;
  std::vector<double> a(4);
  EXPECT_TRUE(Raises([&] { d.count(); }, kSubscript));
  EXPECT_TRUE(Raises([&] { d.wl(0); }, kSubscript));
  // 0.5 is a valid value, so the error has to come from the index check and not from the range
  // test, which would raise 5.
  EXPECT_TRUE(Raises([&] { d.SetTf_BB(0, 0.5); }, kSubscript));
  EXPECT_TRUE(Raises([&] { d.ConvertedWl(0, ShadingUnit::microns); }, kSubscript));
  // One vector can stand in for all nine, because the count is asked for first and raises before
  // any array is touched.
  EXPECT_TRUE(
      Raises([&] { d.GetDataArrays(ShadingUnit::nanometers, a, a, a, a, a, a, a, a, a); }, kSubscript));
}

TEST_F(SpectralDataTest, WavelengthsMustBeLargerThanZero) {
  SpectralData& d = *data_;
  d.Allocate(0);
  d.Setwl(0, 350);
  EXPECT_EQ(d.wl(0), 350);
  // Negative zero compares equal to zero and so is not larger than it; NaN fails the comparison
  // too.
  for (double refused : {0.0, -0.0, -1.0, kNotANumber}) {
    EXPECT_TRUE(Raises([&] { d.Setwl(0, refused); }, kBadWavelength)) << refused;
    EXPECT_EQ(d.wl(0), 350);
  }
  // There is no lower limit beyond being positive, so even a tiny wavelength is stored exactly.
  d.Setwl(0, 1e-300);
  EXPECT_EQ(d.wl(0), 1e-300);
}

TEST_F(SpectralDataTest, TransmittancesAndReflectancesLieBetweenZeroAndOne) {
  SpectralData& d = *data_;
  d.Allocate(1);
  for (SpectrumColumn c : kValueColumns) {
    SCOPED_TRACE(static_cast<int>(c));
    // Both bounds are inclusive. 0.5 comes last on purpose: it is the value the refused writes
    // below must leave in place.
    for (double accepted : {1.0, 0.0, 0.5}) {
      d.SetValue(c, 1, accepted);
      EXPECT_EQ(d.Value(c, 1), accepted);
    }
    for (double refused : {1.0001, -0.0001, kNotANumber, 2.0}) {
      EXPECT_TRUE(Raises([&] { d.SetValue(c, 1, refused); }, kBadValue)) << refused;
      EXPECT_EQ(d.Value(c, 1), 0.5);
    }
  }
}

TEST_F(SpectralDataTest, IndexesOutsideTheArraysRaiseNine) {
  SpectralData& d = *data_;
  d.Allocate(2);
  // With indexes 0 to 2 valid, -1 and 3 are the nearest misses; the two extremes show that the
  // conversion to an unsigned position does not wrap into the valid range.
  for (std::int32_t index :
       {-1, 3, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
    EXPECT_TRUE(Raises([&] { d.wl(index); }, kSubscript)) << index;
    EXPECT_TRUE(Raises([&] { d.Setwl(index, 500); }, kSubscript)) << index;
    EXPECT_TRUE(Raises([&] { d.ConvertedWl(index, ShadingUnit::nanometers); }, kSubscript)) << index;
    for (SpectrumColumn c : kValueColumns) {
      EXPECT_TRUE(Raises([&] { d.Value(c, index); }, kSubscript)) << index;
      EXPECT_TRUE(Raises([&] { d.SetValue(c, index, 0.5); }, kSubscript)) << index;
    }
  }
  // One past Rb_BD, whose value is 8. Index 0 is valid here, so the refusal comes from the column
  // check.
  EXPECT_TRUE(Raises([&] { d.Value(SpectrumColumn{9}, 0); }, kSubscript));
}

TEST_F(SpectralDataTest, NamedAccessorsReachTheirOwnArrays) {
  SpectralData& d = *data_;
  d.Allocate(0);
  d.Setwl(0, 300);
  d.SetTf_BB(0, 0.11);
  d.SetTb_BB(0, 0.12);
  d.SetRf_BB(0, 0.13);
  d.SetRb_BB(0, 0.14);
  d.SetTf_BD(0, 0.21);
  d.SetTb_BD(0, 0.22);
  d.SetRf_BD(0, 0.23);
  d.SetRb_BD(0, 0.24);
  const double read[] = {d.wl(0),    d.Tf_BB(0), d.Tb_BB(0), d.Rf_BB(0), d.Rb_BB(0),
                         d.Tf_BD(0), d.Tb_BD(0), d.Rf_BD(0), d.Rb_BD(0)};
  // All nine values differ, so an accessor wired to a neighbouring column would show up as a
  // mismatch.
  const double written[] = {300, 0.11, 0.12, 0.13, 0.14, 0.21, 0.22, 0.23, 0.24};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(read[i], written[i]) << i;
}

TEST_F(SpectralDataTest, ConvertedWlChangesOnlyBetweenNanometresAndMicrons) {
  SpectralData& d = *data_;
  d.Allocate(0);
  d.Setwl(0, 500);
  struct Case {
    std::int32_t stored, asked;
    double expected;
  };
  // Each row is stored unit, asked unit, expected result for a stored 500. Only 1 to 2 (times
  // 0.001) and 2 to 1 (divided by 0.001) change it; the codes 0, 3 and -1 match neither pair and
  // pass the number through.
  const Case cases[] = {{1, 2, 0.5}, {1, 1, 500}, {2, 1, 500000}, {2, 2, 500}, {0, 1, 500},
                        {0, 2, 500}, {1, 0, 500}, {2, 3, 500},    {-1, 2, 500}};
  for (const Case& c : cases) {
    d.SetWavelengthUnit(ShadingUnit{c.stored});
    EXPECT_DOUBLE_EQ(d.ConvertedWl(0, ShadingUnit{c.asked}), c.expected) << c.stored << " to " << c.asked;
    // Neither relabelling the unit nor asking for a conversion alters the stored wavelength.
    EXPECT_EQ(d.wl(0), 500);
  }
}

TEST_F(SpectralDataTest, GetDataArraysCopiesIntoTheCallersArrays) {
  SpectralData& d = *data_;
  d.Allocate(1);
  d.SetWavelengthUnit(ShadingUnit::microns);
  d.Setwl(0, 0.3);
  d.Setwl(1, 2.5);
  for (int i = 0; i < 2; ++i) {
    // Gives each column and index its own value, at most 0.1 * 7 + 0.01 = 0.71, which stays inside
    // the accepted range.
    for (std::size_t c = 0; c < std::size(kValueColumns); ++c)
      d.SetValue(kValueColumns[c], i, 0.1 * c + 0.01 * i);
  }
  // Three elements for a spectrum of two: the third must keep -7, a value no column could hold,
  // which proves that copying stops at the count.
  std::vector<std::vector<double>> arrays(9, std::vector<double>(3, -7.0));
  const auto get = [&](ShadingUnit unit) {
    d.GetDataArrays(unit, arrays[0], arrays[1], arrays[2], arrays[3], arrays[4], arrays[5], arrays[6],
                    arrays[7], arrays[8]);
  };
  get(ShadingUnit::microns);
  // Stored and asked unit are the same, so no arithmetic takes place and exact comparison is
  // right.
  EXPECT_EQ(arrays[0], (std::vector<double>{0.3, 2.5, -7.0}));
  for (std::size_t c = 0; c < 8; ++c) {
    EXPECT_EQ(arrays[c + 1][0], 0.1 * c);
    EXPECT_EQ(arrays[c + 1][1], 0.1 * c + 0.01);
    EXPECT_EQ(arrays[c + 1][2], -7.0);
  }
  get(ShadingUnit::nanometers);
  // 0.3 / 0.001 may be off in the last digits, hence the tolerant comparison.
  EXPECT_DOUBLE_EQ(arrays[0][0], 300);
  EXPECT_DOUBLE_EQ(arrays[0][1], 2500);

  // An array too short for the spectrum: nothing is copied.
  std::vector<std::vector<double>> fresh(9, std::vector<double>(2, -7.0));
  // Only the last of the nine arrays is too short, so the eight before it would already be filled
  // if lengths were checked while copying.
  fresh[8].resize(1);
  EXPECT_TRUE(Raises(
      [&] {
        d.GetDataArrays(ShadingUnit::microns, fresh[0], fresh[1], fresh[2], fresh[3], fresh[4], fresh[5],
                        fresh[6], fresh[7], fresh[8]);
      },
      kSubscript));
  for (const std::vector<double>& array : fresh) {
    for (double value : array) EXPECT_EQ(value, -7.0);
  }
}

}  // namespace
}  // namespace qor::UmbrasetClass
