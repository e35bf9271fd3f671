#include "dbinterface/pane_spectrum_validation.h"

#include <gtest/gtest.h>

#include <functional>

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

const automation::ExpectedError kPaneInvalid{
    0x80040205, "The spectral data of this pane is invalid. The values may be unphysical.", "QOR database manager"};
const automation::ExpectedError kSubstrateInvalid{
    0x80040206, "The spectral data of the subtrate of this pane is invalid. The values may be unphysical.",
    "QOR database manager"};
const automation::ExpectedError kNotTheSameWavelengths{
    0x80040207, "Data for this pane and its substrate are not given at identical wavelengths.", "QOR database manager"};

const char kDropQuestion[] = "\r\n\r\nDo you want to save this pane (LOW-E.LOF) without saving the substrate data?";
const char kForAllQuestion[] = "Do you want to ignore the substrate for other files with incompatible substrate data?";

// A coated pane at 500 and 600 nm on a clear substrate at the same points.
std::shared_ptr<GlazingData> CoatedPane() {
  auto pane = SpectralPane("LOW-E.LOF", Nanometres, {{500, 0.7f, 0.1f, 0.2f}, {600, 0.72f, 0.09f, 0.18f}});
  AttachSubstrate(pane, "CLEAR.LOF", SpectrumOf(Nanometres, {{500, 0.9f, 0.08f, 0.08f}, {600, 0.9f, 0.08f, 0.08f}}));
  return pane;
}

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
    auto pane = SpectralPane("pane", c.unit,
                             {{c.unit == Nanometres ? 400.0f : 0.4f, 0.5f, 0.1f, 0.1f}, {c.wl, 0.5f, 0.1f, 0.1f}});
    c.change(*pane->SpectralData());
    bool ignore = false;
    if (c.valid) {
      EXPECT_NO_THROW(ValidatePaneSpectralData(*pane, ignore)) << c.wl;
    } else {
      EXPECT_TRUE(Raises([&] { ValidatePaneSpectralData(*pane, ignore); }, kPaneInvalid)) << c.wl;
    }
  }
  // A faulty pane is refused whatever the user chose about substrates; a record without a spectrum passes.
  auto faulty = CoatedPane();
  faulty->SpectralData()->SetRb(1, 1.5f);
  bool ignore = true;
  EXPECT_TRUE(Raises([&] { ValidatePaneSpectralData(*faulty, ignore); }, kPaneInvalid));
  GlazingData bare;
  EXPECT_NO_THROW(ValidatePaneSpectralData(bare, ignore));
  EXPECT_TRUE(boxes->Boxes().empty());
}

TEST(PaneSpectrumValidation, ASubstrateAtTheSameWavelengthsInAnyUnitPassesWithoutAQuestion) {
  ui::ScopedRecordingPresenter boxes;
  // Micrometres against nanometres, at wavelengths where a single holds few decimals, and a substrate
  // half a thousandth of a nanometre off.
  auto pane = SpectralPane(
      "pane", Micrometres,
      {{0.3f, 0.5f, 0.1f, 0.1f}, {2.5f, 0.5f, 0.1f, 0.1f}, {25.0f, 0, 0.9f, 0.1f}, {50.03f, 0, 0.9f, 0.1f}});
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
    EXPECT_TRUE(pane->HasSubstrate());
    EXPECT_EQ(pane->SubstrateFilename(), "CLEAR.LOF");
    EXPECT_TRUE(pane->with_and_without_film());
    EXPECT_FALSE(ignore);
  }
}

TEST(PaneSpectrumValidation, YesDropsTheSubstrateAndASecondYesDropsEveryLaterOneWithoutAsking) {
  ui::ScopedRecordingPresenter boxes;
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
  auto fitting = CoatedPane();
  ValidatePaneSpectralData(*fitting, ignore);
  EXPECT_TRUE(fitting->HasSubstrate());
  EXPECT_TRUE(boxes->Boxes().empty());
}

}  // namespace
}  // namespace qor::dbm
