/*
 * Formats the number into a string first, since its length decides between padding and a single
 * blank.
 */
#include "data/report_column.h"

#include <sstream>
#include <string>

namespace qor::calc {

std::ostream& operator<<(std::ostream& out, ReportColumn column) {
  std::ostringstream number;
  number.imbue(out.getloc());
  number.flags(out.flags());
  number.precision(out.precision());
  number << column.value;
  const std::string text = number.str();
  // A width left on the stream would otherwise pad the blanks written next.
  out.width(0);
  if (static_cast<int>(text.size()) >= column.width) return out << ' ' << text;
  return out << std::string(static_cast<std::size_t>(column.width) - text.size(), ' ') << text;
}

}  // namespace qor::calc
