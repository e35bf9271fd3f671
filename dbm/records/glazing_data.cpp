/*
 * Does the work of the pane record that goes beyond reading or storing a value: setters that
 * refuse bad numbers, unit conversion, indexed access, attaching a spectrum, copying, and the walk
 * up the parents. Checks run before the assignment, so a refused call leaves the record as it was.
 * A conversion works from the stored value and the record's unit and stores nothing.
 */
#include "glazing_data.h"

#include "automation/automation_error.h"
#include "error_text.h"
#include "glazing_codes.h"
#include "text_utility.h"
#include "value_check.h"

namespace qor::dbm {
namespace {

// The measure in the asked unit system: from IP to SI times the factor, from SI to IP divided by it.
float Converted(float value, std::int32_t from, std::int32_t to, double factor) {
  // The factor is a double, so the product is formed in double and narrowed once: 0.25 in IP with
  // factor 25.4 gives 6.35 in SI.
  if (from == UnitSystem::IP && to == UnitSystem::SI) return static_cast<float>(value * factor);
  if (from == UnitSystem::SI && to == UnitSystem::IP) return static_cast<float>(value / factor);
  return value;
}

// Whether an emissivity is known; its source must say the same.
bool Exists(float emissivity, std::int32_t source) {
  const bool known = emissivity != kUnknownEmissivity;
  // An emissivity of 0.84 with source Unknown fails here, and so does -1 with a known source.
  Utility::Assert(known == (source != EmittanceSource::Unknown));
  return known;
}

// Passes the value through so that a setter checks and stores in one expression.
template <class Value>
Value NotNegative(Value value) {
  RequireNotNegative(static_cast<double>(value));
  return value;
}

template <class Item>
const Item& OneBased(const std::vector<Item>& items, std::ptrdiff_t index) {
  // Testing for less than 1 first means the unsigned cast sees positive values only; an empty list
  // refuses every index.
  if (index < 1 || static_cast<std::size_t>(index) > items.size()) Raise(automation::kSubscriptOutOfRange);
  return items[static_cast<std::size_t>(index - 1)];
}

}  // namespace

void GlazingData::Setid(std::int32_t value) { v_.id = NotNegative(value); }

void GlazingData::SetThickness(float value) { v_.Thickness = NotNegative(value); }

void GlazingData::SetConductivity(float value) { v_.Conductivity = NotNegative(value); }

float GlazingData::ConvertedThickness(std::int32_t unit) const {
  return Converted(v_.Thickness, v_.unit, unit, 25.4);
}

float GlazingData::ConvertedConductivity(std::int32_t unit) const {
  return Converted(v_.Conductivity, v_.unit, unit, 1.7307);
}

void GlazingData::SetTfIR(float value) { v_.TfIR = NotNegative(value); }

void GlazingData::SetTbiR(float value) { v_.TbiR = NotNegative(value); }

void GlazingData::Setef(float value) { v_.ef = NotNegative(value); }

// Both fields are reset together, since EfExists raises when only one of them says unknown.
void GlazingData::ResetEf() {
  v_.ef = kUnknownEmissivity;
  v_.ef_source = EmittanceSource::Unknown;
}

bool GlazingData::EfExists() const { return Exists(v_.ef, v_.ef_source); }

void GlazingData::Seteb(float value) { v_.eb = NotNegative(value); }

void GlazingData::ResetEb() {
  v_.eb = kUnknownEmissivity;
  v_.eb_source = EmittanceSource::Unknown;
}

bool GlazingData::EbExists() const { return Exists(v_.eb, v_.eb_source); }

const std::string& GlazingData::uses(std::ptrdiff_t index) const { return OneBased(uses_, index); }

std::shared_ptr<Availability> GlazingData::Availability(std::ptrdiff_t index) const {
  return OneBased(availabilities_, index);
}

void GlazingData::AddAvailability(std::shared_ptr<dbm::Availability> record) {
  // Null is refused because ShallowClone calls through each entry without a test.
  if (!record) Raise(automation::kObjectNotSet);
  availabilities_.push_back(std::move(record));
}

std::shared_ptr<GlazingStructure> GlazingData::structure(std::ptrdiff_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= layers_.size()) Raise(automation::kSubscriptOutOfRange);
  return layers_[static_cast<std::size_t>(index)];
}

void GlazingData::AddStructure(std::shared_ptr<GlazingStructure> layer) {
  if (!layer) Raise(automation::kObjectNotSet);
  layers_.push_back(std::move(layer));
}

void GlazingData::SetSpectralData(std::shared_ptr<dbm::SpectralData> spectrum) {
  spectrum_ = std::move(spectrum);
  if (spectrum_) spectrum_->SetWavelengthUnit(v_.WavelengthUnit);
}

std::shared_ptr<GlazingData> GlazingData::ShallowClone() const {
  auto clone = std::make_shared<GlazingData>();
  clone->v_ = v_;
  clone->parent_ = parent_;
  clone->substrate_ = substrate_;
  clone->laminate_ = laminate_;
  clone->uses_ = uses_;
  for (const auto& record : availabilities_) clone->availabilities_.push_back(record->ShallowClone());
  for (const auto& layer : layers_) clone->layers_.push_back(layer->ShallowClone());
  // Runs after v_ is copied, because the setter hands the clone's own WavelengthUnit to the cloned
  // spectrum.
  if (spectrum_) clone->SetSpectralData(spectrum_->ShallowClone());
  return clone;
}

bool GlazingData::EnsureNoAncestorLoops() const {
  // Starting with this record's own name stops a chain that leads back here; any other cycle stops
  // at its first repeated name, so the walk ends.
  std::vector<std::string> names{v_.filename};
  for (std::shared_ptr<GlazingData> record = Parent(); record; record = record->Parent()) {
    const std::string& name = record->filename();
    for (const std::string& seen : names) {
      if (Utility::SameText(seen, name)) return false;
    }
    names.push_back(name);
  }
  return true;
}

}  // namespace qor::dbm
