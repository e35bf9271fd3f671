#pragma once
// The checks of a layer stack's inputs that the system runs once per call, before anything is
// computed: every layer linked to its element or gas mix, every gas usable, every ventilated gap with
// a defined source of air (outdoors, indoors or another ventilated gap) and a system of non-zero
// size. A refused stack is reported once, by the first failing layer, so that nothing downstream
// shows a box per iteration.

#include <string>
#include <vector>

namespace qor::calc {

class Layer;

// 1 after one box (caption "QOR error message", warning icon) naming the first invalid layer by its
// 1-based position, 0 when the stack may be calculated. width and height are the system's [m].
int CheckLayerInputs(const std::vector<Layer*>& layers, double width, double height);

// The text of the first failure, empty when none: what CheckLayerInputs shows.
std::string LayerInputError(const std::vector<Layer*>& layers, double width, double height);

}  // namespace qor::calc
