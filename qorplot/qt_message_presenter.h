#pragma once
// Shows the message boxes of the program as Qt message boxes.

#include "ui/message_box.h"

namespace qor::plot {

class QtMessagePresenter : public ui::Presenter {
public:
  int Show(const ui::Box& box) override;
};

}  // namespace qor::plot
