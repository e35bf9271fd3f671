/*
 * Keeps a shading record in memory: plain fields behind reads and writes, and a flat block of 32
 * optical values addressed by four indexes that start at 1. A checked write runs its value through
 * a helper that throws before the assignment, so a refused value leaves the field as it was.
 * Failed property checks carry the record's own source name, while a bad index or a failed
 * rounding carries the project name. The constructor fills the record through the same writes, so
 * first values obey the same rules as later ones.
 */
#include <array>

#include "automation/long_conversion.h"
#include "automation/property_check.h"
#include "umbraset/umbraset.h"
#include "umbraset_factories.h"

namespace qor::UmbrasetClass {
namespace {

// One checker serves all records. It is built on the first call, and the language makes that
// initialisation happen once even when threads race for it.
const automation::PropertyChecker& Checks() {
  static const automation::PropertyChecker checker(
      kUmbrasetSource, {{kValueNotPositive, "This property should have a positive value."},
                        {kValueNegative, "This property should have a zero or a positive value."}});
  return checker;
}

// Hands back the caller's own string, so the write copies it only after the check has let it
// through. A refusal leaves by exception, before the field is touched.
const std::string& CheckedText(const std::string& value) {
  Checks().CheckText(value, kMaxTextLength, kTextTooLong);
  return value;
}

// A value below 0, or one that is not a number, raises the number; 0 passes.
double NotNegative(double value, automation::ErrorNumber number) {
  // The test is value >= 0 and not a refusal of value < 0, because every ordered comparison with
  // NaN is false: NaN fails this form but would pass the other. The number only selects the error;
  // the bound is 0 for both numbers.
  Checks().CheckProperty(value >= 0, number);
  return value;
}

// Position of a cell in the block of optical values, the spectrum varying fastest.
std::size_t Cell(spectrum band, OpticalPropertyType opt_type, side SlatSide, ScatteringType scattering) {
  // The enumerations have a fixed 32-bit type, so a caller can pass a value without an enumerator;
  // the casts expose the raw index for the range check.
  const auto s = static_cast<std::int32_t>(band);
  const auto t = static_cast<std::int32_t>(opt_type);
  const auto d = static_cast<std::int32_t>(SlatSide);
  const auto c = static_cast<std::int32_t>(scattering);
  // Each index is checked by itself, because a wrong one can still give a position inside the
  // block: band 5 with 1, 1, 1 would give 4, the cell of band 1 with opt_type 2.
  if (s < 1 || s > 4 || t < 1 || t > 2 || d < 1 || d > 2 || c < 1 || c > 2) {
    throw automation::PlatformError(automation::kSubscriptOutOfRange, kProjectSource);
  }
  // The weights are the products of the sizes before them: 4 bands, then 2, 2 and 2. For vis,
  // Refl, Slatback, BD (3, 2, 2, 2) this is 2 + 4 + 8 + 16 = 30; the largest indexes give 31.
  return static_cast<std::size_t>((s - 1) + 4 * (t - 1) + 8 * (d - 1) + 16 * (c - 1));
}

// The class is final, so the virtual writes called in its constructor are the ones defined here.
class UmbrasetObject final : public Umbraset {
public:
  // The first values go through the writes, in the order of the interface, then every optical cell.
  UmbrasetObject() {
    SetAngle(0);
    SetAppearance("");
    SetCoatedSide("Neither");
    SetConductivity(0);
    SetCrownHeight(0);
    SetEb(0);
    SetEf(0);
    SetGroup("");
    SetInfo("");
    SetMaterial("");
    SetMeasured(false);
    SetName("");
    SetOrientation(ShadingOrientation::horizontal);
    SetPermeability(0);
    SetPitch(50);
    SetPosition(ShadingPosition::InternalExternalIntegral);
    SetProductname("");
    SetProductType(ShadingType::SlattedBlind);
    SetReference("");
    SetShadingId(0);
    SetSingle_layer(false);
    // A new record has no spectrum, so readers of SpectralData must be ready for null.
    SetSpectralData(nullptr);
    SetSupplier("");
    SetThickness(1);
    SetTIR(0);
    SetWavelengthUnit(1);
    SetWidth(50);
    SetQOR_Frozen(false);
    // The loops run from 1 because Cell refuses 0; the 4 * 2 * 2 * 2 passes reach each of the 32
    // cells once.
    for (std::int32_t s = 1; s <= 4; ++s) {
      for (std::int32_t t = 1; t <= 2; ++t) {
        for (std::int32_t d = 1; d <= 2; ++d) {
          for (std::int32_t c = 1; c <= 2; ++c) {
            SetOpticalProperty(spectrum{s}, OpticalPropertyType{t}, side{d}, ScatteringType{c}, 0);
          }
        }
      }
    }
  }

  double OpticalProperty(spectrum band, OpticalPropertyType opt_type, side SlatSide,
                         ScatteringType scattering) const override {
    return optical_[Cell(band, opt_type, SlatSide, scattering)];
  }
  void SetOpticalProperty(spectrum band, OpticalPropertyType opt_type, side SlatSide,
                          ScatteringType scattering, double value) override {
    // Cell throws on a bad index before anything is stored. The value itself is not checked, so
    // negative numbers and NaN are kept.
    optical_[Cell(band, opt_type, SlatSide, scattering)] = value;
  }

  std::int32_t Angle() const override { return angle_; }
  void SetAngle(std::int32_t value) override { angle_ = value; }
  std::string Appearance() const override { return appearance_; }
  void SetAppearance(const std::string& value) override { appearance_ = CheckedText(value); }
  std::string CoatedSide() const override { return coatedSide_; }
  // Stored without CheckedText, so the 50-character limit does not apply here.
  void SetCoatedSide(const std::string& value) override { coatedSide_ = value; }
  double Conductivity() const override { return conductivity_; }
  void SetConductivity(double value) override { conductivity_ = NotNegative(value, kValueNotPositive); }
  double CrownHeight() const override { return crownHeight_; }
  // Takes any number, negative and NaN included, unlike the other measures that go through
  // NotNegative.
  void SetCrownHeight(double value) override { crownHeight_ = value; }
  double Eb() const override { return eb_; }
  void SetEb(double value) override { eb_ = NotNegative(value, kValueNegative); }
  double Ef() const override { return ef_; }
  void SetEf(double value) override { ef_ = NotNegative(value, kValueNegative); }
  std::string Group() const override { return group_; }
  void SetGroup(const std::string& value) override { group_ = CheckedText(value); }
  std::string Info() const override { return info_; }
  void SetInfo(const std::string& value) override { info_ = CheckedText(value); }
  std::string Material() const override { return material_; }
  void SetMaterial(const std::string& value) override { material_ = CheckedText(value); }
  bool Measured() const override { return measured_; }
  void SetMeasured(bool value) override { measured_ = value; }
  std::string Name() const override { return name_; }
  void SetName(const std::string& value) override { name_ = CheckedText(value); }
  ShadingOrientation Orientation() const override { return orientation_; }
  void SetOrientation(ShadingOrientation value) override { orientation_ = value; }
  double Permeability() const override { return permeability_; }
  void SetPermeability(double value) override { permeability_ = NotNegative(value, kValueNegative); }
  double Pitch() const override { return pitch_; }
  void SetPitch(double value) override { pitch_ = NotNegative(value, kValueNotPositive); }
  ShadingPosition Position() const override { return position_; }
  void SetPosition(ShadingPosition value) override { position_ = value; }
  std::string Productname() const override { return productname_; }
  void SetProductname(const std::string& value) override { productname_ = CheckedText(value); }
  ShadingType ProductType() const override { return productType_; }
  void SetProductType(ShadingType value) override { productType_ = value; }
  std::string Reference() const override { return reference_; }
  void SetReference(const std::string& value) override { reference_ = CheckedText(value); }
  std::int32_t ShadingId() const override { return shadingId_; }
  void SetShadingId(std::int32_t value) override { shadingId_ = value; }
  bool Single_layer() const override { return singleLayer_; }
  void SetSingle_layer(bool value) override { singleLayer_ = value; }
  // The returned pointer shares ownership: a change made through it shows in the record, and the
  // spectrum outlives the record while a caller holds it.
  std::shared_ptr<UmbrasetClass::SpectralData> SpectralData() const override { return spectralData_; }
  void SetSpectralData(std::shared_ptr<UmbrasetClass::SpectralData> value) override {
    spectralData_ = std::move(value);
  }
  std::string Supplier() const override { return supplier_; }
  void SetSupplier(const std::string& value) override { supplier_ = CheckedText(value); }
  double Thickness() const override { return thickness_; }
  void SetThickness(double value) override { thickness_ = NotNegative(value, kValueNotPositive); }
  double TIR() const override { return tir_; }
  void SetTIR(double value) override { tir_ = NotNegative(value, kValueNegative); }
  double WavelengthUnit() const override { return wavelengthUnit_; }
  void SetWavelengthUnit(double value) override {
    // Only a whole 32-bit number is kept, so a read can differ from what was written: 1.6 reads
    // back as 2. A value that cannot be converted throws before the assignment.
    wavelengthUnit_ = automation::RoundToLong(value, kProjectSource);
  }
  double Width() const override { return width_; }
  void SetWidth(double value) override { width_ = NotNegative(value, kValueNotPositive); }
  bool QOR_Frozen() const override { return frozen_; }
  void SetQOR_Frozen(bool value) override { frozen_ = value; }

private:
  // Sized for the largest position that Cell returns, 31; a change to the index ranges there must
  // change this size too.
  std::array<double, 32> optical_{};
  std::int32_t angle_ = 0;
  std::string appearance_;
  std::string coatedSide_;
  double conductivity_ = 0;
  double crownHeight_ = 0;
  double eb_ = 0;
  double ef_ = 0;
  std::string group_;
  std::string info_;
  std::string material_;
  bool measured_ = false;
  std::string name_;
  // The empty braces give 0, which is no enumerator; the constructor replaces it before a caller
  // can read it.
  ShadingOrientation orientation_{};
  double permeability_ = 0;
  double pitch_ = 0;
  ShadingPosition position_{};
  std::string productname_;
  ShadingType productType_{};
  std::string reference_;
  std::int32_t shadingId_ = 0;
  bool singleLayer_ = false;
  std::shared_ptr<UmbrasetClass::SpectralData> spectralData_;
  std::string supplier_;
  double thickness_ = 0;
  double tir_ = 0;
  std::int32_t wavelengthUnit_ = 0;
  double width_ = 0;
  bool frozen_ = false;
};

}  // namespace

// Every call makes a separate record that the caller owns. The class table refers to this function
// by address, so its signature must stay that of a creator.
std::unique_ptr<automation::Object> NewUmbraset() { return std::make_unique<UmbrasetObject>(); }

}  // namespace qor::UmbrasetClass
