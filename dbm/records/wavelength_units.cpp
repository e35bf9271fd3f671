#include "wavelength_units.h"

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

namespace qor::dbm {
namespace {

// The value's shortest decimal in scientific form ("2.005e+00"), read back with its exponent raised
// by three. A value without such a text (infinite, NaN) is multiplied instead.
template <class Number>
double ThousandTimesTheDecimal(Number value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  const std::string_view decimal(text, written.ec == std::errc() ? static_cast<std::size_t>(written.ptr - text) : 0);
  const std::size_t e = decimal.find('e');
  if (e == std::string_view::npos) return static_cast<double>(value) * 1000.0;
  const char* exponentText = decimal.data() + e + 1;
  if (*exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, decimal.data() + decimal.size(), exponent);
  const std::string shifted = std::string(decimal.substr(0, e)) + "e" + std::to_string(exponent + 3);
  double result = static_cast<double>(value) * 1000.0;
  std::from_chars(shifted.data(), shifted.data() + shifted.size(), result);
  return result;
}

}  // namespace

double MicrometresToNanometres(float micrometres) { return ThousandTimesTheDecimal(micrometres); }

double MicrometresToNanometres(double micrometres) { return ThousandTimesTheDecimal(micrometres); }

}  // namespace qor::dbm
