#pragma once
// The checks of a layer stack's inputs that the system runs once per call, before anything is
// computed: every layer linked to its element or gas mix, every gas usable, every ventilated gap with
// a defined source of air (outdoors, indoors or another ventilated gap) and a system of non-zero
// size. A refused stack is reported once, by the first failing layer, so that nothing downstream
// shows a box per iteration.

#include <cstddef>
#include <string>
#include <vector>

namespace qor::calc {

class Layer;

// The pane or shading of a layer as messages name it, e.g. "pane 1 (Float 4 mm) in layer 1"; index is
// the layer's 0-based position. Other layers are named by position alone ("layer 2").
std::string LayerElementText(const Layer& layer, std::size_t index);

// 1 after one box (caption "QOR error message", warning icon) naming the first invalid layer by its
// 1-based position, 0 when the stack may be calculated. width and height are the system's [m].
int CheckLayerInputs(const std::vector<Layer*>& layers, double width, double height);

// The text of the first failure, empty when none: what CheckLayerInputs shows.
std::string LayerInputError(const std::vector<Layer*>& layers, double width, double height);

// The first value of the stack that cannot be used, named with its column, its value and its record
// by the 1-based layer position: a column of a layer's row that could not be read or breaks its
// physics ("flux 'x' of layer 4 is not a number"), then a pane's fault (a value of its row, or of the
// angle or spectral rows its kind uses, that cannot be used), a pane whose thickness or conduction is
// beyond the range of the calculation, or whose IR emissivity and transmittance lie outside 0 to 1 or
// add up to more than 1 on a face ("emission_IR_outdoor 2 of pane 1 (Float 4 mm) in layer 1 is not
// within 0 to 1"). Empty when there is none.
std::string LayerValueError(const std::vector<Layer*>& layers);

}  // namespace qor::calc
