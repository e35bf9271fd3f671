/*
 * Runs ValidatePaneSpectralData on panes of one to four points and checks for a normal return, a
 * raised fault or a substrate dropped from the record. A recording presenter takes the message
 * boxes: answers are queued before the call and the boxes are counted after it, so a question too
 * many fails a test as a wrong one does. The first tests spoil the pane's own points, the later
 * ones its substrate. In the last test the ignore flag is carried from call to call, so the order
 * of its steps matters.
 */
#include "dbinterface/pane_spectrum_validation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "automation/expect_error.h"
#include "dbinterface/testing/open_database.h"
#include "ui/message_box.h"

namespace qor::dbm {
namespace {

using automation::Raises;
using GlazingWavelengthUnit::Micrometres;
using GlazingWavelengthUnit::Nanometres;
using testing::AttachSubstrate;
using testing::SpectralPane;
using testing::SpectrumOf;

// The numbers and texts are written out here, so a change to either in the validation shows up as
// a failed test.
const automation::ExpectedError kPaneInvalid{
    0x80040205, "The spectral data of this pane is invalid. The values may be unphysical.", "QOR database manager"};
const automation::ExpectedError kSubstrateInvalid{
    0x80040206, "The spectral data of the subtrate of this pane is invalid. The values may be unphysical.",
    "QOR database manager"};
const automation::ExpectedError kNotTheSameWavelengths{
    0x80040207, "Data for this pane and its substrate are not given at identical wavelengths.", "QOR database manager"};

// Follows the fault's own description in the first question. It names LOW-E.LOF, so it fits only
// panes made by CoatedPane.
const char kDropQuestion[] = "\r\n\r\nDo you want to save this pane (LOW-E.LOF) without saving the substrate data?";
const char kForAllQuestion[] = "Do you want to ignore the substrate for other files with incompatible substrate data?";

// A coated pane at 500 and 600 nm on a clear substrate at the same points.
std::shared_ptr<GlazingData> CoatedPane() {
  // Each number passes the checks (the largest side sum is 0.7 + 0.2 = 0.9), so a test that spoils
  // one value knows which check must answer.
  auto pane = SpectralPane("LOW-E.LOF", Nanometres, {{500, 0.7f, 0.1f, 0.2f}, {600, 0.72f, 0.09f, 0.18f}});
  AttachSubstrate(pane, "CLEAR.LOF", SpectrumOf(Nanometres, {{500, 0.9f, 0.08f, 0.08f}, {600, 0.9f, 0.08f, 0.08f}}));
  return pane;
}

// Both wavelength limits are excluded: exactly 50 nm and exactly 100000 nm fail, while 50.5 and
// 99500 pass. The fractions include both their ends, 0 and 1.
TEST(PaneSpectrumValidation, ThePanesOwnPointsMustLieInTheRangeWithFractionsFromZeroToOne) {
  struct Case {
    std::int32_t unit;
    float wl;
    std::function<void(SpectralData&)> change;
    bool valid;
  };
  const auto none = [](SpectralData&) {};
  const Case cases[] = {
      {Nanometres, 50.0f, none, false},
      {Nanometres, 50.5f, none, true},
      {Nanometres, 100000.0f, none, false},
      {Nanometres, 99500.0f, none, true},
      {Micrometres, 0.04f, none, false},
      {Micrometres, 0.06f, none, true},
      {Micrometres, 100.0f, none, false},
      {Micrometres, 99.5f, none, true},
      {Nanometres, 500,
       [](SpectralData& s) {
         // The sides pass as well: Tf + Rf is 0 + 1 = 1 and Tf + Rb is 0 + 0 = 0. Tb = 1 has no
         // part in either sum.
         s.SetTf(0, 0);
         s.SetTb(0, 1);
         s.SetRf(0, 1);
         s.SetRb(0, 0);
       },
       true},
      {Nanometres, 500, [](SpectralData& s) { s.SetTf(0, 1.001f); }, false},
      {Nanometres, 500, [](SpectralData& s) { s.SetTb(0, 1.001f); }, false},
      {Nanometres, 500, [](SpectralData& s) { s.SetRf(0, 1.001f); }, false},
      {Nanometres, 500, [](SpectralData& s) { s.SetRb(0, 1.001f); }, false},
  };
  ui::ScopedRecordingPresenter boxes;
  for (const Case& c : cases) {
    // The first point is valid in either unit, so a bad wavelength stands at the second one and is
    // found only if the check goes past the first. The changes to fractions act on point 0.
    auto pane = SpectralPane("pane", c.unit,
                             {{c.unit == Nanometres ? 400.0f : 0.4f, 0.5f, 0.1f, 0.1f}, {c.wl, 0.5f, 0.1f, 0.1f}});
    c.change(*pane->SpectralData());
    bool ignore = false;
    if (c.valid) {
      EXPECT_NO_THROW(ValidatePaneSpectralData(*pane, ignore)) << c.wl;
    } else {
      // With Tf at 0.5 an Rf of 1.001 would break the side sum too, at 1.501. The general text
      // expected here holds only while the range check runs before the check that names the pane.
      EXPECT_TRUE(Raises([&] { ValidatePaneSpectralData(*pane, ignore); }, kPaneInvalid)) << c.wl;
    }
  }
  // A faulty pane is refused whatever the user chose about substrates; a record without a spectrum passes.
  auto faulty = CoatedPane();
  // The second point's Rb is out of range. The pane's own checks run outside the try block, so the
  // ignore flag cannot swallow their fault.
  faulty->SpectralData()->SetRb(1, 1.5f);
  bool ignore = true;
  EXPECT_TRUE(Raises([&] { ValidatePaneSpectralData(*faulty, ignore); }, kPaneInvalid));
  // With no spectrum the validation returns at once, before it looks for a substrate.
  GlazingData bare;
  EXPECT_NO_THROW(ValidatePaneSpectralData(bare, ignore));
  EXPECT_TRUE(boxes->Boxes().empty());
}

// What the pane stores of a side, its transmittance and that side's reflectance, adds up to at most 1
// (within the 1e-6 by which two stored singles may round above their sum), and no wavelength comes
// twice, in either unit and in any order. Tb is not stored, so it is not added.
TEST(PaneSpectrumValidation, EachStoredSideSendsBackAtMostWhatItReceivesAndEachWavelengthComesOnce) {
  // The limit for a sum is 1.000001: 0.5 + 0.5000009 is accepted and 0.5 + 0.500002 is refused.
  // Wavelengths 0.0005 nm apart count as one, those 0.01 nm apart as two. The repeated 500 nm with
  // 400 nm between shows that comparing neighbours alone would not do.
  struct Case {
    std::int32_t unit;
    std::vector<SpectralRow> rows;
    std::string fault;  // after "The spectral data of pane "; empty: accepted
    // Most rows need no change. The one that does sets Tb to 0.95 beside an Rb of 0.5; adding Tb
    // would give 1.45, yet the pane must pass.
    std::function<void(SpectralData&)> change = [](SpectralData&) {};
  };
  const Case cases[] = {
      {Nanometres, {{400, 0.5f, 0.1f, 0.1f}, {500, 0.9f, 0.1f, 0.1f}}, ""},
      {Micrometres, {{0.3f, 0.5f, 0.1f, 0.1f}, {0.31f, 0.9f, 0.15f, 0.05f}},
       "is invalid: reflection_outdoor + transmission_outdoor 1.05 at 0.31 micrometres is more than 1."},
      {Nanometres, {{500, 0.6f, 0.1f, 0.45f}},
       "is invalid: reflection_indoor + transmission_outdoor 1.05 at 500 nm is more than 1."},
      {Nanometres, {{500, 0.5f, 0.5000009f, 0.5f}}, ""},
      {Nanometres, {{500, 0.5f, 0.5f, 0.500002f}},
       "is invalid: reflection_indoor + transmission_outdoor 1.000002 at 500 nm is more than 1."},
      {Nanometres, {{500, 0.05f, 0.1f, 0.5f}}, "", [](SpectralData& s) { s.SetTb(0, 0.95f); }},
      {Nanometres, {{500, 0.5f, 0.1f, 0.1f}, {400, 0.5f, 0.1f, 0.1f}, {500, 0.3f, 0.1f, 0.1f}},
       "holds the wavelength 500 nm more than once."},
      {Micrometres, {{0.3f, 0.5f, 0.1f, 0.1f}, {0.5f, 0.54f, 0.1f, 0.1f}, {0.5f, 0.3f, 0.1f, 0.1f}},
       "holds the wavelength 0.5 micrometres more than once."},
      {Nanometres, {{500, 0.5f, 0.1f, 0.1f}, {500.0005f, 0.5f, 0.1f, 0.1f}},
       "holds the wavelength 500 nm more than once."},
      {Nanometres, {{500, 0.5f, 0.1f, 0.1f}, {500.01f, 0.5f, 0.1f, 0.1f}}, ""},
  };
  ui::ScopedRecordingPresenter boxes;
  for (const Case& c : cases) {
    GlazingData pane;
    pane.Setfilename("pane");
    pane.SetWavelengthUnit(c.unit);
    // SpectrumOfRows gives Tf and Tb the same value, so a case that needs them to differ does so
    // through its change afterwards. No substrate is attached, which keeps the substrate checks
    // out of these cases.
    pane.SetSpectralData(SpectrumOfRows(c.rows));
    c.change(*pane.SpectralData());
    bool ignore = false;
    if (c.fault.empty()) {
      EXPECT_NO_THROW(ValidatePaneSpectralData(pane, ignore)) << c.rows.front().wl;
    } else {
      EXPECT_TRUE(Raises([&] { ValidatePaneSpectralData(pane, ignore); },
                         {0x80040205, "The spectral data of pane " + c.fault, "QOR database manager"}))
          << c.fault;
    }
  }
  EXPECT_TRUE(boxes->Boxes().empty());
}

// A substrate that the pane's source does not hold (the reader leaves it without identifier, name and
// spectrum) is named in the question.
TEST(PaneSpectrumValidation, ASubstrateThatTheSourceLacksIsNamedInTheQuestion) {
  ui::ScopedRecordingPresenter boxes;
  // A No makes the validation rethrow the substrate's fault, so its text can be checked both in
  // the exception and in the box.
  boxes->QueueAnswer(ui::IDNO);
  auto pane = SpectralPane("SUBGONE.DAT", Micrometres, {{0.5f, 0.7f, 0.1f, 0.2f}});
  // An empty name and no spectrum make the substrate look like one the reader could not find. The
  // message therefore takes the name from the pane's SubstrateFilename, set on the next line.
  AttachSubstrate(pane, "", nullptr);
  pane->SetSubstrateFilename("NOSUCH.DAT");
  bool ignore = false;
  const std::string lacked = "The substrate NOSUCH.DAT of this pane is not in its source.";
  EXPECT_TRUE(Raises([&] { ValidatePaneSpectralData(*pane, ignore); }, {0x80040207, lacked, "QOR database manager"}));
  // After a No to the first question the second one, about other files, is not asked.
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].text,
            lacked + "\r\n\r\nDo you want to save this pane (SUBGONE.DAT) without saving the substrate data?");
}

// Wavelengths are compared in nanometres after conversion, within 1e-3 nm. Near 50 micrometres
// neighbouring singles lie about 0.004 nm apart, wider than that tolerance, so the last point
// depends on how the conversion treats a stored single.
TEST(PaneSpectrumValidation, ASubstrateAtTheSameWavelengthsInAnyUnitPassesWithoutAQuestion) {
  ui::ScopedRecordingPresenter boxes;
  // Micrometres against nanometres, at wavelengths where a single holds few decimals, and a substrate
  // half a thousandth of a nanometre off.
  auto pane = SpectralPane(
      "pane", Micrometres,
      {{0.3f, 0.5f, 0.1f, 0.1f}, {2.5f, 0.5f, 0.1f, 0.1f}, {25.0f, 0, 0.9f, 0.1f}, {50.03f, 0, 0.9f, 0.1f}});
  // The first point is off by 0.0005 nm, within the tolerance. The last has an Rf of exactly 1,
  // the highest value allowed.
  AttachSubstrate(
      pane, "sub",
      SpectrumOf(
          Nanometres,
          {{300.0005f, 0.9f, 0.1f, 0.1f}, {2500, 0.9f, 0.1f, 0.1f}, {25000, 0, 0.1f, 0.1f}, {50030, 0, 1, 0.1f}}));
  bool ignore = false;
  ValidatePaneSpectralData(*pane, ignore);
  EXPECT_TRUE(pane->HasSubstrate());
  EXPECT_TRUE(pane->with_and_without_film());
  EXPECT_TRUE(boxes->Boxes().empty());
}

// The misfits are a point too few, a wavelength 0.01 nm off, no spectrum, and an Rf and a Tf of
// 1.2. A missing spectrum alone does not mark the substrate as lacking in the source, so that case
// expects the general text.
TEST(PaneSpectrumValidation, ASubstrateThatDoesNotFitIsKeptAndRefusedWhenTheUserSaysNo) {
  struct Case {
    std::function<void(GlazingData& substrate)> change;
    automation::ExpectedError fault;
  };
  const Case cases[] = {
      {[](GlazingData& s) {
         s.SetSpectralData(SpectrumOf(Nanometres, {{500, 0.9f, 0.08f, 0.08f}}));
       },
       kNotTheSameWavelengths},
      {[](GlazingData& s) { s.SpectralData()->Setwl(1, 600.01f); }, kNotTheSameWavelengths},
      {[](GlazingData& s) { s.SetSpectralData(nullptr); }, kNotTheSameWavelengths},
      {[](GlazingData& s) { s.SpectralData()->SetRf(1, 1.2f); }, kSubstrateInvalid},
      {[](GlazingData& s) { s.SpectralData()->SetTf(0, 1.2f); }, kSubstrateInvalid},
  };
  for (const Case& c : cases) {
    // A presenter for each case starts with no boxes, so the count of one below belongs to this
    // case alone.
    ui::ScopedRecordingPresenter boxes;
    boxes->QueueAnswer(ui::IDNO);
    auto pane = CoatedPane();
    c.change(*pane->SubstrateReference());
    bool ignore = false;
    EXPECT_TRUE(Raises([&] { ValidatePaneSpectralData(*pane, ignore); }, c.fault));
    ASSERT_EQ(boxes->Boxes().size(), 1u);
    const ui::Box box = boxes->Boxes()[0];
    EXPECT_EQ(box.text, c.fault.description + kDropQuestion);
    EXPECT_EQ(box.caption, "QOR Database Manager");
    EXPECT_EQ(box.Buttons(), (std::vector<int>{ui::IDYES, ui::IDNO}));
    EXPECT_EQ(box.DefaultButton(), ui::IDYES);
    EXPECT_EQ(box.BoxIcon(), ui::Icon::None);
    // The fields are cleared only after a Yes, so a refused pane still has its substrate, name and
    // film flag, and the flag for later files stays unset.
    EXPECT_TRUE(pane->HasSubstrate());
    EXPECT_EQ(pane->SubstrateFilename(), "CLEAR.LOF");
    EXPECT_TRUE(pane->with_and_without_film());
    EXPECT_FALSE(ignore);
  }
}

// Three rounds share one flag: Yes then No drops one substrate and leaves the flag false, Yes then
// Yes drops another and sets it, and the third round drops a substrate without a question.
TEST(PaneSpectrumValidation, YesDropsTheSubstrateAndASecondYesDropsEveryLaterOneWithoutAsking) {
  ui::ScopedRecordingPresenter boxes;
  // Builds a new pane for each call, because a Yes removes the substrate from the record it was
  // given. An Rf of 1.2 is the misfit.
  const auto misfit = [] {
    auto pane = CoatedPane();
    pane->SubstrateReference()->SpectralData()->SetRf(0, 1.2f);
    return pane;
  };
  bool ignore = false;
  boxes->QueueAnswer(ui::IDYES);
  boxes->QueueAnswer(ui::IDNO);
  auto first = misfit();
  ValidatePaneSpectralData(*first, ignore);
  EXPECT_FALSE(first->HasSubstrate());
  EXPECT_EQ(first->SubstrateFilename(), "");
  EXPECT_FALSE(first->with_and_without_film());
  EXPECT_FALSE(ignore);
  ASSERT_EQ(boxes->Boxes().size(), 2u);
  EXPECT_EQ(boxes->Boxes()[1].text, kForAllQuestion);
  EXPECT_EQ(boxes->Boxes()[1].Buttons(), (std::vector<int>{ui::IDYES, ui::IDNO}));

  // Clearing restarts the count, so the 2 expected below are the boxes of this round only.
  boxes->Clear();
  boxes->QueueAnswer(ui::IDYES);
  boxes->QueueAnswer(ui::IDYES);
  ValidatePaneSpectralData(*misfit(), ignore);  // asked again
  EXPECT_TRUE(ignore);
  EXPECT_EQ(boxes->Boxes().size(), 2u);

  boxes->Clear();
  auto later = misfit();
  ValidatePaneSpectralData(*later, ignore);
  EXPECT_FALSE(later->HasSubstrate());
  // The flag is read only once a substrate has failed its check, so a fitting substrate is kept
  // even while the flag is set.
  auto fitting = CoatedPane();
  ValidatePaneSpectralData(*fitting, ignore);
  EXPECT_TRUE(fitting->HasSubstrate());
  EXPECT_TRUE(boxes->Boxes().empty());
}

}  // namespace
}  // namespace qor::dbm
