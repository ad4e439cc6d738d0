#pragma once

#include <cstdint>

// QXV_ASSERT(condition, "reason") checks an invariant of the program: a broken one is a
// programmer's error. Outside data never reaches it (bad input gets a result code). A
// false condition writes "assertion failed: <reason> (<condition>) at <file>:<line>" to the
// debug output; the native and debug builds then stop, the Windows release build goes on
// with what the code does after the assertion, so a user's program does not die of it.
#define QXV_ASSERT(condition, reason)                                                                        \
    ((condition) ? static_cast<void>(0) : FailAssertion(reason, #condition, __FILE__, __LINE__))

enum class LQAssertAction : uint8_t
{
    Stop,
    Continue,
};

#if defined(_WIN32) && defined(NDEBUG)
inline constexpr LQAssertAction kBuildAssertAction = LQAssertAction::Continue;
#else
inline constexpr LQAssertAction kBuildAssertAction = LQAssertAction::Stop;
#endif

// Reports a failed assertion, then stops the program or returns, by the current action.
void FailAssertion(const char* reason, const char* condition, const char* file, int line);

// Sets what failed assertions do from now on (at first kBuildAssertAction) and answers what
// they did before. Tests use it to walk the path that the release build takes.
LQAssertAction SetAssertAction(LQAssertAction action);
