/*
 * Checks the pane record through its public members: starting values, refused input, unit
 * conversion, the pairing of emissivity and source, list bounds, spectrum units, cloning, the
 * search for repeated ancestor names, and lifetime. Each test builds its own records, so none
 * depends on another. Refusals are tested by running a call inside Raises with the expected error
 * code, and several tests then read the record again to see what the call left behind.
 */
#include "glazing_data.h"

#include <functional>
#include <gtest/gtest.h>

#include "glazing_codes.h"
#include "testing/expected_errors.h"

namespace qor::dbm {
namespace {

using automation::Raises;
using testing::kInvalidArgument;
using testing::kNaN;
using testing::kOutOfRange;

// The emissivities are -1 and their sources 0, which agree as unknown, so EfExists and EbExists
// return false here instead of raising. The unit checks also pin code 0 to SI and to micrometres.
TEST(GlazingData, NewRecordHoldsTheMarkersAndZeros) {
  const GlazingData r;
  EXPECT_EQ(r.id(), -1);
  EXPECT_EQ(r.ef(), -1.0f);
  EXPECT_EQ(r.eb(), -1.0f);
  EXPECT_FALSE(r.EfExists());
  EXPECT_FALSE(r.EbExists());
  EXPECT_EQ(r.CoatingID(), -1);
  EXPECT_EQ(r.TfIR(), 0.0f);
  EXPECT_EQ(r.TbiR(), 0.0f);
  EXPECT_EQ(r.NFRC_id(), 0);
  EXPECT_EQ(r.unit(), UnitSystem::SI);
  EXPECT_EQ(r.WavelengthUnit(), GlazingWavelengthUnit::Micrometres);
  EXPECT_EQ(r.CoatedSide(), CoatedSideCode::NotSet);
  EXPECT_EQ(r.UsesCount(), 0u);
  EXPECT_EQ(r.AvailabilityCount(), 0u);
  EXPECT_EQ(r.StructureCount(), 0u);
  EXPECT_FALSE(r.HasSubstrate());
  EXPECT_EQ(r.SpectralData(), nullptr);
  EXPECT_EQ(r.Parent(), nullptr);
  EXPECT_FALSE(r.FileDate().has_value());
  EXPECT_EQ(r.filename(), "");
  EXPECT_FALSE(r.QOR_Frozen());
}

// The checked setters: 0 and positive values are kept, negative ones and NaN refused with 5.
TEST(GlazingData, CheckedSettersRefuseNegativeValuesAndKeepTheOldOne) {
  // One row per checked setter. Member function pointers fit the two function types directly; the
  // integer id needs lambdas that cast to and from float.
  struct Setter {
    const char* name;
    std::function<void(GlazingData&, float)> set;
    std::function<float(const GlazingData&)> get;
  };
  const Setter setters[] = {
      {"Thickness", &GlazingData::SetThickness, &GlazingData::Thickness},
      {"Conductivity", &GlazingData::SetConductivity, &GlazingData::Conductivity},
      {"TfIR", &GlazingData::SetTfIR, &GlazingData::TfIR},
      {"TbiR", &GlazingData::SetTbiR, &GlazingData::TbiR},
      {"ef", &GlazingData::Setef, &GlazingData::ef},
      {"eb", &GlazingData::Seteb, &GlazingData::eb},
      {"id", [](GlazingData& r, float v) { r.Setid(static_cast<std::int32_t>(v)); },
       [](const GlazingData& r) { return static_cast<float>(r.id()); }},
  };
  // A fresh record for each row keeps one setter's result from hiding another's.
  for (const Setter& s : setters) {
    GlazingData r;
    // Zero is the lowest value accepted, so it marks the edge of the check.
    s.set(r, 0);
    EXPECT_EQ(s.get(r), 0.0f) << s.name;
    s.set(r, 3);
    EXPECT_EQ(s.get(r), 3.0f) << s.name;
    EXPECT_TRUE(Raises([&] { s.set(r, -1.0f); }, kInvalidArgument)) << s.name;
    // The id is left out because its cast to an integer would turn -0.5 into 0, which is accepted,
    // and a NaN has no integer value to convert to.
    if (std::string(s.name) != "id") {
      EXPECT_TRUE(Raises([&] { s.set(r, -0.5f); }, kInvalidArgument)) << s.name;
      EXPECT_TRUE(Raises([&] { s.set(r, kNaN); }, kInvalidArgument)) << s.name;
    }
    // The 3 stored before the refused calls must still be there.
    EXPECT_EQ(s.get(r), 3.0f) << s.name;
  }
}

TEST(GlazingData, ConvertsThicknessAndConductivityBetweenUnitSystems) {
  GlazingData ip;
  ip.Setunit(UnitSystem::IP);
  ip.SetThickness(0.25f);
  ip.SetConductivity(0.5f);
  // 0.25 x 25.4 = 6.35 and, below, 0.5 x 1.7307 = 0.86535. Converted results are compared with a
  // float tolerance, unchanged ones exactly.
  EXPECT_FLOAT_EQ(ip.ConvertedThickness(UnitSystem::SI), 6.35f);
  EXPECT_EQ(ip.ConvertedThickness(UnitSystem::IP), 0.25f);
  EXPECT_FLOAT_EQ(ip.ConvertedConductivity(UnitSystem::SI), 0.86535f);

  // No unit is set, so this record relies on the default, SI, and exercises the division.
  GlazingData si;
  si.SetThickness(25.4f);
  si.SetConductivity(1.7307f);
  EXPECT_FLOAT_EQ(si.ConvertedThickness(UnitSystem::IP), 1.0f);
  EXPECT_FLOAT_EQ(si.ConvertedConductivity(UnitSystem::IP), 1.0f);
  // Code 2 is neither SI nor IP, so the value comes back as stored; further down, unit 7 does the
  // same from the record's side.
  EXPECT_EQ(si.ConvertedConductivity(2), 1.7307f);
  EXPECT_EQ(si.ConvertedConductivity(UnitSystem::SI), 1.7307f);
  si.Setunit(7);
  EXPECT_EQ(si.ConvertedThickness(UnitSystem::SI), 25.4f);
  EXPECT_EQ(si.Thickness(), 25.4f);  // the record is not changed
}

TEST(GlazingData, EmissivityAndItsSourceMustAgree) {
  GlazingData r;
  // Setef leaves the source at Unknown, so the record is inconsistent until the source is set as
  // well.
  r.Setef(0.84f);
  EXPECT_TRUE(Raises([&] { (void)r.EfExists(); }, kInvalidArgument));
  r.Setef_source(EmittanceSource::TextFile);
  EXPECT_TRUE(r.EfExists());
  // Had only the value been reset, the EfExists call below would raise instead of returning false.
  r.ResetEf();
  EXPECT_EQ(r.ef(), -1.0f);
  EXPECT_EQ(r.ef_source(), EmittanceSource::Unknown);
  EXPECT_FALSE(r.EfExists());

  r.Seteb_source(EmittanceSource::Material);  // a source without an emissivity
  EXPECT_TRUE(Raises([&] { (void)r.EbExists(); }, kInvalidArgument));
  r.Seteb(0.1f);
  EXPECT_TRUE(r.EbExists());
  r.ResetEb();
  EXPECT_FALSE(r.EbExists());
}

TEST(GlazingData, IndexedListsRaise9OutsideTheirRange) {
  GlazingData r;
  r.AddUse("first");
  r.AddUse("second");
  EXPECT_EQ(r.uses(1), "first");
  EXPECT_EQ(r.uses(2), "second");
  // With two uses, 0 and 3 lie just outside each end of the 1-based range.
  for (std::ptrdiff_t bad : {0, 3, -1}) EXPECT_TRUE(Raises([&] { r.uses(bad); }, kOutOfRange)) << bad;

  auto availability = std::make_shared<Availability>();
  r.AddAvailability(availability);
  EXPECT_EQ(r.Availability(1), availability);  // held, not copied
  EXPECT_TRUE(Raises([&] { r.Availability(2); }, kOutOfRange));

  r.AddStructure(std::make_shared<GlazingStructure>());
  r.AddStructure(std::make_shared<GlazingStructure>());
  // Layers count from 0, so with two of them index 2 is already past the end.
  EXPECT_TRUE(Raises([&] { r.structure(2); }, kOutOfRange));
  EXPECT_TRUE(Raises([&] { r.structure(-1); }, kOutOfRange));
}

TEST(GlazingData, LayersKeepTheirOrderAcrossClearing) {
  GlazingData r;
  // These three layers are there to be cleared; the ones added later must start again at index 0.
  for (int i = 0; i < 3; ++i) r.AddStructure(std::make_shared<GlazingStructure>());
  r.ClearStructures();
  EXPECT_EQ(r.StructureCount(), 0u);
  auto first = std::make_shared<GlazingStructure>();
  auto second = std::make_shared<GlazingStructure>();
  r.AddStructure(first);
  r.AddStructure(second);
  EXPECT_EQ(r.StructureCount(), 2u);
  EXPECT_EQ(r.structure(1), second);
  // Twenty more layers make the list grow, and the first must still be the same object at index 0.
  for (int i = 0; i < 20; ++i) r.AddStructure(std::make_shared<GlazingStructure>());
  EXPECT_EQ(r.StructureCount(), 22u);
  EXPECT_EQ(r.structure(0), first);
}

TEST(GlazingData, AttachedSpectrumTakesTheRecordsUnitOnce) {
  GlazingData r;
  r.SetWavelengthUnit(GlazingWavelengthUnit::Nanometres);
  auto spectrum = std::make_shared<SpectralData>();
  r.SetSpectralData(spectrum);
  EXPECT_EQ(r.SpectralData(), spectrum);
  EXPECT_EQ(spectrum->WavelengthUnit(), GlazingWavelengthUnit::Nanometres);
  // A later change of the record's unit must not reach a spectrum that is already attached.
  r.SetWavelengthUnit(GlazingWavelengthUnit::Micrometres);
  EXPECT_EQ(spectrum->WavelengthUnit(), GlazingWavelengthUnit::Nanometres);
  r.SetSpectralData(nullptr);
  EXPECT_EQ(r.SpectralData(), nullptr);
}

TEST(GlazingData, ShallowCloneCopiesValuesSharesRecordsAndClonesParts) {
  // Cloning a new record shows that -1 survives the copy, although Setid and Setef would refuse
  // it.
  const auto plain = GlazingData().ShallowClone();
  EXPECT_EQ(plain->id(), -1);
  EXPECT_EQ(plain->ef(), -1.0f);

  auto parent = std::make_shared<GlazingData>();
  auto r = std::make_shared<GlazingData>();
  r->SetParent(parent);
  r->SetLaminateMaterial("PVB");
  r->SetPrecalc_Rfuv(0.07f);
  r->SetPrecalc_Rbuv(0.08f);
  r->SetPrecalc_Rfsol(-1);
  r->SetWavelengthUnit(GlazingWavelengthUnit::Nanometres);
  r->SetSubstrateReference(std::make_shared<GlazingData>());
  r->AddUse("facade");
  auto availability = std::make_shared<Availability>();
  availability->SetRegion("EU");
  r->AddAvailability(availability);
  auto layer = std::make_shared<GlazingStructure>();
  layer->SetFileGlazingData(std::make_shared<GlazingData>());
  r->AddStructure(layer);
  auto spectrum = std::make_shared<SpectralData>();
  spectrum->Allocate(0);
  spectrum->SetTf(0, 0.5f);
  r->SetSpectralData(spectrum);
  // The record now says micrometres while its spectrum says nanometres, so the last unit check can
  // tell whether the clone's spectrum follows the record or the original spectrum.
  r->SetWavelengthUnit(GlazingWavelengthUnit::Micrometres);  // the spectrum keeps nanometres

  const auto clone = r->ShallowClone();
  EXPECT_EQ(clone->LaminateMaterial(), "PVB");
  EXPECT_EQ(clone->Precalc_Rfuv(), 0.07f);
  EXPECT_EQ(clone->Precalc_Rbuv(), 0.08f);
  EXPECT_EQ(clone->Precalc_Rfsol(), -1.0f);
  EXPECT_EQ(clone->Parent(), parent);
  EXPECT_EQ(clone->SubstrateReference(), r->SubstrateReference());
  EXPECT_EQ(clone->uses(1), "facade");
  // A different object with the same region: the availability record was cloned, not shared.
  EXPECT_NE(clone->Availability(1), availability);
  EXPECT_EQ(clone->Availability(1)->Region(), "EU");
  EXPECT_NE(clone->structure(0), layer);
  // The layer itself is new, but both layers point to one and the same pane record.
  EXPECT_EQ(clone->structure(0)->FileGlazingData(), layer->FileGlazingData());
  ASSERT_NE(clone->SpectralData(), nullptr);
  EXPECT_NE(clone->SpectralData(), spectrum);
  EXPECT_EQ(clone->SpectralData()->Tf(0), 0.5f);
  EXPECT_EQ(clone->SpectralData()->WavelengthUnit(), GlazingWavelengthUnit::Micrometres);

  // Clearing the clone's layers must leave the original's list alone, as each record has its own.
  clone->ClearStructures();
  EXPECT_EQ(r->StructureCount(), 1u);
}

TEST(GlazingData, EnsureNoAncestorLoopsComparesNamesWithoutCase) {
  auto grandparent = std::make_shared<GlazingData>();
  auto parent = std::make_shared<GlazingData>();
  auto child = std::make_shared<GlazingData>();
  grandparent->Setfilename("Clear5.LOF");
  parent->Setfilename("low-e.lof");
  child->Setfilename("CLEAR5.lof");
  // No parent is set yet, so there is nothing to compare with and the result is true.
  EXPECT_TRUE(child->EnsureNoAncestorLoops());
  parent->SetParent(grandparent);
  child->SetParent(parent);
  // The match is two steps up: CLEAR5.lof equals Clear5.LOF once case is ignored, while low-e.lof
  // in between does not.
  EXPECT_FALSE(child->EnsureNoAncestorLoops());
  child->Setfilename("film.lof");
  EXPECT_TRUE(child->EnsureNoAncestorLoops());
  // The walk goes from film.lof to low-e.lof to Clear5.LOF and back to film.lof, which is already
  // in the list.
  grandparent->SetParent(child);  // a true cycle ends at the first repeated name
  EXPECT_FALSE(child->EnsureNoAncestorLoops());
}

TEST(GlazingData, ParentAndChildDoNotKeepEachOtherAlive) {
  // Weak pointers watch the records without keeping them alive, so they can show whether the
  // block's end destroyed them.
  std::weak_ptr<GlazingData> parentSeen, substrateSeen;
  {
    auto parent = std::make_shared<GlazingData>();
    auto substrate = std::make_shared<GlazingData>();
    substrate->SetParent(parent);
    parent->SetSubstrateReference(substrate);
    auto layer = std::make_shared<GlazingStructure>();
    auto layerRecord = std::make_shared<GlazingData>();
    // This makes a second loop, parent to layer to layer record and back, beside the one through
    // the substrate.
    layerRecord->SetParent(parent);
    layer->SetFileGlazingData(layerRecord);
    parent->AddStructure(layer);
    parentSeen = parent;
    substrateSeen = substrate;
    EXPECT_EQ(substrate->Parent(), parent);
  }
  // If the link to the parent were a strong one, both loops would hold their records and these
  // checks would fail.
  EXPECT_TRUE(parentSeen.expired());
  EXPECT_TRUE(substrateSeen.expired());
}

}  // namespace
}  // namespace qor::dbm
