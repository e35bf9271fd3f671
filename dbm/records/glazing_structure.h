#pragma once
// One layer of a composite glazing as a pane file describes it: the layer's file name, thickness and
// orientation and, once loaded, the layer's own pane record, whose Parent is the glazing that holds
// the layer.

#include <memory>
#include <string>

namespace qor::dbm {

class GlazingData;

class GlazingStructure {
public:
  // A new layer with the same name, thickness and orientation, sharing the layer record.
  std::shared_ptr<GlazingStructure> ShallowClone() const { return std::make_shared<GlazingStructure>(*this); }

  const std::string& filename() const { return filename_; }
  void Setfilename(std::string value) { filename_ = std::move(value); }
  float Thickness() const { return thickness_; }
  // A negative value (or NaN) raises 5 and keeps the old one.
  void SetThickness(float value);
  bool Flipped() const { return flipped_; }
  void SetFlipped(bool value) { flipped_ = value; }

  // The layer's own record; none until it is loaded.
  const std::shared_ptr<GlazingData>& FileGlazingData() const { return fileGlazingData_; }
  void SetFileGlazingData(std::shared_ptr<GlazingData> record) { fileGlazingData_ = std::move(record); }
  bool HasReference() const { return fileGlazingData_ != nullptr; }

private:
  std::string filename_;
  float thickness_ = 0;
  bool flipped_ = false;
  std::shared_ptr<GlazingData> fileGlazingData_;
};

}  // namespace qor::dbm
