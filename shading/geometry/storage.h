#pragma once
// Storage of the cell, ring and polygon lists. When it cannot be allocated the tracer cannot go on:
// the failure is the allocation failure it is, naming the object ("No hay memoria para el objeto
// RECINTO"). The exported functions write that line on standard error and return their failure
// status; the calculation library, which traces in memory, says that its memory ran out. Neither ends
// the program that called it.

#include <cstddef>
#include <new>
#include <vector>

namespace qor::shading {

class StorageExhausted : public std::bad_alloc {
public:
  // message: a string literal, kept as it is (nothing is allocated for it).
  explicit StorageExhausted(const char* message) noexcept : message_(message) {}
  const char* what() const noexcept override { return message_; }

private:
  const char* message_;
};

template <typename T>
std::vector<T> AllocateStorage(std::size_t count, const char* failureMessage) {
  try {
    return std::vector<T>(count);
  } catch (const std::bad_alloc&) {
    throw StorageExhausted(failureMessage);
  }
}

}  // namespace qor::shading
