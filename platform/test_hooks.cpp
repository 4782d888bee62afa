#include "platform/test_hooks.h"

#include "platform/testing.h"

namespace platform {

namespace detail {
TestHooks* testHooks = nullptr;
}  // namespace detail

namespace testing {

detail::TestHooks& Hooks() {
    if (!detail::testHooks) detail::testHooks = new detail::TestHooks;  // kept to the end of the test process
    return *detail::testHooks;
}

void watch() { Hooks(); }

}  // namespace testing

}  // namespace platform
