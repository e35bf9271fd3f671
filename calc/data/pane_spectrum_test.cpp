#include "data/pane_spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "data/testing/table_test_support.h"
#include "test_database.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

// Rows of pane 5 that try every rule of reading: wavelengths that share their whole-number key (also
// at angles that share theirs, after the keys stopped ascending), keys that cannot be read (NULL, a
// text, infinite), values that are NULL, a text, a blob, infinite or beyond a single; and rows of
// other panes. ('0.25' is stored as the number, by the column's affinity.)
constexpr const char* kTrickyRows =
    "INSERT INTO Pane_spectral_data (PaneID, angle, wavelength, reflection_indoor, reflection_outdoor,"
    " transmission_outdoor) VALUES"
    " (5, 0, 500, 0.1, 0.2, 0.7), (5, 0, 500.9, 0.9, 0.9, 0.9), (5, 0, 501, 0.15, 0.25, 0.6),"
    " (5, 30.2, 500, 0.1, 0.1, 0.8), (5, 30.2, 501, 0.1, 0.1, 0.8), (5, 30.6, 500.5, 0.5, 0.5, 0.5),"
    " (5, 30.6, 502, 0.11, 0.12, 0.77), (5, -0.5, 400, 0.3, 0.3, 0.3), (5, 0.5, 400.5, 0.4, 0.4, 0.4),"
    " (5, 0, 600, NULL, 'x', 1e999), (5, 0, 601, '0.25', x'01', 0.5), (5, 0, 602, 0.1, 1e39, ''),"
    " (5, NULL, 300, 0.1, 0.1, 0.1), (5, 0, 'far', 0.1, 0.1, 0.1), (5, 'wide', 'far', 0.2, 0.2, 0.2),"
    " (5, 1e999, 800, 0.1, 0.1, 0.1), (6, 0, 500, 0.3, 0.3, 0.3), (4, 0, 300, 0.3, 0.3, 0.3);";

class PaneSpectrumRead : public ::testing::Test {
protected:
  PaneSpectrumRead() : file_(kTrickyRows), db_(file_.Path().string()), call_(db_), records_(&db_), rows_(&db_) {}

  qor::ui::ScopedRecordingPresenter boxes_;
  qor::dbbuild::TestDatabase file_;
  Database db_;
  CurrentCall call_;
  Data_recordTable records_;  // for the pane's record list
  Data_recordTable rows_;     // for its flat rows
};

std::string Text(const ColumnFault* fault) { return fault ? fault->Text() : "(none)"; }

// The flat rows are the pane's record list, row for row and value for value: the same rows merged,
// in the same order, with the same first unusable value of each.
TEST_F(PaneSpectrumRead, TheRowsAreThePanesRecordListValueForValue) {
  const std::optional<std::vector<Data_record*>> records = GetDataRecords(5, &records_);
  const std::optional<PaneSpectrum> spectrum = GetPaneSpectrum(5, &rows_);
  ASSERT_TRUE(records && spectrum);
  EXPECT_EQ(spectrum->paneId, 5);
  ASSERT_EQ(spectrum->rows.size(), records->size());
  // Merged: 500.9 nm into 500 nm, 30.6 degrees at 500.5 nm into 30.2 at 500, 0.5 degrees at 400.5 nm
  // into -0.5 at 400, and 'wide' at 'far' into 0 at 'far' (keys that cannot be read are 0).
  EXPECT_EQ(spectrum->rows.size(), 12u);
  for (std::size_t i = 0; i < records->size(); ++i) {
    const Data_record& record = *(*records)[i];
    const PaneSpectrumRow& row = spectrum->rows[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(row.angle, record.Angle());
    EXPECT_EQ(row.wavelength, record.Wavelength());
    EXPECT_EQ(row.reflectionIndoor, record.ReflectionIndoor());
    EXPECT_EQ(row.reflectionOutdoor, record.ReflectionOutdoor());
    EXPECT_EQ(row.transmissionOutdoor, record.TransmissionOutdoor());
    EXPECT_EQ(Text(row.firstUnusable.get()), Text(record.FirstUnusable()));
  }
  EXPECT_TRUE(boxes_->Boxes().empty());
}

// What the rows hold, as the rules of reading say: the row read first of a key, values as the
// singles they are stored as, and the first value of a row that cannot be used named as stored.
TEST_F(PaneSpectrumRead, RowsMergeByTheirKeysAndNameTheirFirstUnusableValue) {
  const std::optional<PaneSpectrum> spectrum = GetPaneSpectrum(5, &rows_);
  ASSERT_TRUE(spectrum);
  std::vector<std::string> keys;
  for (const PaneSpectrumRow& row : spectrum->rows)
    keys.push_back((row.angle ? std::to_string(std::lround(*row.angle * 10)) : "none") + "/" +
                   (row.wavelength ? std::to_string(std::lround(*row.wavelength * 10)) : "none"));
  // In the query's order: by angle, then wavelength, a NULL before the numbers, a text after them.
  EXPECT_EQ(keys, (std::vector<std::string>{"none/3000", "-5/4000", "0/5000", "0/5010", "0/6000", "0/6010", "0/6020",
                                            "0/none", "302/5000", "302/5010", "306/5020", "none/8000"}));
  const PaneSpectrumRow& first = spectrum->rows[2];
  EXPECT_EQ(first.reflectionOutdoor, static_cast<double>(0.2f));  // the row of 500 nm, not of 500.9 nm
  EXPECT_EQ(first.firstUnusable, nullptr);
  EXPECT_EQ(Text(spectrum->rows[4].firstUnusable.get()), "reflection_indoor NULL is not a number");
  EXPECT_EQ(spectrum->rows[4].transmissionOutdoor, std::nullopt);
  EXPECT_EQ(Text(spectrum->rows[5].firstUnusable.get()), "reflection_outdoor (binary data) is not a number");
  EXPECT_EQ(spectrum->rows[5].reflectionIndoor, 0.25);
  // 1e39 is beyond a single, as which the column stores it; the empty text after it is not named.
  EXPECT_EQ(Text(spectrum->rows[6].firstUnusable.get()), "reflection_outdoor inf is not a finite number");
  EXPECT_EQ(spectrum->rows[6].transmissionOutdoor, std::nullopt);
  // A place that cannot be read is no value, and names nothing.
  EXPECT_EQ(spectrum->rows[7].wavelength, std::nullopt);
  EXPECT_EQ(spectrum->rows[11].firstUnusable, nullptr);
}

TEST_F(PaneSpectrumRead, APaneWithoutRowsHasNoneAndAMissingTableNoSpectrum) {
  const std::optional<PaneSpectrum> none = GetPaneSpectrum(9, &rows_);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->rows.empty());
  EXPECT_TRUE(boxes_->Boxes().empty());
  EXPECT_FALSE(GetPaneSpectrum(5, nullptr));
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].text, "Data_recordTable not available");
}

}  // namespace
}  // namespace qor::calc
