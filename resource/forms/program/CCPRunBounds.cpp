/*
 * Counts the work of a script run against fixed limits and stops it at the first one passed. The
 * current run is a thread-local pointer and each run remembers the one it interrupts, so runs have
 * to end in reverse order of their start. The guards keep the run they were made in and undo their
 * own entry when destroyed.
 */
#include "resource/forms/program/CCPRunBounds.h"

#include "CP/ICodeProgramNotifier.h"
#include "common/runtime/CLQDebugChannel.h"

QXV_DEBUG_CHANNEL("forms")

namespace {

thread_local CCPRunBounds* g_currentRun = nullptr;

} // namespace

CCPRunBounds::CCPRunBounds(ICodeProgramNotifier* notifier) : m_notifier(notifier), m_previous(g_currentRun)
{
    g_currentRun = this;
}

CCPRunBounds::~CCPRunBounds()
{
    g_currentRun = m_previous;
}

CCPRunBounds* CCPRunBounds::Current()
{
    return g_currentRun;
}

bool CCPRunBounds::IsStopped()
{
    return g_currentRun != nullptr && g_currentRun->m_stopped;
}

void CCPRunBounds::Stop(const char* what)
{
    if (m_stopped)
        return;
    // Set before the notifier is told, so another bound passed on this run during that callback is
    // not reported.
    m_stopped = true;
    const char* where = m_calls.empty() ? "" : m_calls.back();
    QXV_WARN("the script stopped: %s, in %s", what, *where != '\0' ? where : "the program");
    if (m_notifier != nullptr)
        m_notifier->OnRunStopped(what, where);
}

CCPRunStep::CCPRunStep() : m_run(CCPRunBounds::Current())
{
    if (m_run == nullptr)
        return;
    // Counted even if the step is refused, because the destructor lowers it regardless.
    ++m_run->m_nesting;
    if (m_run->m_stopped) {
        m_allowed = false;
    } else if (++m_run->m_steps > CCPRunBounds::kMaxSteps) {
        // Step 1,000,000 still runs; step 1,000,001 ends the run.
        m_run->Stop("more than 1000000 evaluations and executions");
        m_allowed = false;
    } else if (m_run->m_nesting > CCPRunBounds::kMaxNesting) {
        m_run->Stop("evaluations nested more than 1024 deep");
        m_allowed = false;
    }
}

CCPRunStep::~CCPRunStep()
{
    if (m_run != nullptr)
        --m_run->m_nesting;
}

CCPRunCall::CCPRunCall(const char* name) : m_run(CCPRunBounds::Current())
{
    if (m_run == nullptr)
        return;
    m_run->m_calls.push_back(name != nullptr ? name : "");
    if (m_run->m_stopped) {
        m_allowed = false;
    } else if (m_run->m_calls.size() > static_cast<size_t>(CCPRunBounds::kMaxCallDepth)) {
        // The 129th nested call stops the run; being pushed already, it is the one Stop names.
        m_run->Stop("script functions nested more than 128 deep");
        m_allowed = false;
    }
}

CCPRunCall::~CCPRunCall()
{
    if (m_run != nullptr)
        m_run->m_calls.pop_back();
}
