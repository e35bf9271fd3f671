#pragma once
// Storage of the cell, ring and polygon lists. When it cannot be allocated the tracer cannot go on:
// the message names the object, the line goes to standard output and the process ends with code 1.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace qor::shading {

template <typename T>
std::vector<T> AllocateOrExit(std::size_t count, const char* objectName) {
  try {
    return std::vector<T>(count);
  } catch (const std::bad_alloc&) {
    std::printf("No hay memoria para el objeto %s\n", objectName);
    std::fflush(stdout);
    std::exit(1);
  }
}

}  // namespace qor::shading
