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

// A frame loses heat, and no more than through bare surface resistances over a profile's unfolded
// surface: 20 W/(m2 K) is about three times the U-value of a metal frame without thermal break.
constexpr double kHighestFrameUValue = 20;

// The columns of "Frame"; none is written. The type column is selected but not read: every frame
// reports an unknown material. U-value and width must be numbers: a row that holds another value is
// refused with one message.
const RecordColumns<FrameRow>& FrameColumns() {
  static const RecordColumns<FrameRow> columns{
      {"FrameID", "%d", kReadOnly, &FrameRow::id, WholeNumber{}},
      {"name", "'%s'", kReadOnly, &FrameRow::name, Text{}},
      {"u_value", "%f", kReadOnly, &FrameRow::uValue,
       RequiredPhysicalNumber{"Frame", PhysicalBound::kNotNegative, kHighestFrameUValue,
                              "is above 20 W/(m2 K), beyond any frame"}},
      {"width", "%f", kReadOnly, &FrameRow::width, RequiredPhysicalNumber{"Frame"}},
      {"FrameTypeID", "'%s'", NotRead{}},
      {"Info", "'%s'", kReadOnly, &FrameRow::info, Text{}}};
  return columns;
}

}  // namespace

FrameTable::FrameTable(Database* owner) : RecordTable(owner, "Frame", FrameColumns()) {}

std::vector<int> FrameTable::Keys(const Frame& record) const { return {record.Id()}; }

std::unique_ptr<Frame> FrameTable::MakeRecord(const qor::ado::Fields& fields) {
  FrameRow row;
  FrameColumns().Read(row, fields);
  return std::make_unique<Frame>(this, row.id, row.name, row.uValue, row.width, row.info);
}

Frame* GetFrame(std::int32_t id, FrameTable* table) { return LookupRecord(table, "FrameTable", id); }

}  // namespace qor::calc
