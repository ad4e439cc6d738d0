#pragma once

#include <cstdint>
#include <vector>

class ICodeProgramNotifier;

// note [run bounds]
// A script comes from a form file and runs inside the load, so whatever it says it must end
// and must not overflow the stack: script-function calls nest at most kMaxCallDepth deep, a
// run makes at most kMaxSteps evaluations and executions, and evaluations and executions nest
// at most kMaxNesting deep (a recursive function whose body is itself deeply nested). The step
// that passes a bound yields no value and answers kCPStatementStopped, and every later step of
// the run is refused, so the enclosing blocks stop and the run ends. The notifier and the
// "forms" channel say which bound stopped it and in which function. Nodes evaluated outside a
// run (no CCPRunBounds on the thread) are not bounded.

// The bounds of one program run: made on the stack by the program's Run, it is the thread's
// current run until it goes (runs may nest: a framework call may load another form).
class CCPRunBounds
{
public:
    static constexpr int32_t kMaxCallDepth = 128;
    static constexpr int64_t kMaxSteps = 1'000'000;
    static constexpr int32_t kMaxNesting = 1024;

    // notifier: borrowed for the run, may be null.
    explicit CCPRunBounds(ICodeProgramNotifier* notifier);
    ~CCPRunBounds();
    CCPRunBounds(const CCPRunBounds&) = delete;
    CCPRunBounds& operator=(const CCPRunBounds&) = delete;

    // Whether the current run was stopped by a bound; false outside a run.
    static bool IsStopped();

private:
    friend class CCPRunStep;
    friend class CCPRunCall;

    static CCPRunBounds* Current();
    void Stop(const char* what);

    ICodeProgramNotifier* m_notifier; // borrowed
    CCPRunBounds* m_previous;         // the enclosing run of the thread
    int64_t m_steps = 0;
    int32_t m_nesting = 0;
    std::vector<const char*> m_calls; // names of the running script functions, borrowed from their nodes
    bool m_stopped = false;
};

// One evaluation or execution of a node: counted against the current run's bounds while it
// lives. See note [run bounds].
class CCPRunStep
{
public:
    CCPRunStep();
    ~CCPRunStep();
    CCPRunStep(const CCPRunStep&) = delete;
    CCPRunStep& operator=(const CCPRunStep&) = delete;

    // False when the run was stopped, now or before: the node does nothing.
    bool IsAllowed() const { return m_allowed; }

private:
    CCPRunBounds* m_run; // the thread's run, null outside one
    bool m_allowed = true;
};

// One call of a script function (its name borrowed while the guard lives).
class CCPRunCall
{
public:
    explicit CCPRunCall(const char* name);
    ~CCPRunCall();
    CCPRunCall(const CCPRunCall&) = delete;
    CCPRunCall& operator=(const CCPRunCall&) = delete;

    bool IsAllowed() const { return m_allowed; }

private:
    CCPRunBounds* m_run;
    bool m_allowed = true;
};
