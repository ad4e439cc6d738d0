#pragma once

#include <condition_variable>
#include <mutex>

// Counts the threads serving one queue or pool so that whoever tears it down can wait
// until each of them is done with it. A serving thread that tears down what it serves
// does not wait for itself.
class CLQEventThreadJoin
{
public:
    // Before a serving thread is started.
    void Add();
    // When that thread could not be started.
    void Cancel();
    // On the serving thread, before it first touches what it serves.
    void Enter();
    // On the serving thread, once it is done; wakes whoever waits.
    void Leave();
    // Until every thread added has left, the calling thread excepted.
    void WaitForAll();

private:
    std::mutex m_lock;
    std::condition_variable m_left;
    int m_count = 0; // threads added and not yet left; guarded by m_lock
};
