/*
 * Counts nothrow allocations down in g_skip and fails the one that finds it at 0; the constructor
 * arms the countdown and the destructor disarms it.
 */
#include "common/support/NothrowNewFailure.h"

#include <cstddef>
#include <new>

namespace {

int g_skip = -1; // allocations left before the failing one; -1 when unarmed
bool g_happened = false;

} // namespace

NothrowNewFailure::NothrowNewFailure(int skip)
{
    g_skip = skip;
    g_happened = false;
}

NothrowNewFailure::~NothrowNewFailure()
{
    g_skip = -1;
}

bool NothrowNewFailure::Happened() const
{
    return g_happened;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (g_skip == 0) {
        // Disarming here limits it to one failure: with skip 2, two calls succeed, the third
        // answers null and the fourth succeeds.
        g_skip = -1;
        g_happened = true;
        return nullptr;
    }
    if (g_skip > 0)
        --g_skip;
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
