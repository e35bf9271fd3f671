#pragma once
// SashsetClass.Sashset: one window-frame record on its way from one product database into another.
// Created by class identifier (kSashsetClassId). Writes check the value and refuse a bad one with a
// numbered error, keeping the old value.
//
// A new record has UValue and Width 999, FrameID 0, empty texts and an empty Picture.
// Checks: Name, FrameType, Info, Group and Supplier have at most 50 characters of the automation string,
// ProductName at most 255 (kTextTooLong); UValue and Width must be greater than 0, NaN fails
// (kValueNotPositive).

#include <any>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "automation/automation_error.h"
#include "automation/object.h"

namespace qor::SashsetClass {

inline constexpr std::string_view kSashsetClassId = "{BF9622A3-FB86-4383-9048-E1ACDBE96C4A}";

inline constexpr char kSashsetSource[] = "Sashset Class";
inline constexpr automation::ErrorNumber kTextTooLong = automation::InterfaceError(0x201);
inline constexpr automation::ErrorNumber kValueNotPositive = automation::InterfaceError(0x202);
inline constexpr std::size_t kMaxTextLength = 50;
inline constexpr std::size_t kMaxProductNameLength = 255;

class Sashset : public automation::Object {
public:
  virtual std::int32_t FrameID() const = 0;
  virtual void SetFrameID(std::int32_t value) = 0;
  virtual std::string Name() const = 0;
  virtual void SetName(const std::string& value) = 0;
  virtual std::string ProductName() const = 0;
  virtual void SetProductName(const std::string& value) = 0;
  virtual double UValue() const = 0;
  virtual void SetUValue(double value) = 0;
  virtual double Width() const = 0;
  virtual void SetWidth(double value) = 0;
  virtual std::string FrameType() const = 0;
  virtual void SetFrameType(const std::string& value) = 0;
  // Whatever value it is given, unchanged (a number, a text, bytes, an object reference); a read returns
  // a copy of the stored value.
  virtual std::any Picture() const = 0;
  virtual void SetPicture(const std::any& value) = 0;
  virtual std::string Info() const = 0;
  virtual void SetInfo(const std::string& value) = 0;
  virtual std::string Group() const = 0;
  virtual void SetGroup(const std::string& value) = 0;
  virtual std::string Supplier() const = 0;
  virtual void SetSupplier(const std::string& value) = 0;
};

}  // namespace qor::SashsetClass
