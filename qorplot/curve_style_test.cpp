/*
 * Checks the pens that CurvePens picks from lists of curve labels. Graphs with several curves per
 * angle must group their colours by angle, on a short and on a long grid of angles, while other
 * graphs must fall back to CurvePen. Pens are compared with each other, so the tests do not name
 * particular colours.
 */
#include "curve_style.h"

#include <gtest/gtest.h>

#include <set>

namespace qor::plot {
namespace {

// The curve labels of an angular spectral graph on the 10-angle grid, display order, diffuse last.
std::vector<std::string> AngularSpectralLabels(const std::vector<std::string>& quantities) {
  std::vector<std::string> labels;
  for (int angle = 90; angle >= 0; angle -= 10)
    for (const std::string& quantity : quantities) labels.push_back(quantity + std::to_string(angle));
  for (const std::string& quantity : quantities) labels.push_back(quantity + "diff");
  return labels;
}

TEST(CurvePens, AnAnglesTransmittanceAndReflectancesShareAColourSolidDashedDotted) {
  for (const std::vector<std::string>& quantities : {std::vector<std::string>{"T", "R"}, {"T", "Ro", "Ri"}}) {
    const std::vector<std::string> labels = AngularSpectralLabels(quantities);
    const std::vector<QPen> pens = CurvePens(labels);
    ASSERT_EQ(pens.size(), labels.size());
    // Holds QRgb values because QColor has no ordering that std::set could use.
    std::set<QRgb> setColours;
    // The labels of one angle stand together, so with T and R set 2 starts at pen 4, and the 22
    // labels make 11 sets.
    for (std::size_t set = 0; set < labels.size() / quantities.size(); ++set) {
      const QPen& transmittance = pens[set * quantities.size()];
      EXPECT_EQ(transmittance.style(), Qt::SolidLine) << labels[set * quantities.size()];
      for (std::size_t q = 1; q < quantities.size(); ++q) {
        const QPen& reflectance = pens[set * quantities.size() + q];
        EXPECT_EQ(reflectance.color(), transmittance.color()) << labels[set * quantities.size() + q];
        EXPECT_EQ(reflectance.style(), q == 1 ? Qt::DashLine : Qt::DotLine);
      }
      setColours.insert(transmittance.color().rgb());
    }
    EXPECT_EQ(setColours.size(), 11u);  // ten angles and the diffuse part, each its own colour
  }
}

TEST(CurvePens, TheNineteenAngleGridStillGivesEachAngleItsOwnColour) {
  std::vector<std::string> labels;
  // Nineteen sets exceed the twelve fixed colours, so this reaches the evenly spread hues; the
  // angles below zero also need the minus sign kept in the key, or -10 would share the colour of
  // 10.
  for (int angle = 90; angle >= -90; angle -= 10)
    for (const char* quantity : {"T", "R"}) labels.push_back(quantity + std::to_string(angle));
  const std::vector<QPen> pens = CurvePens(labels);
  std::set<QRgb> colours;
  for (std::size_t c = 0; c < pens.size(); c += 2) {
    EXPECT_EQ(pens[c + 1].color(), pens[c].color()) << labels[c];
    colours.insert(pens[c].color().rgb());
  }
  EXPECT_EQ(colours.size(), 19u);
}

TEST(CurvePens, OtherGraphsKeepOnePenPerCurve) {
  // The labels of the first two graphs do not end in an angle. In the last graph T0 and R0 would
  // make a set, but "Total" does not fit, so they must not share a colour either.
  const std::vector<std::vector<std::string>> graphs = {
      {"Transmittance ", "Reflectance outd ", "Reflectance ind "},
      {"Transm. Total ", "Reflec. Total ", "Transm. Visual ", "Reflec. Visual "},
      {"T0", "T10"},           // no angle with two curves
      {"T0", "R0", "Total"}};  // a label outside the pattern
  for (const auto& labels : graphs) {
    const std::vector<QPen> pens = CurvePens(labels);
    ASSERT_EQ(pens.size(), labels.size());
    // Equality of QPen takes in colour, style and width together.
    for (std::size_t c = 0; c < labels.size(); ++c) EXPECT_EQ(pens[c], CurvePen(c)) << labels[c];
  }
}

}  // namespace
}  // namespace qor::plot
