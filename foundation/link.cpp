/*
 * Keeps the registered reset functions in a function-local static, so registering works even while
 * other files' globals are being constructed.
 */
#include "foundation/link.h"

#include <vector>

namespace tavro {
namespace {

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

namespace detail {
void RegisterLinkReset(void (*reset)()) {
    Resets().push_back(reset);
}
}  // namespace detail

void ResetAllLinks() {
    for (void (*reset)() : Resets())
        reset();
}

}  // namespace tavro
