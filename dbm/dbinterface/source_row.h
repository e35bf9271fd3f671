#pragma once
// The current row of a table or query of a source database as the readers read it: each value by
// its column, with the rules of field_readers.h. A value that cannot be converted (type mismatch,
// invalid use of Null, overflow) is raised with its number, its text and then the column, the value
// as stored and the row, named by its table and key columns:
//   Type mismatch in column thickness ('4 mm') of the Pane row of PaneID 7 and name 'Float 4'
// Every other error (a column the row does not have) passes unchanged.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ado/connection.h"
#include "ado/recordset.h"

namespace qor::dbm {

class SourceRow {
public:
  // The fields stay bound to their recordset: after a move the row is the new current row. Key
  // columns that the row does not have are left out of its name. The connection is the one the
  // fields were read on; it names the database.
  SourceRow(const ado::Fields& fields, const ado::Connection& connection, std::string table,
            std::vector<std::string> keyColumns);

  std::string String(std::string_view column) const;     // Null: ""
  std::string Text(std::string_view column) const;       // a Null fails
  double Double(std::string_view column) const;          // Null: 0
  float Single(std::string_view column) const;           // Null: 0; beyond a single's range: overflow
  // As Single, for a measure that the record takes only from 0 up: a value below 0 is refused with the
  // record's error 5 (automation::AutomationError), named as a conversion failure is:
  //   Value below 0 in column Rf (-0.01) of the SpectralData row of GlazingID 5 and Wavelength 0.78
  float NotNegativeSingle(std::string_view column) const;
  std::int32_t Long(std::string_view column) const;      // Null: 0
  std::int32_t RequiredLong(std::string_view column) const;  // a Null fails
  std::int16_t Integer(std::string_view column) const;   // a Null fails; beyond 16 bits: overflow
  bool Bool(std::string_view column) const;              // a Null fails
  const ado::Variant& Value(std::string_view column) const;  // as stored

  // "the Pane row of PaneID 7 and name 'Float 4'"; "a row of Pane" without key columns.
  std::string Name() const;

private:
  template <class Read>
  auto Converted(std::string_view column, Read read) const;
  const ado::Variant& Field(std::string_view column) const;

  const ado::Fields& fields_;
  const ado::Connection& connection_;
  std::string table_;
  std::vector<std::string> keyColumns_;
};

// "The database PATH lacks the column COLUMN of TABLE, which the manager reads."
std::string MissingColumnText(const std::string& database, std::string_view table, std::string_view column);

// A value as the messages show it: a text in single quotes (cut after 40 characters), a number or
// yes/no as text, Null, or "binary data".
std::string StoredValueText(const ado::Variant& value);

}  // namespace qor::dbm
