#pragma once
// The descriptor of one column of a record table, and the statement templates built from such
// descriptors: texts in which each value stands as its column's placeholder ("%d" a whole number,
// "%f" a real, "'%s'" a quoted text). A template is run with its values bound as parameters, or
// filled in for a record's text; its values never become part of the SQL text.

#include <string>
#include <vector>

#include "ado/variant.h"

namespace qor::calc {

struct TableColumn {
  // A yes/no column given the format "%b" is a whole-number column ("%d"): its values are -1 and 0.
  TableColumn(int number, std::string name, std::string format, int writeFlag, int readFlag);

  int number;          // 1-based position, informational
  std::string name;    // letter for letter as in the database
  std::string format;  // "%d", " %d ", "%f" or "'%s'"
  int writeFlag;       // non-zero: part of the SET list of an UPDATE
  int readFlag;        // non-zero: part of the SELECT list
};

// A template turned into SQL with '?' for each placeholder and the values converted to the kinds of
// their placeholders.
struct BoundStatement {
  std::string sql;
  std::vector<qor::ado::Variant> parameters;
};

// Throws qor::ado::Error when the number of values differs from the number of placeholders, a value
// has no reading of its placeholder's kind, or a real is not finite (NaN or infinite): such a value is
// never written.
BoundStatement BindTemplate(const std::string& templ, const std::vector<qor::ado::Variant>& values);

// The template with the values written in: whole numbers as integers (yes/no values as -1 and 0),
// reals with six decimals, texts between the quotes of their placeholder. Null values are written
// as 0 or as an empty text. Throws qor::ado::Error as BindTemplate does.
std::string FillTemplate(const std::string& templ, const std::vector<qor::ado::Variant>& values);

int PlaceholderCount(const std::string& templ);

}  // namespace qor::calc
