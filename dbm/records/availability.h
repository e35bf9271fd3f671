#pragma once
// Where a glazing product is sold and under which other name.

#include <memory>
#include <string>

namespace qor::dbm {

class Availability {
public:
  std::shared_ptr<Availability> ShallowClone() const { return std::make_shared<Availability>(*this); }

  const std::string& Region() const { return region_; }
  void SetRegion(std::string value) { region_ = std::move(value); }
  const std::string& AlternateProductName() const { return alternateProductName_; }
  void SetAlternateProductName(std::string value) { alternateProductName_ = std::move(value); }

private:
  std::string region_;
  std::string alternateProductName_;
};

}  // namespace qor::dbm
