#include "ado/statement.h"

#include <gtest/gtest.h>

#include "ado/connection.h"
#include "test_database.h"

namespace qor::ado {
namespace {

// A column's number read without its value is the number the value reads as, under every declared
// type, and there is none where the value is no number.
TEST(Statement, AColumnsNumberIsTheNumberItsValueReadsAs) {
  const dbbuild::TestDatabase db(
      "CREATE TABLE Typed (yes_no BOOLEAN, small SMALLINT, whole INTEGER, single FLOAT, real DOUBLE, untyped);"
      "INSERT INTO Typed VALUES (5, 7, 8, 0.1, 0.1, 3), (0.5, 40000, 5000000000, 1e300, 1e300, 2.5),"
      " (-1, -2.5, -0.5, 8, 1e999, 5000000000), (NULL, '0.5', 'x', '', x'01', NULL);");
  Connection connection;
  connection.Open("Data Source=" + db.Path().string());
  Statement rows(connection, "SELECT * FROM Typed;", {});
  int numbers = 0;
  while (rows.Step()) {
    for (int column = 0; column < rows.ColumnCount(); ++column) {
      const Variant value = rows.Column(column);
      const std::optional<double> number = rows.ColumnNumber(column);
      const bool isNumber = !value.IsNull() && !value.IsText() && value.Type() != ValueType::Blob;
      ASSERT_EQ(number.has_value(), isNumber) << rows.ColumnName(column);
      if (!number) continue;
      ++numbers;
      EXPECT_EQ(*number, value.ToDouble()) << rows.ColumnName(column) << " " << value.ToText();
    }
  }
  EXPECT_EQ(numbers, 19);  // the three first rows, and '0.5', which the column's affinity stores as a number
  // A value of a column declared single reads as the single it stands for.
  Statement single(connection, "SELECT single FROM Typed LIMIT 1;", {});
  ASSERT_TRUE(single.Step());
  EXPECT_EQ(single.ColumnNumber(0), static_cast<double>(0.1f));
}

}  // namespace
}  // namespace qor::ado
