#pragma once
// The boxes a call showed, as a test compares them: every box as "caption: text", one a line.

#include <string>
#include <vector>

#include "ui/message_box.h"

namespace qor::calc {

inline std::string Shown(const std::vector<qor::ui::Box>& boxes) {
  std::string texts;
  for (const auto& box : boxes) texts += box.caption + ": " + box.text + "\n";
  return texts;
}

}  // namespace qor::calc
