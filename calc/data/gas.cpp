#include "gas.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <string>
#include <utility>

#include "data/report_column.h"

namespace qor::calc {

namespace {

double Interpolate(const Gas::Points& y, double t) {
  if (std::isnan(t)) return std::numeric_limits<double>::quiet_NaN();
  if (t <= Gas::kTemperatures.front()) return y[0];
  if (t >= Gas::kTemperatures.back()) return y[3];
  const double x = (t + 10.0) * 0.1;
  const int i = static_cast<int>(x);  // 0, 1 or 2 for -10 < t < 20
  return (i + 1 - x) * y[i] + (x - i) * y[i + 1];
}

void ReportRow(std::ostream& out, const char* label, const Gas::Points& values) {
  out << label;
  for (double value : values) out << ReportColumn{value, 15};
  out << std::endl;
}

}  // namespace

Gas::Gas(GasTable* table, std::int32_t id, std::string name, const Points& conduction, const Points& density,
         const Points& dynvisc, const Points& cp)
    : id_(id),
      name_(std::move(name)),
      conductionPoints_(conduction),
      densityPoints_(density),
      dynviscPoints_(dynvisc),
      cpPoints_(cp),
      table_(table) {}

void Gas::SetTemperature(double t) {
  conductivity_ = Interpolate(conductionPoints_, t);
  density_ = Interpolate(densityPoints_, t);
  viscosity_ = Interpolate(dynviscPoints_, t);
  cp_ = Interpolate(cpPoints_, t);
}

void Gas::Report(std::ostream& out) const {
  out << std::string(28, ' ');
  for (const char* heading : {" -10 oC ", " 0 oC ", " 10 oC ", " 20 oC "}) out << std::setw(15) << heading;
  out << std::endl;
  ReportRow(out, "conduction                : ", conductionPoints_);
  ReportRow(out, "dynamic viscosity         : ", dynviscPoints_);
  ReportRow(out, "density                   : ", densityPoints_);
  ReportRow(out, "CP                        : ", cpPoints_);
  out << std::endl << std::endl;
}

namespace {

// What a gas mix's row holds.
struct GasRow {
  std::int32_t id = 0;
  std::string name;
  Gas::Points conduction{}, density{}, dynvisc{}, cp{};
};

// The columns of "Gas_mixQ": key and name, then each property at the four temperatures (conduction1
// to conduction4, ...). Name and values are marked written as the query's statements have them; gas
// mixes are never written back. A value that is missing or not finite refuses the row; values too small
// for a gap are refused by the checks of the system that uses the gas.
RecordColumns<GasRow> BuildGasColumns() {
  RecordColumns<GasRow> columns{{"Gas_mix_id", "%d", kReadOnly, &GasRow::id, WholeNumber{}},
                                {"name", "'%s'", kWritten, &GasRow::name, Text{}}};
  const std::pair<const char*, Gas::Points GasRow::*> properties[] = {
      {"conduction", &GasRow::conduction}, {"density", &GasRow::density}, {"dynvisc", &GasRow::dynvisc},
      {"Cp", &GasRow::cp}};
  for (const auto& [property, points] : properties) {
    for (std::size_t point = 0; point < Gas::kTemperatures.size(); ++point)
      columns.Add({property + std::to_string(point + 1), "%f", kWritten, At(points, point), RequiredPhysicalNumber{"Gas"}});
  }
  return columns;
}

const RecordColumns<GasRow>& GasColumns() {
  static const RecordColumns<GasRow> columns = BuildGasColumns();
  return columns;
}

}  // namespace

GasTable::GasTable(Database* owner) : RecordTable(owner, "Gas_mixQ", GasColumns()) {}

std::vector<int> GasTable::Keys(const Gas& record) const { return {record.Id()}; }

std::unique_ptr<Gas> GasTable::MakeRecord(const qor::ado::Fields& fields) {
  GasRow row;
  GasColumns().Read(row, fields);
  return std::make_unique<Gas>(this, row.id, row.name, row.conduction, row.density, row.dynvisc, row.cp);
}

Gas* GetGas(std::int32_t id, GasTable* table) { return LookupRecord(table, "GasTable", id); }

}  // namespace qor::calc
