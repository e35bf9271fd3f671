/*
 * Compares the complete report text, spaces and line ends included, for a frame built by hand
 * without a table.
 */
#include "data/frame.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qor::calc {

TEST(Frame, ReportNamesAnUnknownMaterialAndKeepsEmptyInformationLines) {
  const Frame frame(nullptr, 3, "Wood 68", 1.6, 0.1, "");
  std::ostringstream out;
  frame.Report(out);
  // Empty information still gets both its line ends, so two bare newlines close the report.
  const std::string expected =
      "\n\n"
      "--- Properties Frame --- \n\n\n"
      "name                        : Wood 68\n"
      "material type               : unknown material\n"
      "U value                     : 1.6 [W/(m2.K)] \n"
      "width  (parallel to panes)  : 0.1        [m] \n\n\n"
      " component information \n"
      "\n\n";
  EXPECT_EQ(out.str(), expected);
}

}  // namespace qor::calc
