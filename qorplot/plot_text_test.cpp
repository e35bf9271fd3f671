/*
 * Checks the trimming and cutting of ShownText on both sides of its limit, and when AxisTitle adds
 * a unit.
 */
#include "plot_text.h"

#include <gtest/gtest.h>

namespace qor::plot {
namespace {

TEST(ShownText, KeepsAShortTextWithoutItsBlanks) {
  EXPECT_EQ(ShownText("  Angular Spectral Properties \r\n"), "Angular Spectral Properties");
  EXPECT_EQ(ShownText("   "), "");
  EXPECT_EQ(ShownText("Wellenl\xc3\xa4nge"), QString::fromUtf8("Wellenl\xc3\xa4nge"));
}

TEST(ShownText, CutsALongTextWithAnEllipsis) {
  const QString ellipsis(QChar(0x2026));
  // A text of exactly the limit stays whole; one character more brings the ellipsis.
  EXPECT_EQ(ShownText(std::string(kMostShownCharacters, 'x')), QString(kMostShownCharacters, 'x'));
  EXPECT_EQ(ShownText(std::string(kMostShownCharacters + 1, 'x')), QString(kMostShownCharacters, 'x') + ellipsis);
  EXPECT_EQ(ShownText(std::string(1'000'000, 'x')), QString(kMostShownCharacters, 'x') + ellipsis);
  // Characters of several bytes are never split.
  std::string umlauts;
  for (int i = 0; i < 100'000; ++i) umlauts += "\xc3\xa4";
  QString expected;
  for (int i = 0; i < kMostShownCharacters; ++i) expected += QChar(0xe4);
  // Of the 200,000 bytes 1204 are decoded, giving 602 characters, of which 300 stay. A limit
  // counted in bytes would keep 150.
  EXPECT_EQ(ShownText(umlauts), expected + ellipsis);
}

TEST(AxisTitle, GivesAnAngleWithoutUnitItsDegrees) {
  EXPECT_EQ(AxisTitle("Incidence Angle "), "Incidence Angle [degrees]");
  // The angle is found in any case, but a bracket already there keeps its own unit.
  EXPECT_EQ(AxisTitle("Slat angle [deg]"), "Slat angle [deg]");
  EXPECT_EQ(AxisTitle("Wavelength [nm]"), "Wavelength [nm]");
  EXPECT_EQ(AxisTitle("Transmittance / Reflectance "), "Transmittance / Reflectance");
}

}  // namespace
}  // namespace qor::plot
