#pragma once
// The frame of a window system: name, U-value, width and the free component information. Frames
// are read only; the material type is not kept and always reads "unknown material".

#include <cstdint>
#include <ostream>
#include <string>

#include "data/record_table.h"

namespace qor::calc {

class FrameTable;

class Frame : public TableRecord {
public:
  Frame() = default;
  Frame(FrameTable* table, std::int32_t id, std::string name, double uValue, double width, std::string info);

  std::int32_t Id() const { return id_; }
  std::string GetName() const { return name_; }
  double GetUValue() const { return uValue_; }
  double GetWidth() const { return width_; }
  const std::string& MaterialType() const { return materialType_; }
  const std::string& Info() const { return info_; }
  FrameTable* Table() const { return table_; }

  // The frame paragraph of the window-system report, in the stream's number format.
  void Report(std::ostream& out) const;

private:
  double uValue_ = 0.0;
  double width_ = 0.0;
  std::string materialType_;
  FrameTable* table_ = nullptr;
  std::int32_t id_ = 0;
  std::string name_;
  std::string info_;
};

// Frames, table Frame; key FrameID. Never written.
class FrameTable : public RecordTable<Frame> {
public:
  explicit FrameTable(Database* owner);
  std::vector<int> Keys(const Frame& record) const override;
  std::unique_ptr<Frame> MakeRecord(const qor::ado::Fields& fields) override;
};

// The frame with the identifier; null when there is no row, or after "FrameTable not available".
Frame* GetFrame(std::int32_t id, FrameTable* table);

}  // namespace qor::calc
