#include "common/runtime/LQAssert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "common/runtime/LQDebug.h"

namespace {

std::atomic<LQAssertAction> s_action{kBuildAssertAction};

} // namespace

void FailAssertion(const char* reason, const char* condition, const char* file, int line)
{
    DebugPrint(true, "assertion failed: %s (%s) at %s:%d\n", reason, condition, file, line);
    if (s_action.load() == LQAssertAction::Continue)
        return;
#ifdef _WIN32
    // The debugger output is invisible without a debugger; the console gets it too.
    std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", reason, condition, file, line);
#endif
    std::abort();
}

LQAssertAction SetAssertAction(LQAssertAction action)
{
    return s_action.exchange(action);
}
