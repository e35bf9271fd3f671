#pragma once
// UmbrasetClass.Umbraset: one shading-device record on its way from a spectral text file into a
// product database. Created by class identifier (kUmbrasetClassId); most writes check the value and
// refuse a bad one with a numbered error, keeping the old value.
//
// A new record holds zeros and empty texts, except Pitch 50, Width 50, Thickness 1, Orientation
// horizontal, Position InternalExternalIntegral, ProductType SlattedBlind, WavelengthUnit 1 and
// CoatedSide "Neither"; it has no spectrum.
//
// Checks: texts (Appearance, Group, Info, Material, Name, Productname, Reference, Supplier) have at most
// 50 characters of the automation string (kTextTooLong); Conductivity, Pitch, Thickness and Width
// (kValueNotPositive) and Eb, Ef, Permeability and TIR (kValueNegative) refuse values below 0 and NaN.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/object.h"
#include "umbraset/spectral_data.h"
#include "umbraset/umbraset_types.h"

namespace qor::UmbrasetClass {

class Umbraset : public automation::Object {
public:
  // The 4 x 2 x 2 x 2 optical values of the slats; an index outside its enumeration raises 9.
  virtual double OpticalProperty(spectrum band, OpticalPropertyType opt_type, side SlatSide,
                                 ScatteringType scattering) const = 0;
  virtual void SetOpticalProperty(spectrum band, OpticalPropertyType opt_type, side SlatSide,
                                  ScatteringType scattering, double value) = 0;

  virtual std::int32_t Angle() const = 0;
  virtual void SetAngle(std::int32_t value) = 0;
  virtual std::string Appearance() const = 0;
  virtual void SetAppearance(const std::string& value) = 0;
  virtual std::string CoatedSide() const = 0;
  virtual void SetCoatedSide(const std::string& value) = 0;
  virtual double Conductivity() const = 0;
  virtual void SetConductivity(double value) = 0;
  virtual double CrownHeight() const = 0;
  virtual void SetCrownHeight(double value) = 0;
  virtual double Eb() const = 0;
  virtual void SetEb(double value) = 0;
  virtual double Ef() const = 0;
  virtual void SetEf(double value) = 0;
  virtual std::string Group() const = 0;
  virtual void SetGroup(const std::string& value) = 0;
  virtual std::string Info() const = 0;
  virtual void SetInfo(const std::string& value) = 0;
  virtual std::string Material() const = 0;
  virtual void SetMaterial(const std::string& value) = 0;
  virtual bool Measured() const = 0;
  virtual void SetMeasured(bool value) = 0;
  virtual std::string Name() const = 0;
  virtual void SetName(const std::string& value) = 0;
  virtual ShadingOrientation Orientation() const = 0;
  virtual void SetOrientation(ShadingOrientation value) = 0;
  virtual double Permeability() const = 0;
  virtual void SetPermeability(double value) = 0;
  virtual double Pitch() const = 0;
  virtual void SetPitch(double value) = 0;
  virtual ShadingPosition Position() const = 0;
  virtual void SetPosition(ShadingPosition value) = 0;
  virtual std::string Productname() const = 0;
  virtual void SetProductname(const std::string& value) = 0;
  virtual ShadingType ProductType() const = 0;
  virtual void SetProductType(ShadingType value) = 0;
  virtual std::string Reference() const = 0;
  virtual void SetReference(const std::string& value) = 0;
  virtual std::int32_t ShadingId() const = 0;
  virtual void SetShadingId(std::int32_t value) = 0;
  virtual bool Single_layer() const = 0;
  virtual void SetSingle_layer(bool value) = 0;
  // The spectrum is shared with whoever else holds it; null is none.
  virtual std::shared_ptr<UmbrasetClass::SpectralData> SpectralData() const = 0;
  virtual void SetSpectralData(std::shared_ptr<UmbrasetClass::SpectralData> value) = 0;
  virtual std::string Supplier() const = 0;
  virtual void SetSupplier(const std::string& value) = 0;
  virtual double Thickness() const = 0;
  virtual void SetThickness(double value) = 0;
  virtual double TIR() const = 0;
  virtual void SetTIR(double value) = 0;
  // The unit code of the spectrum (WavelengthUnits), stored as a whole number: rounded to the nearest,
  // a half to the even neighbour; a value outside the 32-bit range (or NaN) raises 6.
  virtual double WavelengthUnit() const = 0;
  virtual void SetWavelengthUnit(double value) = 0;
  virtual double Width() const = 0;
  virtual void SetWidth(double value) = 0;
  virtual bool QOR_Frozen() const = 0;
  virtual void SetQOR_Frozen(bool value) = 0;
};

}  // namespace qor::UmbrasetClass
