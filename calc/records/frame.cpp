/*
 * Keeps the values of one frame record and writes them to a stream as a labelled text block. The
 * material type is a fixed text set at construction, so the report shows the same one for every
 * frame.
 */
#include "frame.h"

Frame::Frame(FrameTable* table, std::int32_t id, std::string name, double uValue, double width, std::string info)
    : uValue_(uValue),
      width_(width),
      materialType_("unknown material"),
      table_(table),
      id_(id),
      name_(std::move(name)),
      info_(std::move(info)) {}

// Numbers appear in whatever precision and notation the caller's stream is set to.
void Frame::Report(std::ostream& out) const {
  out << std::endl << std::endl;
  out << "--- Properties Frame --- " << std::endl << std::endl << std::endl;
  out << "name                        : " << name_ << std::endl;
  out << "material type               : " << materialType_ << std::endl;
  out << "U value                     : " << uValue_ << " [W/(m2.K)] " << std::endl;
  out << "width  (parallel to panes)  : " << width_ << "        [m] " << std::endl << std::endl << std::endl;
  out << " component information " << std::endl;
  out << info_ << std::endl << std::endl;
}
