#include "frame.h"

#include "data/database.h"
#include "data/finite_value.h"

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

FrameTable::FrameTable(Database* owner) : RecordTable(owner, "Frame") {
  AddColumn(TableColumn(1, "FrameID", "%d", 0, 1));
  AddColumn(TableColumn(2, "name", "'%s'", 0, 1));
  AddColumn(TableColumn(3, "u_value", "%f", 0, 1));
  AddColumn(TableColumn(4, "width", "%f", 0, 1));
  AddColumn(TableColumn(5, "FrameTypeID", "'%s'", 0, 1));
  AddColumn(TableColumn(6, "Info", "'%s'", 0, 1));
}

std::vector<int> FrameTable::Keys(const Frame& record) const { return {record.Id()}; }

// The type column is selected but not read: every frame reports an unknown material.
std::unique_ptr<Frame> FrameTable::MakeRecord(const qor::ado::Fields& fields) {
  const std::int32_t id = FieldAsLong(fields, 0);
  const std::string record = "Frame " + std::to_string(id);
  const double uValue = RequiredNumberField(fields, 2, record);
  const double width = RequiredNumberField(fields, 3, record);
  return std::make_unique<Frame>(this, id, FieldAsText(fields, 1), uValue, width, FieldAsText(fields, 5));
}

Frame* GetFrame(std::int32_t id, FrameTable* table) { return LookupRecord(table, "FrameTable", id); }

}  // namespace qor::calc
