// A component with one working class and one whose creation fails, for the tests of CreateObject.

#include <array>
#include <stdexcept>

#include "automation/component_server.h"
#include "counter.h"

namespace qor::automation::testing {
namespace {

class CounterObject final : public Counter {
public:
  int Next() override { return ++count_; }

private:
  int count_ = 0;
};

std::unique_ptr<Object> NewCounter() { return std::make_unique<CounterObject>(); }
std::unique_ptr<Object> NewBroken() { throw std::runtime_error("the broken class always fails"); }

constexpr std::array<ComponentClass, 2> kClasses{{
    {kCounterClassId, "TestComponent.Counter", &NewCounter},
    {kBrokenClassId, "TestComponent.Broken", &NewBroken},
}};

}  // namespace
}  // namespace qor::automation::testing

QOR_COMPONENT_SERVER(qor::automation::testing::kClasses);
