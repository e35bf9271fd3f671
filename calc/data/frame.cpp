#include "frame.h"

#include "ado/ado_error.h"

namespace qor::calc {

Frame::Frame(FrameTable* table, std::int32_t id, std::string name, double uValue, double width, std::string info)
    : uValue_(uValue),
      width_(width),
      materialType_("unknown material"),
      table_(table),
      id_(id),
      name_(std::move(name)),
      info_(std::move(info)) {}

void Frame::Report(std::ostream& out) const {
  out << std::endl << std::endl;
  out << "--- Properties Frame --- " << std::endl << std::endl << std::endl;
  out << "name                        : " << name_ << std::endl;
  out << "material type               : " << materialType_ << std::endl;
  out << "U value                     : " << uValue_ << " [W/(m2.K)] " << std::endl;
  out << "width  (parallel to panes)  : " << width_ << "        [m] " << std::endl << std::endl << std::endl;
  out << " component information " << std::endl;
  out << info_ << std::endl << std::endl;
}

namespace {

// What a frame's row holds.
struct FrameRow {
  std::int32_t id = 0;
  std::string name;
  double uValue = 0;
  double width = 0;
  std::string info;
};

// A frame loses heat: its U-value is a required number not below 0.
struct FrameUValue {
  void operator()(double& member, const qor::ado::Fields& fields, int index) const {
    RequiredNumber{"Frame"}(member, fields, index);
    if (member < 0) throw qor::ado::Error(qor::ado::kOverflow, "a frame's U-value is not below 0");
  }
};

// The columns of "Frame"; none is written. The type column is selected but not read: every frame
// reports an unknown material.
const RecordColumns<FrameRow> kColumns{
    {"FrameID", "%d", kReadOnly, &FrameRow::id, WholeNumber{}},
    {"name", "'%s'", kReadOnly, &FrameRow::name, Text{}},
    {"u_value", "%f", kReadOnly, &FrameRow::uValue, FrameUValue{}},
    {"width", "%f", kReadOnly, &FrameRow::width, RequiredNumber{"Frame"}},
    {"FrameTypeID", "'%s'", NotRead{}},
    {"Info", "'%s'", kReadOnly, &FrameRow::info, Text{}}};

}  // namespace

FrameTable::FrameTable(Database* owner) : RecordTable(owner, "Frame", kColumns) {}

std::vector<int> FrameTable::Keys(const Frame& record) const { return {record.Id()}; }

std::unique_ptr<Frame> FrameTable::MakeRecord(const qor::ado::Fields& fields) {
  FrameRow row;
  kColumns.ReadNamed(row, fields, "Frame " + StoredValueText(fields.Item(0)));
  return std::make_unique<Frame>(this, row.id, row.name, row.uValue, row.width, row.info);
}

Frame* GetFrame(std::int32_t id, FrameTable* table) { return LookupRecord(table, "FrameTable", id); }

}  // namespace qor::calc
