// Frames: read from Qor databases of versions 3.0.0 and 2.0.1 into Sashset records, and stored in a
// database of version 3.0.0.

#include <string>
#include <string_view>
#include <vector>

#include "ado/recordset.h"
#include "automation/automation_error.h"
#include "automation/create_object.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/database_interface_errors.h"
#include "dbinterface/database_refusal.h"
#include "dbinterface/frame_picture.h"
#include "dbinterface/group_rule.h"
#include "dbinterface/name_lookups.h"
#include "dbinterface/record_transaction.h"
#include "dbinterface/source_row.h"

namespace qor::dbm {
namespace {

using ado::Variant;
using SashsetClass::Sashset;

// Stands in for an empty supplier, group or frame type when a frame is stored, and for the group
// and supplier of a frame read from version 2.0.1.
constexpr char kUnknown[] = "Unknown";

std::shared_ptr<Sashset> NewFrame() { return automation::CreateObject<Sashset>(SashsetClass::kSashsetClassId); }

void DefaultToUnknown(Sashset& frame, std::string (Sashset::*get)() const, void (Sashset::*set)(const std::string&)) {
  if ((frame.*get)().empty()) (frame.*set)(kUnknown);
}

// A measure of the frame from its column; a value that the record refuses is raised with the frame's
// name, the property and the value as stored, before the record's own text:
//   The U-value of the frame Alu 70 is -1.5: This property should have a positive value.
void SetMeasure(Sashset& frame, void (Sashset::*set)(double), const SourceRow& row, std::string_view column,
                const std::string& property) {
  // Read outside the try: a text that is no number fails here with its column and row already
  // named, and needs no second wording.
  const double value = row.Double(column);
  try {
    (frame.*set)(value);
  } catch (const automation::AutomationError& error) {
    // The fill functions set the name before the measures; otherwise this would find it empty and
    // fall back on the row's key, as in "the Frame row of FrameID 21 and name Null".
    const std::string frameName = frame.Name().empty() ? row.Name() : "the frame " + frame.Name();
    // The value is taken from the field and not from the number read, so that a Null is reported
    // as Null.
    throw automation::AutomationError(
        error.Number(),
        "The " + property + " of " + frameName + " is " + StoredValueText(row.Value(column)) + ": " + error.Description(),
        error.Source());
  }
}
void SetUValue(Sashset& frame, const SourceRow& row) { SetMeasure(frame, &Sashset::SetUValue, row, "u_value", "U-value"); }
void SetWidth(Sashset& frame, const SourceRow& row) { SetMeasure(frame, &Sashset::SetWidth, row, "width", "width"); }

// The first Frame row of the statement, or none; the row named by its key and name.
template <class Fill>
std::shared_ptr<Sashset> ReadFrame(ado::Connection& connection, const char* key, const std::string& sql,
                                   const std::vector<Variant>& parameters, Fill fill) {
  ado::Recordset rows;
  rows.Open(connection, sql, parameters);
  if (rows.Eof()) return nullptr;
  std::shared_ptr<Sashset> frame = NewFrame();
  // An exception from fill leaves the function, so a partly filled frame is never returned.
  fill(SourceRow(rows.GetFields(), connection, "Frame", {key, "name"}), *frame);
  return frame;
}

}  // namespace

// A positive id decides alone; name and group count only when it is 0 or less. A name may occur in
// several groups, so without a group the row of lowest FrameID is taken. No match gives a null
// pointer.
std::shared_ptr<Sashset> QOR_DatabaseInterface::RetrieveFrameQOR_30(ado::Connection& connection, std::int32_t id,
                                                                    const std::string& name, const std::string& group) {
  return NamingAHeldDatabase(connection, [&]() -> std::shared_ptr<Sashset> {
    RaiseErrorUnless(!name.empty() || id > 0, kDataRetrievalFailed);
    std::string sql = "SELECT * FROM Frame WHERE FrameID = ?";
    std::vector<Variant> parameters{Variant(id)};
    if (id <= 0) {
      sql = "SELECT * FROM Frame WHERE name = ?";
      parameters = {Variant(name)};
      if (!group.empty()) {
        // The clause and its parameter are added together, since the parameters fill the question
        // marks in order.
        sql += " AND groupID = ?";
        parameters.emplace_back(LookupId(connection, kGroups, group));  // -1 for a group it lacks: no row
      }
    }
    return ReadFrame(connection, "FrameID", sql + " ORDER BY FrameID;", parameters, [&connection](const SourceRow& row, Sashset& frame) {
      frame.SetFrameID(row.RequiredLong("FrameID"));
      frame.SetName(row.String("name"));
      frame.SetProductName(row.String("product_name"));
      // The group rule applies to the record, not to the search: a frame found under the group
      // User comes back with the group Unknown.
      frame.SetGroup(KorvexGroupOrUnknown(LookupName(connection, kGroups, row.Long("groupID"))));
      frame.SetSupplier(LookupName(connection, kSuppliers, row.Long("supplierID")));
      frame.SetFrameType(LookupName(connection, kFrameTypes, row.Long("FrameTypeID")));
      SetUValue(frame, row);
      SetWidth(frame, row);
      frame.SetPicture(PictureFromField(row.Value("picture")));
      frame.SetInfo(row.String("Info"));
    });
  });
}

// Version 2.0.1 keeps the frame type as a text in the row itself, so this read needs no name
// lookup and its fill captures no connection.
std::shared_ptr<Sashset> QOR_DatabaseInterface::RetrieveFrameQOR_20(ado::Connection& connection, std::int32_t id,
                                                                    const std::string& name) {
  return NamingAHeldDatabase(connection, [&]() -> std::shared_ptr<Sashset> {
    RaiseErrorUnless(!name.empty() || id > 0, kDataRetrievalFailed);
    const bool byId = id > 0;
    const std::string sql = std::string("SELECT * FROM Frame WHERE ") + (byId ? "Frame_id" : "name") + " = ? ORDER BY Frame_id;";
    return ReadFrame(connection, "Frame_id", sql, {byId ? Variant(id) : Variant(name)}, [](const SourceRow& row, Sashset& frame) {
      frame.SetFrameID(row.Long("Frame_id"));
      frame.SetGroup(kUnknown);
      frame.SetSupplier(kUnknown);
      frame.SetName(row.String("name"));
      SetUValue(frame, row);
      SetWidth(frame, row);
      frame.SetFrameType(row.String("material_type"));
      frame.SetPicture(PictureFromField(row.Value("picture")));
      frame.SetInfo(row.String("Info"));
      frame.SetProductName("");
    });
  });
}

// Refuses a nameless or duplicate frame before the database is changed, then stores the names and
// the frame in one transaction.
void QOR_DatabaseInterface::InsertFrame(Sashset& frame, ado::Connection& connection) {
  NamingARefusingDatabase(connection, RecordChange::Store, [&] {
    if (frame.Name().empty())
      throw DatabaseInterfaceError(kDataRetrievalFailed, "A frame without a name cannot be stored.");
    // These change the caller's record: after the name check, so that a nameless one is left as it
    // was, and before the existence test, so that an empty group is compared as Unknown.
    DefaultToUnknown(frame, &Sashset::Supplier, &Sashset::SetSupplier);
    DefaultToUnknown(frame, &Sashset::Group, &Sashset::SetGroup);
    DefaultToUnknown(frame, &Sashset::FrameType, &Sashset::SetFrameType);

    // The existence test reads no other row, so a bad value elsewhere in the table does not matter.
    ado::Recordset existing;
    // A group that is not in the table yet gives -1 and so a count of 0: a new group cannot hold a
    // duplicate.
    existing.Open(connection, "SELECT count(*) FROM Frame WHERE name = ? AND groupID = ?;",
                  {Variant(frame.Name()), Variant(LookupId(connection, kGroups, frame.Group()))});
    RaiseErrorUnless(existing.GetFields().Item(0).ToLong() == 0, kRecordExists);
    existing.Close();

    // Opened before the names are added, so that a failure further down takes back new groups,
    // suppliers and frame types with the frame.
    RecordTransaction transaction(connection);
    const std::int32_t supplierId = FindOrAddName(connection, kSuppliers, frame.Supplier());
    const std::int32_t groupId = FindOrAddName(connection, kGroups, frame.Group());
    const std::int32_t frameTypeId = FindOrAddName(connection, kFrameTypes, frame.FrameType());
    ado::Recordset rows;
    rows.OpenTable(connection, "Frame", ado::CursorType::Dynamic, ado::LockType::Optimistic);
    rows.AddNew();
    rows.SetField("name", Variant(frame.Name()));
    // Databases of version 3.0.0 made before frames had a product name still take new frames.
    if (rows.GetFields().IndexOf("product_name") >= 0) rows.SetField("product_name", Variant(frame.ProductName()));
    rows.SetField("groupID", Variant(groupId));
    rows.SetField("supplierID", Variant(supplierId));
    rows.SetField("u_value", Variant(frame.UValue()));
    rows.SetField("FrameTypeID", Variant(frameTypeId));
    rows.SetField("picture", PictureField(frame.Picture()));
    rows.SetField("width", Variant(frame.Width()));
    rows.SetField("Info", Variant(frame.Info()));
    // The new row has its key before Update, and it is read here while that row is current.
    const std::int32_t frameId = rows.GetFields().Item("FrameID").ToLong();
    rows.Update();
    rows.Close();
    transaction.Commit();
    // Set last, so that the record takes the new FrameID only once its row is committed.
    frame.SetFrameID(frameId);
  });
}

}  // namespace qor::dbm
