// The input checks of a layer stack: what would divide by zero or reach a missing gas is refused
// once, with the position of the layer.

#include "system/layer_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "system/layer.h"
#include "system/testing/layer_test_support.h"
#include "data/testing/table_test_support.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

// Pane, gap, pane, gap, pane; the gaps filled with air, 16 mm.
class Stack {
public:
  // Both gaps point to gas_ and the panes to glass_, so the stack must stay where it was built: a
  // copy's layers would still refer to the source's members.
  Stack() : gas_(MakeEn673Gas("Air")), glass_(4, 1) {
    for (int i = 1; i <= 5; ++i) {
      // Odd positions become panes and even ones gaps, so gaps sit at 2 and 4 and one can draw its
      // air from the other.
      layers_.push_back(i % 2 ? MakePaneLayer(glass_.get()) : MakeGap(&gas_, 16));
    }
    // Taken only once layers_ is complete, because a push_back that reallocates would leave
    // earlier pointers dangling.
    for (Layer& layer : layers_) list_.push_back(&layer);
  }
  // Positions count from 1, as from_layer and the messages do: s[4] is layers_[3], the second gap.
  // The range is not checked.
  Layer& operator[](int position) { return layers_[static_cast<std::size_t>(position) - 1]; }
  const std::vector<Layer*>& List() const { return list_; }
  // Assigning through this reference changes the gas of both gaps at once; the expected message
  // then names layer 2, the first of them.
  Gas& GasMix() { return gas_; }

private:
  Gas gas_;
  TestPane glass_;
  std::vector<Layer> layers_;
  std::vector<Layer*> list_;
};

TEST(LayerInputs, RefusesWhatCannotBeCalculated) {
  struct Case {
    const char* what;
    std::function<void(Stack&)> change;
    double width, height;
    std::string error;
  };
  // A flux with no openings is enough to make a gap ventilated; each case then sets the source of
  // air, or leaves it out to be refused.
  const auto forced = [](Layer& gap) { gap.flux = 5; };
  const std::string at4 = "Layer 4 of Transparent System: ";
  // An empty error means the stack is accepted; the plain one passes even at 0 by 0 because no gap
  // is ventilated. A pane not found is imitated as linking leaves it, with type cleared and
  // declaredType kept. The negative opening pairs 10 with -10, which add up to 0, so a check of
  // the sum alone would miss it.
  const Case cases[] = {
      {"a plain stack", [](Stack&) {}, 0, 0, ""},
      {"air from outdoors", [&](Stack& s) { forced(s[4]), s[4].from_outdoor = 1; }, 1, 1.5, ""},
      {"air from the other ventilated gap",
       [&](Stack& s) { forced(s[2]), s[2].from_outdoor = 1, forced(s[4]), s[4].from_layer = 2; }, 1, 1.5, ""},
      {"a pane not found",
       [](Stack& s) { s[3].type.clear(), s[3].Pane_id = 12; }, 1, 1,
       "Layer 3 of Transparent System: pane 12 not found !"},
      {"a layer of unknown type", [](Stack& s) { s[5].type = s[5].declaredType = "pane"; }, 1, 1,
       "Layer 5 of Transparent System: unknown layer type 'pane' !"},
      {"a gas without viscosity",
       [](Stack& s) {
         // The empty third list leaves the viscosities at 0 while conduction stays usable, so
         // viscosity is what fails.
         s.GasMix() = Gas(nullptr, 3, "Odd", {0.02, 0.02, 0.02, 0.02}, {1, 1, 1, 1}, {}, {1000, 1000, 1000, 1000});
       },
       1, 1, "Layer 2 of Transparent System: gas mix 'Odd': viscosity of gas is too small (dynvisc1 0)"},
      {"a gas without conduction",
       [](Stack& s) { s.GasMix() = Gas(nullptr, 3, "Void", {0, 0.02, 0.02, 0.02}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}); },
       1, 1, "Layer 2 of Transparent System: gas mix 'Void': Conduction of gas is too small (conduction1 0)"},
      {"no source of air", [&](Stack& s) { forced(s[4]); }, 1, 1.5,
       at4 + "the ventilation air comes from outdoors, indoors or a gap, but from_layer 0 names no layer !"},
      {"a source beyond the stack", [&](Stack& s) { forced(s[4]), s[4].from_layer = 6; }, 1, 1.5,
       at4 + "the ventilation air comes from outdoors, indoors or a gap, but from_layer 6 names no layer !"},
      {"air from itself", [&](Stack& s) { forced(s[4]), s[4].from_layer = 4; }, 1, 1.5,
       at4 + "the ventilation air can not come from the gap itself !"},
      {"air from a pane", [&](Stack& s) { forced(s[4]), s[4].from_layer = 3; }, 1, 1.5,
       at4 + "the ventilation air must come from a gap, but from_layer 3 is not a gap !"},
      {"air from a gap that is not ventilated", [&](Stack& s) { forced(s[4]), s[4].from_layer = 2; }, 1, 1.5,
       at4 + "the ventilation air must come from a ventilated gap, but from_layer 2 is not ventilated !"},
      {"a negative opening",
       [](Stack& s) { s[4].width_opening_top = 10, s[4].width_opening_bottom = -10, s[4].from_indoor = 1; }, 1, 1.5,
       at4 + "ventilation openings may not be negative !"},
      {"no height", [&](Stack& s) { forced(s[2]), s[2].from_indoor = 1; }, 1, 0,
       "A Transparent System with a ventilated gap needs a width and a height above 0 !"},
      {"no width",
       [](Stack& s) { s[2].width_opening_top = s[2].width_opening_bottom = 10, s[2].from_outdoor = 1; }, 0, 1.5,
       "A Transparent System with a ventilated gap needs a width and a height above 0 !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new recorder and a new stack for each case keep boxes and changes from carrying over into
    // the next.
    qor::ui::ScopedRecordingPresenter boxes;
    Stack stack;
    c.change(stack);
    EXPECT_EQ(CheckLayerInputs(stack.List(), c.width, c.height), c.error.empty() ? 0 : 1);
    if (c.error.empty()) {
      EXPECT_TRUE(boxes->Boxes().empty());
    } else {
      // Comparing the whole list also proves that a single box appeared, even where both gaps
      // share the bad gas.
      EXPECT_EQ(Texts(boxes->Boxes()), std::vector<std::string>{c.error});
      EXPECT_EQ(boxes->Boxes()[0].caption, "QOR error message");
    }
  }
}

}  // namespace

}  // namespace qor::calc
