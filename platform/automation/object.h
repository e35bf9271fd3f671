#pragma once
// The common base of every object that a component creates. Callers see an object only through the
// abstract interface its component publishes in a header; the object itself lives in the component's
// library, which stays loaded while the object lives (CreateObject).

namespace qor::automation {

class Object {
public:
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

protected:
  Object() = default;
};

}  // namespace qor::automation
