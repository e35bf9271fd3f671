/*
 * Keeps one failure reason per thread; a new note overwrites the old, and taking it empties it.
 */
#include "geometry/failure_note.h"

namespace qor::shading {
namespace {

std::string& Note() {
  thread_local std::string note;
  return note;
}

}  // namespace

void NoteShadingFailure(const std::string& reason) { Note() = reason; }

std::string TakeShadingFailure() {
  std::string reason;
  reason.swap(Note());
  return reason;
}

}  // namespace qor::shading
