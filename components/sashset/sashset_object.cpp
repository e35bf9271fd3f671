// The component library Sashset: the frame record.

#include <array>

#include "automation/component_server.h"
#include "automation/property_check.h"
#include "sashset/sashset.h"

namespace qor::SashsetClass {
namespace {

const automation::PropertyChecker& Checks() {
  // Only the positive-value error has a fixed text. The message for kTextTooLong names the bound,
  // 50 or 255, so it comes from CheckText instead.
  static const automation::PropertyChecker checker(
      kSashsetSource, {{kValueNotPositive, "This property should have a positive value."}});
  return checker;
}

// Hands back the caller's own reference, so the result must be copied before the argument goes
// away, as the setters do.
const std::string& CheckedText(const std::string& value, std::size_t maxLength = kMaxTextLength) {
  Checks().CheckText(value, maxLength, kTextTooLong);
  return value;
}

// Greater than 0; a value that is not a number fails.
double Positive(double value) {
  // The comparison is written so that NaN, which compares false, fails. Testing for value <= 0 and
  // refusing that would let NaN through. Infinity passes.
  Checks().CheckProperty(value > 0, kValueNotPositive);
  return value;
}

// Holds the record's values. Each checked setter runs its check before the assignment, so a
// refused value throws while the member still has its old content.
class SashsetObject final : public Sashset {
public:
  // The first values go through the writes, in the order of the interface.
  SashsetObject() {
    // These virtual calls reach this class's own setters even during construction. A first value
    // that broke a check would make creation fail.
    SetFrameID(0);
    SetName("");
    SetProductName("");
    SetUValue(999);
    SetWidth(999);
    SetFrameType("");
    SetPicture(std::any());
    SetInfo("");
    SetGroup("");
    SetSupplier("");
  }

  std::int32_t FrameID() const override { return frameId_; }
  void SetFrameID(std::int32_t value) override { frameId_ = value; }
  std::string Name() const override { return name_; }
  void SetName(const std::string& value) override { name_ = CheckedText(value); }
  std::string ProductName() const override { return productName_; }
  void SetProductName(const std::string& value) override {
    productName_ = CheckedText(value, kMaxProductNameLength);
  }
  double UValue() const override { return uValue_; }
  void SetUValue(double value) override { uValue_ = Positive(value); }
  double Width() const override { return width_; }
  void SetWidth(double value) override { width_ = Positive(value); }
  std::string FrameType() const override { return frameType_; }
  void SetFrameType(const std::string& value) override { frameType_ = CheckedText(value); }
  std::any Picture() const override { return picture_; }
  void SetPicture(const std::any& value) override { picture_ = value; }
  std::string Info() const override { return info_; }
  void SetInfo(const std::string& value) override { info_ = CheckedText(value); }
  std::string Group() const override { return group_; }
  void SetGroup(const std::string& value) override { group_ = CheckedText(value); }
  std::string Supplier() const override { return supplier_; }
  void SetSupplier(const std::string& value) override { supplier_ = CheckedText(value); }

private:
  std::int32_t frameId_ = 0;
  std::string name_;
  std::string productName_;
  // 0 would not pass Positive; the constructor replaces it, and the one below, with 999 before a
  // caller can read them.
  double uValue_ = 0;
  double width_ = 0;
  std::string frameType_;
  // Copying the any copies what it holds: bytes are duplicated, while a shared_ptr copy still
  // points to the same object.
  std::any picture_;
  std::string info_;
  std::string group_;
  std::string supplier_;
};

std::unique_ptr<automation::Object> NewSashset() { return std::make_unique<SashsetObject>(); }

constexpr std::array<automation::ComponentClass, 1> kClasses{{
    {kSashsetClassId, "SashsetClass.Sashset", &NewSashset},
}};

}  // namespace
}  // namespace qor::SashsetClass

// Stands outside the namespace, so the table needs its full name.
QOR_COMPONENT_SERVER(qor::SashsetClass::kClasses);
