#include "gas.h"

#include <cmath>
#include <iomanip>
#include <limits>

#include "data/database.h"
#include "data/finite_value.h"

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
  for (double value : values) out << std::setw(15) << value;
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

GasTable::GasTable(Database* owner) : RecordTable(owner, "Gas_mixQ") {
  AddColumn(TableColumn(1, "Gas_mix_id", "%d", 0, 1));
  AddColumn(TableColumn(2, "name", "'%s'", 1, 1));
  int number = 3;
  for (const char* property : {"conduction", "density", "dynvisc", "Cp"}) {
    for (int point = 1; point <= 4; ++point) {
      AddColumn(TableColumn(number++, property + std::to_string(point), "%f", 1, 1));
    }
  }
}

std::vector<int> GasTable::Keys(const Gas& record) const { return {record.Id()}; }

std::unique_ptr<Gas> GasTable::MakeRecord(const qor::ado::Fields& fields) {
  std::array<Gas::Points, 4> properties{};
  const std::int32_t id = FieldAsLong(fields, 0);
  int column = 2;
  for (Gas::Points& points : properties) {
    for (double& value : points) value = RequiredNumberField(fields, column++, "Gas " + std::to_string(id));
  }
  return std::make_unique<Gas>(this, id, FieldAsText(fields, 1), properties[0], properties[1],
                               properties[2], properties[3]);
}

Gas* GetGas(std::int32_t id, GasTable* table) { return LookupRecord(table, "GasTable", id); }

}  // namespace qor::calc
