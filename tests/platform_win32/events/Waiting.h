#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

// Waiting in tests of threads: on a loaded machine anything may take long, so the tests
// wait for conditions with generous limits instead of sleeping for fixed times, and assert
// that the awaited thing happened (and in which order), never how soon.
//
// Every limit here only stops a hang, and is at least 20 times the case's time on a loaded
// two-core machine, natively under the sanitizers and under Wine: kPatience waits for one
// event that comes within milliseconds, and each RunWithin budget (60 to 240 s) is more
// than 50 times its body's time measured so (the longest bodies, the rounds of releases
// while an event system's timer or a thread runs, take about 2 s under Wine on two cores
// each shared with two busy loops; under 1 s natively). A new caller keeps to that rule.

constexpr std::chrono::seconds kPatience{20};

// Polls until the condition holds; false when the limit passed first.
inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kPatience)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs the body on a thread of its own; a body that hangs past the budget ends the test
// program at once instead of leaving it hanging.
inline void RunWithin(std::chrono::seconds budget, const char* what, const std::function<void()>& body)
{
    std::packaged_task<void()> task(body);
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    if (done.wait_for(budget) != std::future_status::ready) {
        std::fprintf(stderr, "%s did not finish within %lld s\n", what,
                     static_cast<long long>(budget.count()));
        std::fflush(stderr);
        std::abort();
    }
    runner.join();
    done.get();
}
