#include "ado/statement.h"

#include <sqlite3.h>

#include <cctype>
#include <string_view>

#include "ado/statement_cache.h"
#include "ado/text_compare.h"

namespace qor::ado {
namespace {

bool OnlyBlanksAndSemicolons(const char* text) {
  for (; *text; ++text) {
    if (*text != ';' && !std::isspace(static_cast<unsigned char>(*text))) return false;
  }
  return true;
}

void Bind(Connection& connection, sqlite3_stmt* stmt, int position, const Variant& value) {
  int rc = SQLITE_OK;
  switch (value.Type()) {
    case ValueType::Null: rc = sqlite3_bind_null(stmt, position); break;
    case ValueType::Bool: rc = sqlite3_bind_int64(stmt, position, Variant::StoredBool(value.ToBool())); break;
    case ValueType::Int16:
    case ValueType::Long: rc = sqlite3_bind_int64(stmt, position, value.ToLong()); break;
    case ValueType::Single:
    case ValueType::Double: rc = sqlite3_bind_double(stmt, position, value.ToDouble()); break;
    case ValueType::Text: {
      const std::string text = value.ToText();
      rc = sqlite3_bind_text(stmt, position, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case ValueType::Blob: {
      const Blob& blob = value.ToBlob();
      rc = sqlite3_bind_blob(stmt, position, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
      break;
    }
  }
  if (rc != SQLITE_OK) connection.Fail(rc);
}

// The value type a column's declared type stands for (the schema uses the words BOOLEAN,
// SMALLINT, INTEGER, FLOAT for single and DOUBLE); Null when the declaration says nothing.
ValueType DeclaredType(const char* declared) {
  if (!declared) return ValueType::Null;
  const std::string upper = UpperCaseAscii(declared);
  const auto has = [&upper](std::string_view word) { return upper.find(word) != std::string::npos; };
  if (has("BOOL") || has("YESNO")) return ValueType::Bool;
  if (has("SMALLINT")) return ValueType::Int16;
  if (has("INT")) return ValueType::Long;
  if (has("FLOA") || has("SINGLE")) return ValueType::Single;
  if (has("DOUB") || has("REAL")) return ValueType::Double;
  return ValueType::Null;
}

// A number of a column as the column's declared type types it: the value type with the number in
// the form that type keeps (a yes/no value as its stored -1 or 0).
struct TypedNumber {
  ValueType type = ValueType::Double;
  std::int64_t whole = 0;  // Bool, Int16, Long
  double real = 0;         // Single, Double
};

// The number of a value stored as one (SQLITE_INTEGER or SQLITE_FLOAT), read once in the form it
// is stored in.
TypedNumber Typed(sqlite3_value* value, int stored, ValueType declared) {
  const bool storedAsInteger = stored == SQLITE_INTEGER;
  const sqlite3_int64 whole = storedAsInteger ? sqlite3_value_int64(value) : 0;
  const double real = storedAsInteger ? static_cast<double>(whole) : sqlite3_value_double(value);
  switch (declared) {
    case ValueType::Bool: return {ValueType::Bool, Variant::StoredBool(storedAsInteger ? whole != 0 : real != 0.0), 0};
    case ValueType::Int16:
      if (storedAsInteger && whole >= INT16_MIN && whole <= INT16_MAX) return {ValueType::Int16, whole, 0};
      break;
    case ValueType::Single: return {ValueType::Single, 0, static_cast<double>(static_cast<float>(real))};
    case ValueType::Double: return {ValueType::Double, 0, real};
    default: break;
  }
  if (storedAsInteger && whole >= INT32_MIN && whole <= INT32_MAX) return {ValueType::Long, whole, 0};
  return {ValueType::Double, 0, real};
}

Variant AsVariant(const TypedNumber& number) {
  switch (number.type) {
    case ValueType::Bool: return Variant::FromBool(number.whole != 0);
    case ValueType::Int16: return Variant::FromInt16(static_cast<std::int16_t>(number.whole));
    case ValueType::Long: return Variant(static_cast<std::int32_t>(number.whole));
    case ValueType::Single: return Variant::FromSingle(static_cast<float>(number.real));
    default: return Variant(number.real);
  }
}

// As Variant::ToDouble reads the number's Variant.
double AsDouble(const TypedNumber& number) {
  switch (number.type) {
    case ValueType::Bool:
    case ValueType::Int16:
    case ValueType::Long: return static_cast<double>(number.whole);
    default: return number.real;
  }
}

// The value type the declared type of the column stands for (Null beyond the row), from the types of
// the statement's columns, which are found at the first column read of a run.
ValueType DeclaredTypeOf(sqlite3_stmt* stmt, std::vector<ValueType>& declaredTypes, int index) {
  if (declaredTypes.empty()) {
    // Whole or not at all: memory that runs out here leaves no column of a later read untyped.
    std::vector<ValueType> types;
    for (int column = 0; column < sqlite3_column_count(stmt); ++column)
      types.push_back(DeclaredType(sqlite3_column_decltype(stmt, column)));
    declaredTypes = std::move(types);
  }
  return index >= 0 && index < static_cast<int>(declaredTypes.size()) ? declaredTypes[static_cast<std::size_t>(index)]
                                                                       : ValueType::Null;
}

}  // namespace

Statement::Statement(Connection& connection, const std::string& sql, const std::vector<Variant>& parameters)
    : connection_(connection), cache_(connection.Statements()) {
  sqlite3* db = connection.Handle();
  connection.ClearErrors();
  if (const std::shared_ptr<StatementCache> cache = cache_.lock()) stmt_ = cache->Take(sql);
  if (!stmt_) {
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()) + 1, &stmt_, &tail);
    if (rc != SQLITE_OK) connection.Fail(rc);
    if (!stmt_ || (tail && !OnlyBlanksAndSemicolons(tail))) {
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
      throw Error(kUnspecifiedError, "Exactly one SQL statement is expected: " + sql);
    }
  }
  try {
    BindAll(parameters, sql);
  } catch (...) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    throw;
  }
}

// A statement whose connection has closed since is finalized here.
Statement::~Statement() {
  if (const std::shared_ptr<StatementCache> cache = cache_.lock()) {
    cache->Give(stmt_);
  } else {
    sqlite3_finalize(stmt_);
  }
}

void Statement::BindAll(const std::vector<Variant>& parameters, const std::string& sql) {
  const int expected = sqlite3_bind_parameter_count(stmt_);
  if (expected != static_cast<int>(parameters.size())) {
    throw Error(kUnspecifiedError, "The statement has " + std::to_string(expected) + " parameters, " +
                                       std::to_string(parameters.size()) + " values were given: " + sql);
  }
  for (std::size_t i = 0; i < parameters.size(); ++i) Bind(connection_, stmt_, static_cast<int>(i) + 1, parameters[i]);
}

void Statement::Rebind(const std::vector<Variant>& parameters) {
  connection_.ClearErrors();
  sqlite3_reset(stmt_);  // its result code repeats the last step's failure, which was reported then
  sqlite3_clear_bindings(stmt_);
  used_ = {};
  declaredTypes_.clear();
  BindAll(parameters, sqlite3_sql(stmt_));
}

bool Statement::Step() {
  const int rc = connection_.Step(stmt_, used_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  connection_.Fail(rc);
}

int Statement::ColumnCount() const { return sqlite3_column_count(stmt_); }

std::string Statement::ColumnName(int index) const {
  const char* name = sqlite3_column_name(stmt_, index);
  return name ? name : "";
}

std::int64_t Statement::ColumnInteger(int index) const { return sqlite3_column_int64(stmt_, index); }

// A column's value is taken from the engine in one call; it is read at once, while the statement
// stands on the row, in the connection's one thread.
Variant Statement::Column(int index) const {
  sqlite3_value* value = sqlite3_column_value(stmt_, index);
  const int stored = sqlite3_value_type(value);
  switch (stored) {
    case SQLITE_NULL: return Variant();
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      return Variant(std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(value))));
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
      return Variant(Blob(bytes, bytes + sqlite3_value_bytes(value)));
    }
    default: return AsVariant(Typed(value, stored, DeclaredTypeOf(stmt_, declaredTypes_, index)));
  }
}

std::optional<double> Statement::ColumnNumber(int index) const {
  sqlite3_value* value = sqlite3_column_value(stmt_, index);
  const int stored = sqlite3_value_type(value);
  if (stored != SQLITE_INTEGER && stored != SQLITE_FLOAT) return std::nullopt;
  return AsDouble(Typed(value, stored, DeclaredTypeOf(stmt_, declaredTypes_, index)));
}

}  // namespace qor::ado
